// The state fields' text form and numeric value.
#include "core/game/state_fields.h"

#include <gtest/gtest.h>

namespace tidora {
namespace {

TEST(StateFields, TextFormIsPlainDigits)
{
    // 19 and 100 are formatted as well: textForm does not limit numbers to the game's 0..18.
    const std::pair<double, const char*> cases[] = {{0, "0"}, {7, "7"}, {18, "18"}, {19, "19"}, {100, "100"}};
    for (const auto& [number, text] : cases)
        EXPECT_EQ(textForm(number), text);
}

TEST(StateFields, NumericValueIsTheNumberATextBeginsWith)
{
    // The number is read from the front of the text. Leading spaces are skipped, a sign and a
    // decimal point are accepted, the rest is ignored, and text with no number gives 0.
    const std::pair<const char*, double> cases[] = {
        {"0", 0},      {"18", 18}, {"7", 7},   {"Text1", 0}, {"", 0},
        {"12abc", 12}, {" 5", 5},  {"-3", -3}, {"4.5", 4.5},
    };
    for (const auto& [text, number] : cases)
        EXPECT_DOUBLE_EQ(numericValue(text), number) << text;
}

} // namespace
} // namespace tidora
