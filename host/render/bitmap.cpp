#include "host/render/bitmap.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace host {

namespace {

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
    if (bits == 8 && colours == 0)
        colours = 256;
    if (bits == 8 && colours > 256) {
        error = "bad bitmap palette size " + std::to_string(colours);
        return false;
    }
    // The three colour masks follow a 40-byte header; larger headers hold them inside.
    uint64_t paletteOffset = offset + infoSize + (compression == 3 && infoSize == 40 ? 12 : 0);
    uint64_t paletteBytes = bits == 8 ? colours * 4 : 0;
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
    auto channel = [](uint32_t pixel, uint32_t mask) -> uint32_t {
        if (mask == 0)
            return 0;
        int shift = 0;
        while (((mask >> shift) & 1) == 0)
            ++shift;
        uint32_t max = mask >> shift;
        return ((pixel & mask) >> shift) * 255 / max;
    };
    bool bottomUp = height > 0;
    int32_t rows = std::abs(height);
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
                if (index >= colours) {
                    error = "bitmap palette index out of range";
                    return false;
                }
                p = &bytes[paletteOffset + index * 4];
            } else {
                p = row + x * (bits / 8);
            }
            decoded.pixels[static_cast<size_t>(y) * width + x] =
                uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
        }
    }
    image = std::move(decoded);
    return true;
}

BitmapCache::~BitmapCache() {
    for (auto& [key, surface] : surfaces_)
        cairo_surface_destroy(surface);
}

const Image* BitmapCache::image(int32_t id) {
    auto found = images_.find(id);
    if (found != images_.end())
        return found->second.width > 0 ? &found->second : nullptr;
    Image& image = images_[id];
    std::string error;
    std::vector<uint8_t> bytes = module_.resource("BITMAP", id);
    if (bytes.empty() || !decodeBitmap(bytes, image, error)) {
        image = Image{};
        missing_.push_back(id);
        return nullptr;
    }
    return &image;
}

void BitmapCache::put(int32_t id, Image image) {
    for (bool transparent : {false, true}) {
        auto found = surfaces_.find({id, transparent});
        if (found == surfaces_.end())
            continue;
        if (found->second != nullptr)
            cairo_surface_destroy(found->second);
        surfaces_.erase(found);
    }
    images_[id] = std::move(image);
}

cairo_surface_t* BitmapCache::surface(int32_t id, bool blackIsTransparent) {
    auto key = std::make_pair(id, blackIsTransparent);
    auto found = surfaces_.find(key);
    if (found != surfaces_.end())
        return found->second;
    const Image* img = image(id);
    if (img == nullptr)
        return surfaces_[key] = nullptr;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, img->width, img->height);
    cairo_surface_flush(s);
    auto* data = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < img->height; ++y) {
        auto* out = reinterpret_cast<uint32_t*>(data + y * stride);
        for (int x = 0; x < img->width; ++x) {
            uint32_t rgb = img->pixels[static_cast<size_t>(y) * img->width + x];
            out[x] = blackIsTransparent && rgb == 0 ? 0u : 0xFF000000u | rgb;
        }
    }
    cairo_surface_mark_dirty(s);
    return surfaces_[key] = s;
}

} // namespace host
