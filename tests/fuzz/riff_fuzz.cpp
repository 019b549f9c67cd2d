// The RIFF WAVE walk over any bytes: it never reads outside them, and what it accepts lies
// inside them.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/posix/riff.h"
#include "tests/fuzz/harness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // A copy of exactly the input's size, so that AddressSanitizer sees any read past it.
    std::vector<uint8_t> bytes(data, data + size);
    platform::WaveFormat format = {};
    const uint8_t* samples = nullptr;
    uint32_t sampleBytes = 0;
    if (!platform::walkWave(bytes.data(), static_cast<uint32_t>(bytes.size()), &format, &samples,
                            &sampleBytes))
        return 0;
    const uint8_t* end = bytes.data() + bytes.size();
    if (samples < bytes.data() || samples > end || sampleBytes > static_cast<size_t>(end - samples))
        fuzz::fail("the RIFF walk", "samples at offset " + std::to_string(samples - bytes.data()) +
                                        ", " + std::to_string(sampleBytes) +
                                        " bytes, in a file of " + std::to_string(bytes.size()));
    return 0;
}
