// Clock-seeded uniform draw.
#include "core/game/random_draw.h"

#include <chrono>
#include <cmath>
#include <random>
#include <utility>

namespace tidora {

namespace {

// Nanoseconds since the start of the current day, counted from the system clock's epoch. Two draws
// at the same time of day on different days get the same seed.
std::uint64_t timeOfDayNanoseconds()
{
    using namespace std::chrono;
    const auto now = system_clock::now().time_since_epoch();
    return static_cast<std::uint64_t>(duration_cast<nanoseconds>(now % days(1)).count());
}

// Seeds a fresh mt19937 with both 32-bit halves of the seed and returns its first output. No
// generator state survives between draws.
std::uint32_t firstOutput(std::uint64_t seed)
{
    std::seed_seq sequence{static_cast<std::uint32_t>(seed), static_cast<std::uint32_t>(seed >> 32)};
    std::mt19937 generator(sequence);
    return static_cast<std::uint32_t>(generator());
}

} // namespace

RandomDraw::RandomDraw() : RandomDraw(timeOfDayNanoseconds, firstOutput) {}

RandomDraw::RandomDraw(Clock clock, Generator generator)
    : clock_(std::move(clock)), generator_(std::move(generator))
{
}

// Shifting right by 8 keeps the top 24 bits, and multiplying by 2^-24 scales them into [0, 1).
float RandomDraw::uniform(std::uint32_t bits)
{
    return static_cast<float>(bits >> 8) * 0x1p-24f;
}

// Scales the uniform value by n and floors it. With n = 20 and r = 0.5 the draw is 10. The largest
// r, 1 - 2^-24, gives 19.99999…, which floors to 19, so the result stays below n.
std::int16_t RandomDraw::operator()(int n) const
{
    const float r = uniform(generator_(clock_()));
    const double product = static_cast<double>(n) * static_cast<double>(r);
    return static_cast<std::int16_t>(std::floor(product));
}

} // namespace tidora
