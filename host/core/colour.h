// The colour words of the text-string records: red in the low byte, then green, then blue.
#pragma once

#include <cstdint>

namespace host {

struct ColourBytes {
    uint8_t red, green, blue;
};

constexpr ColourBytes colourBytes(uint32_t word) {
    return {static_cast<uint8_t>(word & 0xFF), static_cast<uint8_t>(word >> 8 & 0xFF),
            static_cast<uint8_t>(word >> 16 & 0xFF)};
}

} // namespace host
