// The walk over the bytes of a RIFF WAVE file: the RIFF chunk of form type "WAVE", its "fmt "
// chunk, then its "data" chunk. Never reads outside the bytes it is given.
#pragma once

#include <cstdint>

#include "platform/platform_sound.h"

namespace platform {

// Fills the format and points samples into the bytes; false if the bytes are not such a file.
bool walkWave(const uint8_t* bytes, uint32_t size, WaveFormat* format, const uint8_t** samples,
              uint32_t* sampleBytes);

} // namespace platform
