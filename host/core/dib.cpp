/*
 * Turns the bytes of a BMP file or a bare DIB into an Image of 0x00RRGGBB pixels, top row first.
 * decodeBitmap finds the header, checks its fields, works out where palette, masks and pixel rows
 * stand, and then converts row by row; the two other entry points call it and drop the error text.
 * The bounds are checked before the pixel loop, which therefore indexes the bytes without further
 * size tests. Pixels are built in a local Image and moved out at the end, so a refusal leaves the
 * caller's image alone.
 */
#include "host/core/dib.h"

#include <cstdlib>

namespace host {

namespace {

// Put together byte by byte, so the host's byte order and the address's alignment do not matter:
// after a 14-byte file header the fields do not stand on 4-byte boundaries.
uint32_t le32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint16_t le16(const uint8_t* p) {
    return uint16_t(p[0] | p[1] << 8);
}

} // namespace

bool decodeBitmap(const std::vector<uint8_t>& bytes, Image& image, std::string& error) {
    // Offsets and sizes come from the data: they are added in 64 bits, so that no field can
    // wrap a 32-bit size_t past the end checks.
    const uint64_t size = bytes.size();
    uint64_t offset = 0;
    uint64_t pixelOffset = 0;
    // A BMP file starts with a 14-byte file header; a resource holds the DIB alone.
    if (size >= 14 && bytes[0] == 'B' && bytes[1] == 'M') {
        offset = 14;
        pixelOffset = le32(&bytes[10]);
    }
    // The fixed fields read below reach up to byte 36 of the header, so 40 bytes must be there
    // before the first is read.
    if (size < offset + 40) {
        error = "bitmap too short";
        return false;
    }
    const uint8_t* info = &bytes[offset];
    uint64_t infoSize = le32(info);
    int32_t width = static_cast<int32_t>(le32(info + 4));
    int32_t height = static_cast<int32_t>(le32(info + 8));
    uint16_t bits = le16(info + 14);
    uint32_t compression = le32(info + 16);
    uint64_t colours = le32(info + 32);
    // A negative height means rows stored top first. The lower limit also keeps out INT32_MIN,
    // whose std::abs below would overflow.
    if (infoSize < 40 || offset + infoSize > size || width <= 0 || width > 8192 || height == 0 ||
        height < -8192 || height > 8192) {
        error = "bad bitmap header";
        return false;
    }
    if (!(compression == 0 || (compression == 3 && (bits == 16 || bits == 32))) ||
        !(bits == 8 || bits == 16 || bits == 24 || bits == 32)) {
        error = "unsupported bitmap format (" + std::to_string(bits) + " bits, compression " +
                std::to_string(compression) + ")";
        return false;
    }
    // A count of zero stands for the full table of 256 entries.
    if (bits == 8 && colours == 0)
        colours = 256;
    if (bits == 8 && colours > 256) {
        error = "bad bitmap palette size " + std::to_string(colours);
        return false;
    }
    // The three colour masks follow a 40-byte header; larger headers hold them inside.
    uint64_t paletteOffset = offset + infoSize + (compression == 3 && infoSize == 40 ? 12 : 0);
    uint64_t paletteBytes = bits == 8 ? colours * 4 : 0;
    // Without a file header, or with a zero offset in it, the pixels follow straight after the
    // tables.
    if (pixelOffset == 0)
        pixelOffset = paletteOffset + paletteBytes;
    // 16-bit pixels: 5-5-5 unless bit-field masks say otherwise (5-6-5, say).
    uint32_t masks[3] = {0x7C00, 0x03E0, 0x001F};
    if (bits == 16 && compression == 3) {
        // Right after the 40-byte header, or inside a larger one: the same place.
        uint64_t at = offset + 40;
        if (at + 12 > size) {
            error = "bitmap masks truncated";
            return false;
        }
        for (int i = 0; i < 3; ++i)
            masks[i] = le32(&bytes[at + 4 * i]);
    }
    // Scales one masked channel to 0..255, rounding to nearest: with mask 0x7C00 the shift is 10
    // and max 31, so a value of 16 gives (4080 + 15) / 31 = 132. A zero mask must leave early, as
    // the shift loop would find no set bit to stop at.
    auto channel = [](uint32_t pixel, uint32_t mask) -> uint32_t {
        if (mask == 0)
            return 0;
        int shift = 0;
        while (((mask >> shift) & 1) == 0)
            ++shift;
        uint32_t max = mask >> shift;
        return (((pixel & mask) >> shift) * 255 + max / 2) / max;
    };
    bool bottomUp = height > 0;
    int32_t rows = std::abs(height);
    // Rows are padded to whole 4-byte words: 3 pixels of 24 bits are 72 bits, (72 + 31) / 32 = 3
    // words, so 12 bytes.
    uint64_t stride = ((static_cast<uint64_t>(width) * bits + 31) / 32) * 4;
    if (pixelOffset + stride * rows > size || paletteOffset + paletteBytes > size) {
        error = "bitmap pixel data truncated";
        return false;
    }
    Image decoded;
    decoded.width = width;
    decoded.height = rows;
    decoded.pixels.assign(static_cast<size_t>(width) * rows, 0);
    for (int32_t y = 0; y < rows; ++y) {
        const uint8_t* row = &bytes[pixelOffset + stride * (bottomUp ? rows - 1 - y : y)];
        for (int32_t x = 0; x < width; ++x) {
            if (bits == 16) {
                uint32_t pixel = le16(row + x * 2);
                decoded.pixels[static_cast<size_t>(y) * width + x] =
                    channel(pixel, masks[0]) << 16 | channel(pixel, masks[1]) << 8 |
                    channel(pixel, masks[2]);
                continue;
            }
            const uint8_t* p = nullptr;
            if (bits == 8) {
                uint8_t index = row[x];
                // The table may hold fewer than 256 entries, so each index is tested before it is
                // used as an offset.
                if (index >= colours) {
                    error = "bitmap palette index out of range";
                    return false;
                }
                p = &bytes[paletteOffset + index * 4];
            } else {
                p = row + x * (bits / 8);
            }
            // Palette entries and 24- and 32-bit pixels store blue, green, red in that order; a
            // fourth byte is ignored.
            decoded.pixels[static_cast<size_t>(y) * width + x] =
                uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
        }
    }
    image = std::move(decoded);
    return true;
}

bool decodeDib(const std::vector<uint8_t>& dib, Image& image) {
    std::string error;
    return decodeBitmap(dib, image, error);
}

// The signature is tested here because decodeBitmap would also accept a bare DIB.
bool decodeBmpFile(const std::vector<uint8_t>& file, Image& image) {
    std::string error;
    return file.size() >= 14 && file[0] == 'B' && file[1] == 'M' &&
           decodeBitmap(file, image, error);
}

} // namespace host
