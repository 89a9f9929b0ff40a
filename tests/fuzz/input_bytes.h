// The fuzzer's bytes read as the numbers a front end hands the session, and the same numbers
// written back as bytes for the seed inputs.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <span>
#include <vector>

namespace tidora::fuzz {

// Numbers that sit on the edges of what a front end could pass: the reader picks them by one byte
// so that the fuzzer reaches them without guessing eight bytes.
inline constexpr std::array<double, 15> oddDoubles{
    std::numeric_limits<double>::quiet_NaN(),
    std::numeric_limits<double>::infinity(),
    -std::numeric_limits<double>::infinity(),
    std::numeric_limits<double>::max(),
    std::numeric_limits<double>::lowest(),
    std::numeric_limits<double>::denorm_min(),
    -0.0,
    1e15,
    -1e15,
    9007199254740993.0, // past the last whole number a double holds one by one
    -1,
    0.5,
    -0.5,
    std::numeric_limits<double>::min(),
    1e300,
};
inline constexpr std::array<int, 16> oddIntegers{
    std::numeric_limits<int>::min(),
    std::numeric_limits<int>::max(),
    std::numeric_limits<int>::min() + 1,
    std::numeric_limits<int>::max() - 1,
    -1000000,
    1000000,
    32767,
    -32768,
    65535,
    65536,
    255,
    256,
    -129,
    1 << 30,
    -(1 << 30),
    0x7f7f7f7f,
};

// Where a plain byte pair puts a coordinate: quarter twips from a little left of the window to a
// little right of it.
inline constexpr double coordinateOrigin = -1024;
inline constexpr double coordinateStep = 0.25;
// Client sizes in half twips, from a little below zero to about three windows.
inline constexpr double lengthOrigin = -512;
inline constexpr double lengthStep = 0.5;
// Plain integers: one byte, from -8 up.
inline constexpr int integerOrigin = -8;

inline constexpr std::uint8_t firstOddDouble = 0xF0;  // 0xF0..0xFE: oddDoubles, 0xFF: eight raw bytes
inline constexpr std::uint8_t firstOddInteger = 0xE0; // 0xE0..0xEF: oddIntegers, 0xF0..0xFF: four raw bytes

// Calls are read from the front; the random draws the rules ask for are taken from the back, so
// that a change in the number of draws does not shift the calls that follow. Past the end, every
// read gives zero.
class InputBytes {
  public:
    explicit InputBytes(std::span<const std::uint8_t> bytes) : bytes_(bytes), back_(bytes.size()) {}

    [[nodiscard]] bool empty() const { return front_ >= back_; }

    std::uint8_t byte() { return front_ < back_ ? bytes_[front_++] : 0; }
    std::uint8_t byteFromBack() { return front_ < back_ ? bytes_[--back_] : 0; }

    double coordinate() { return real(coordinateOrigin, coordinateStep); }
    double length() { return real(lengthOrigin, lengthStep); }

    int integer()
    {
        const std::uint8_t tag = byte();
        if (tag < firstOddInteger)
            return integerOrigin + tag;
        if (tag < firstOddDouble)
            return oddIntegers[tag - firstOddInteger];
        std::uint32_t raw = 0;
        for (int i = 0; i < 4; ++i)
            raw = raw << 8 | byte();
        int value = 0;
        std::memcpy(&value, &raw, sizeof value);
        return value;
    }

  private:
    double real(double origin, double step)
    {
        const std::uint8_t tag = byte();
        if (tag < firstOddDouble)
            return origin + step * static_cast<double>(tag << 8 | byte());
        if (tag < 0xFF)
            return oddDoubles[tag - firstOddDouble];
        std::uint64_t raw = 0;
        for (int i = 0; i < 8; ++i)
            raw = raw << 8 | byte();
        double value = 0;
        std::memcpy(&value, &raw, sizeof value);
        return value;
    }

    std::span<const std::uint8_t> bytes_;
    std::size_t front_ = 0;
    std::size_t back_;
};

// Writes what InputBytes reads; the seeds are made with it.
class OutputBytes {
  public:
    std::vector<std::uint8_t> bytes;
    // Draws, in the order the rules will ask for them.
    std::vector<std::uint8_t> draws;

    void byte(std::uint8_t value) { bytes.push_back(value); }
    void coordinate(double value) { real(value, coordinateOrigin, coordinateStep); }
    void length(double value) { real(value, lengthOrigin, lengthStep); }

    void integer(int value)
    {
        if (value >= integerOrigin && value < integerOrigin + firstOddInteger) {
            byte(static_cast<std::uint8_t>(value - integerOrigin));
            return;
        }
        for (std::size_t i = 0; i < oddIntegers.size(); ++i) {
            if (oddIntegers[i] == value) {
                byte(static_cast<std::uint8_t>(firstOddInteger + i));
                return;
            }
        }
        byte(firstOddDouble);
        std::uint32_t raw = 0;
        std::memcpy(&raw, &value, sizeof raw);
        for (int shift = 24; shift >= 0; shift -= 8)
            byte(static_cast<std::uint8_t>(raw >> shift));
    }

    // The whole input: the calls, then the draws from the back.
    [[nodiscard]] std::vector<std::uint8_t> input() const
    {
        std::vector<std::uint8_t> all = bytes;
        all.insert(all.end(), draws.rbegin(), draws.rend());
        return all;
    }

  private:
    void real(double value, double origin, double step)
    {
        for (std::size_t i = 0; i < oddDoubles.size(); ++i) {
            const double odd = oddDoubles[i];
            if ((std::isnan(odd) && std::isnan(value)) ||
                (odd == value && std::signbit(odd) == std::signbit(value))) {
                byte(static_cast<std::uint8_t>(firstOddDouble + i));
                return;
            }
        }
        const double units = (value - origin) / step;
        if (std::isfinite(value) && units >= 0 && units < firstOddDouble * 256.0 &&
            units == std::floor(units)) {
            const auto plain = static_cast<unsigned>(units);
            byte(static_cast<std::uint8_t>(plain >> 8));
            byte(static_cast<std::uint8_t>(plain & 0xFF));
            return;
        }
        byte(0xFF);
        std::uint64_t raw = 0;
        std::memcpy(&raw, &value, sizeof raw);
        for (int shift = 56; shift >= 0; shift -= 8)
            byte(static_cast<std::uint8_t>(raw >> shift));
    }
};

} // namespace tidora::fuzz
