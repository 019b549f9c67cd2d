#include "platform/posix/riff.h"

#include <cstring>

namespace platform {

namespace {

constexpr uint32_t chunkHeaderBytes = 8;
constexpr uint32_t pcmFormatBytes = 16;

uint16_t little16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}
uint32_t little32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
           static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

// The bytes of one chunk's data, clipped to what is there.
struct Span {
    const uint8_t* begin;
    uint32_t size;
};

// Finds the chunk with the id among the chunks that fill the span, from its start. A chunk's
// data may run past the span's end only if it is the one looked for; the caller checks how
// much of it it needs.
bool findChunk(Span within, const char* id, Span* found, uint32_t* declaredSize) {
    uint32_t at = 0;
    while (within.size - at >= chunkHeaderBytes) {
        const uint8_t* header = within.begin + at;
        uint32_t size = little32(header + 4);
        uint32_t left = within.size - at - chunkHeaderBytes;
        if (memcmp(header, id, 4) == 0) {
            *found = {header + chunkHeaderBytes, size < left ? size : left};
            *declaredSize = size;
            return true;
        }
        // Chunks are padded to an even size.
        uint64_t skip = static_cast<uint64_t>(size) + (size & 1);
        if (skip > left)
            return false;
        at += chunkHeaderBytes + static_cast<uint32_t>(skip);
    }
    return false;
}

} // namespace

bool walkWave(const uint8_t* bytes, uint32_t size, WaveFormat* format, const uint8_t** samples,
              uint32_t* sampleBytes) {
    if (bytes == nullptr)
        return false;
    // The first RIFF chunk of form type WAVE.
    Span file = {bytes, size}, riff = {};
    uint32_t declared = 0;
    for (;;) {
        if (!findChunk(file, "RIFF", &riff, &declared) || riff.size < 4)
            return false;
        if (memcmp(riff.begin, "WAVE", 4) == 0)
            break;
        uint64_t consumed =
            static_cast<uint64_t>(riff.begin - file.begin) + declared + (declared & 1);
        if (consumed > file.size)
            return false;
        file = {file.begin + consumed, file.size - static_cast<uint32_t>(consumed)};
    }
    Span form = {riff.begin + 4, riff.size - 4}, fmt = {}, data = {};
    if (!findChunk(form, "fmt ", &fmt, &declared) || fmt.size < pcmFormatBytes)
        return false;
    format->formatTag = little16(fmt.begin);
    format->channels = little16(fmt.begin + 2);
    format->samplesPerSecond = little32(fmt.begin + 4);
    format->averageBytesPerSecond = little32(fmt.begin + 8);
    format->blockAlign = little16(fmt.begin + 12);
    format->bitsPerSample = little16(fmt.begin + 14);
    // The data chunk follows the format chunk.
    uint64_t fmtEnd = static_cast<uint64_t>(fmt.begin - form.begin) + declared + (declared & 1);
    if (fmtEnd > form.size)
        return false;
    Span rest = {form.begin + fmtEnd, form.size - static_cast<uint32_t>(fmtEnd)};
    if (!findChunk(rest, "data", &data, &declared) || data.size < declared)
        return false;
    *samples = data.begin;
    *sampleBytes = declared;
    return true;
}

} // namespace platform
