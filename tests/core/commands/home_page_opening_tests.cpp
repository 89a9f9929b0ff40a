// Which HP presses open the home page: a burst opens it once.
#include "core/commands/home_page_opening.h"

#include <gtest/gtest.h>

#include <vector>

namespace tidora {
namespace {

std::vector<bool> openings(const std::vector<double>& pressesMs)
{
    HomePageOpening opening;
    std::vector<bool> opened;
    for (const double at : pressesMs)
        opened.push_back(opening.opens(at));
    return opened;
}

TEST(HomePageOpening, PressesOpenThePageOncePerBurst)
{
    const struct {
        const char* what;
        std::vector<double> presses;
        std::vector<bool> opened;
    } cases[] = {
        {"one press", {5000}, {true}},
        {"two presses far apart", {0, 3000}, {true, true}},
        {"a second press just inside the gap", {0, 999}, {true, false}},
        {"a second press just past the gap", {0, 1000}, {true, true}},
        // Each press in a burst holds it open: hammering for two seconds still opens once.
        {"a long burst", {0, 600, 1200, 1800, 2400}, {true, false, false, false, false}},
        {"two bursts with a pause between", {0, 400, 800, 2000, 2300}, {true, false, false, true, false}},
        // The clock starts anywhere, negative too, and a clock that seems to run back opens nothing.
        {"a clock that reads negative", {-50000, -48000}, {true, true}},
        {"a clock that ran back", {10000, 4000, 4500, 6000}, {true, false, false, true}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(openings(c.presses), c.opened) << c.what;
}

TEST(HomePageOpening, TwoHundredPressesInASecondOpenOnce)
{
    HomePageOpening opening;
    int opened = 0;
    for (int i = 0; i < 200; ++i)
        opened += opening.opens(i * 5.0);
    EXPECT_EQ(opened, 1);
}

} // namespace
} // namespace tidora
