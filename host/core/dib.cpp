#include "host/dib.h"

namespace host {

namespace {

uint32_t read32(const std::vector<uint8_t>& d, size_t at) {
    return d[at] | d[at + 1] << 8 | d[at + 2] << 16 | static_cast<uint32_t>(d[at + 3]) << 24;
}
uint16_t read16(const std::vector<uint8_t>& d, size_t at) {
    return static_cast<uint16_t>(d[at] | d[at + 1] << 8);
}

} // namespace

bool decodeDib(const std::vector<uint8_t>& dib, Image& image) {
    if (dib.size() < 40)
        return false;
    const uint32_t headerSize = read32(dib, 0);
    const int32_t width = static_cast<int32_t>(read32(dib, 4));
    const int32_t rawHeight = static_cast<int32_t>(read32(dib, 8));
    const uint16_t bits = read16(dib, 14);
    const uint32_t compression = read32(dib, 16);
    uint32_t colours = read32(dib, 32);
    if (headerSize < 40 || headerSize > dib.size() || width <= 0 || rawHeight == 0 ||
        compression != 0 || width > 16384 || rawHeight > 16384 || rawHeight < -16384)
        return false;
    if (bits != 8 && bits != 16 && bits != 24 && bits != 32)
        return false;
    const bool bottomUp = rawHeight > 0;
    const int height = bottomUp ? rawHeight : -rawHeight;
    if (bits == 8 && colours == 0)
        colours = 256;
    if (bits != 8)
        colours = 0;
    const size_t paletteAt = headerSize;
    const size_t pixelsAt = paletteAt + 4 * static_cast<size_t>(colours);
    const size_t stride = (static_cast<size_t>(width) * bits / 8 + 3) / 4 * 4;
    if (colours > 256 || pixelsAt + stride * height > dib.size())
        return false;

    image.width = width;
    image.height = height;
    image.pixels.assign(static_cast<size_t>(width) * height, 0);
    for (int y = 0; y < height; ++y) {
        const size_t row = pixelsAt + stride * (bottomUp ? height - 1 - y : y);
        for (int x = 0; x < width; ++x) {
            uint32_t rgb = 0;
            switch (bits) {
            case 8: {
                uint8_t index = dib[row + x];
                if (index < colours)
                    rgb = read32(dib, paletteAt + 4 * index) & 0xFFFFFF;
                break;
            }
            case 16: {
                uint16_t v = read16(dib, row + 2 * x);
                auto expand = [](uint32_t five) { return (five << 3) | (five >> 2); };
                rgb = expand((v >> 10) & 31) << 16 | expand((v >> 5) & 31) << 8 | expand(v & 31);
                break;
            }
            default: {
                size_t at = row + static_cast<size_t>(x) * (bits / 8);
                rgb = static_cast<uint32_t>(dib[at + 2]) << 16 | dib[at + 1] << 8 | dib[at];
                break;
            }
            }
            image.pixels[static_cast<size_t>(y) * width + x] = rgb;
        }
    }
    return true;
}

bool decodeBmpFile(const std::vector<uint8_t>& file, Image& image) {
    if (file.size() < 14 || file[0] != 'B' || file[1] != 'M')
        return false;
    return decodeDib(std::vector<uint8_t>(file.begin() + 14, file.end()), image);
}

} // namespace host
