// The random draw of an integer in 0..n-1, reseeded from the clock before every draw.
#pragma once

#include <cstdint>
#include <functional>

namespace tidora {

// What the rules call to draw: given n, a value in 0..n-1.
using DrawInteger = std::function<std::int16_t(int n)>;

class RandomDraw {
  public:
    // The time of day as a seed.
    using Clock = std::function<std::uint64_t()>;
    // The generator's first 32-bit output after seeding it with the given seed.
    using Generator = std::function<std::uint32_t(std::uint64_t seed)>;

    RandomDraw();
    RandomDraw(Clock clock, Generator generator);

    std::int16_t operator()(int n) const;

    // The uniform single-precision value in [0, 1) made of a generator output. It takes the top
    // 24 bits, which a float holds exactly, so the largest output gives 1 - 2^-24 and never 1.
    [[nodiscard]] static float uniform(std::uint32_t bits);

  private:
    Clock clock_;
    Generator generator_;
};

} // namespace tidora
