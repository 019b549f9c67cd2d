// The simulator's binary-coded decimal words: a decimal digit in each 4 bits, the lowest digit in
// the lowest bits (COM1 on 118.50 MHz is 0x1850, squawk 7700 is 0x7700).
#pragma once

#include <cstdint>

namespace host {

// The lowest digits of a value that is not negative.
constexpr uint32_t toBcd(int value, int digits) {
    uint32_t word = 0;
    for (int i = 0; i < digits; ++i, value /= 10)
        word |= static_cast<uint32_t>(value % 10) << (4 * i);
    return word;
}

// The value of a word's lowest digits.
constexpr int fromBcd(uint32_t word, int digits) {
    int value = 0;
    for (int i = digits - 1; i >= 0; --i)
        value = value * 10 + static_cast<int>((word >> (4 * i)) & 0xF);
    return value;
}

static_assert(toBcd(1850, 4) == 0x1850 && fromBcd(0x7700, 4) == 7700);

} // namespace host
