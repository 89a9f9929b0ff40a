// The JSON text the engine hands the page: structure, escaping and numbers that read back exactly.
#include "web/json_text.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <string>

namespace tidora {
namespace {

TEST(JsonText, CommasFallBetweenMembersAndItemsAtEveryDepth)
{
    JsonText json;
    json.beginObject();
    // Each call returns the writer, so calls chain. Empty containers must still take their place
    // among the commas.
    json.key("a")
        .beginArray()
        .value(1)
        .beginObject()
        .endObject()
        .beginArray()
        .endArray()
        .value(true)
        .endArray();
    json.key("b").null();
    json.key("c").beginObject().key("d").value(false).endObject();
    json.endObject();
    EXPECT_EQ(json.text(), R"({"a":[1,{},[],true],"b":null,"c":{"d":false}})");
}

TEST(JsonText, StringsEscapeQuotesBackslashesAndControlsAndKeepUtf8)
{
    const struct {
        std::string text;
        std::string written;
    } cases[] = {
        {"", R"("")"},
        {"今回の成績は B です", "\"今回の成績は B です\""},
        {R"(say "hi")", R"("say \"hi\"")"},
        {R"(C:\games)", R"("C:\\games")"},
        {"two\nlines\ttab", R"("two\u000alines\u0009tab")"},
        {std::string("nul\0byte", 8), R"("nul\u0000byte")"},
        {"\x1f", R"("\u001f")"},
    };
    for (const auto& c : cases) {
        JsonText json;
        json.value(c.text);
        EXPECT_EQ(json.text(), c.written) << c.text;
    }
}

TEST(JsonText, NumbersReadBackAsTheSameDoubleAndNonFiniteIsNull)
{
    // Each number must read back as exactly the same double, with no space and no comma in the
    // text, so a locale's decimal comma would fail the test.
    const double numbers[] = {0.0, 16.0, -3.0, 1000.0 / 15.0, 0.1, 1e21, 123456.789, -0.5};
    for (const double number : numbers) {
        JsonText json;
        json.value(number);
        EXPECT_EQ(std::strtod(json.text().c_str(), nullptr), number) << json.text();
        EXPECT_EQ(json.text().find_first_of(" ,"), std::string::npos) << json.text();
    }
    JsonText whole;
    // A whole number is written without a decimal point, so 677.0 becomes 677.
    whole.beginArray().value(16).value(677.0).endArray();
    EXPECT_EQ(whole.text(), "[16,677]");
    JsonText odd;
    odd.beginArray()
        .value(std::numeric_limits<double>::infinity())
        .value(std::numeric_limits<double>::quiet_NaN())
        .endArray();
    // Infinity and NaN have no JSON form and are written as null.
    EXPECT_EQ(odd.text(), "[null,null]");
}

} // namespace
} // namespace tidora
