// Device-independent bitmaps as the module's BITMAP resources hold them: a BITMAPINFOHEADER,
// an optional colour table and the pixel rows, without the file header of a .bmp file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace host {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels; // 0x00RRGGBB, top row first
    uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// Decodes an uncompressed bitmap of 8, 16 (5-5-5, or by bit-field masks), 24 or 32 bits per
// pixel, bottom-up or top-down: a whole .bmp file or the DIB a BITMAP resource holds. Returns
// false, with the reason in error, for anything else or for data too short for its header;
// the image is left as it was then.
bool decodeBitmap(const std::vector<uint8_t>& bytes, Image& image, std::string& error);

// The same for a DIB, and for a .bmp file (file header first).
bool decodeDib(const std::vector<uint8_t>& dib, Image& image);
bool decodeBmpFile(const std::vector<uint8_t>& file, Image& image);

} // namespace host
