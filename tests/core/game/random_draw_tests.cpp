// The random draw: reseeded before every draw, always inside 0..n-1, every value reachable.
#include "core/game/random_draw.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <set>

namespace tidora {
namespace {

TEST(RandomDraw, UniformValueNeverReachesOne)
{
    // uniform maps a 32-bit generator output into [0, 1): the lowest output gives exactly 0, and
    // the highest stays below 1.
    EXPECT_EQ(RandomDraw::uniform(0), 0.0f);
    const float top = RandomDraw::uniform(std::numeric_limits<std::uint32_t>::max());
    EXPECT_LT(top, 1.0f);
    // A plain float conversion of the largest output would round up to exactly one.
    EXPECT_EQ(static_cast<float>(std::numeric_limits<std::uint32_t>::max()) * 0x1p-32f, 1.0f);
}

TEST(RandomDraw, LargestGeneratorOutputGivesTheLastValueNotN)
{
    for (const int n : {20, 25, 10}) {
        // The first callable is the clock that gives the seed. The second turns a seed into a
        // 32-bit output; here it ignores the seed and always returns its extreme value.
        const RandomDraw draw([] { return 0u; },
                              [](std::uint64_t) { return std::numeric_limits<std::uint32_t>::max(); });
        // Because uniform never reaches 1, the top output gives n - 1 and never n.
        EXPECT_EQ(draw(n), n - 1) << "n = " << n;
        const RandomDraw lowest([] { return 0u; }, [](std::uint64_t) { return 0u; });
        EXPECT_EQ(lowest(n), 0) << "n = " << n;
    }
}

TEST(RandomDraw, EveryValueIsReachableAndNoneOutside)
{
    for (const int n : {20, 25, 10}) {
        std::set<int> seen;
        // The clock moves forward by one on each draw, so each draw gets a different seed.
        std::uint64_t tick = 0;
        // A clock that moves on, and the real generator behind it.
        const RandomDraw draw([&tick] { return tick++; },
                              [](std::uint64_t seed) {
                                  // The output is the high 32 bits of the seed times a 64-bit
                                  // constant.
                                  return static_cast<std::uint32_t>((seed * 0x9E3779B97F4A7C15ull) >> 32);
                              });
        // 2000 draws for ranges of at most 25 values are enough to expect every value at least
        // once.
        for (int i = 0; i < 2000; ++i) {
            const int value = draw(n);
            ASSERT_GE(value, 0);
            ASSERT_LT(value, n);
            seen.insert(value);
        }
        // With every value already asserted to lie in 0..n-1, a set of n members means all of them
        // were drawn.
        EXPECT_EQ(seen.size(), static_cast<std::size_t>(n)) << "n = " << n;
    }
}

TEST(RandomDraw, ReseedsFromTheClockBeforeEveryDraw)
{
    std::vector<std::uint64_t> seeds;
    std::uint64_t now = 1000;
    const RandomDraw draw([&now] { return now; },
                          [&seeds](std::uint64_t seed) {
                              seeds.push_back(seed);
                              // 0x80000000 is 2^31, so uniform gives 0.5, and 0.5 × 20 draws 10
                              // both times.
                              return 0x80000000u;
                          });
    EXPECT_EQ(draw(20), 10);
    now = 2000;
    EXPECT_EQ(draw(20), 10);
    // The generator got one seed per draw, each the clock reading of its moment, so the clock is
    // read afresh before every draw.
    EXPECT_EQ(seeds, (std::vector<std::uint64_t>{1000, 2000}));
}

TEST(RandomDraw, DefaultDrawStaysInRange)
{
    // Default-constructed, with whatever clock and generator the class uses itself; only the range
    // is checked.
    const RandomDraw draw;
    for (int i = 0; i < 200; ++i) {
        const int value = draw(20);
        ASSERT_GE(value, 0);
        ASSERT_LT(value, 20);
    }
}

} // namespace
} // namespace tidora
