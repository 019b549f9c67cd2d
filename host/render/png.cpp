// PNG files of Cairo pictures through libpng at a fast zlib setting: the snapshots of a flight
// are large (a full cockpit is some 1500 x 1600 pixels) and written many times a run. The pixels
// are those Cairo's own writer gives: 8-bit RGB for RGB24, unpremultiplied RGBA for ARGB32.
#include <png.h>
#include <zlib.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

#include "host/core/whole_file.h"
#include "host/render/render.h"

namespace host {

namespace {

// One row of Cairo's native-endian 32-bit pixels as PNG bytes.
void packRow(const uint32_t* in, int width, bool alpha, uint8_t* out) {
    for (int x = 0; x < width; ++x) {
        uint32_t p = in[x];
        uint8_t a = alpha ? static_cast<uint8_t>(p >> 24) : 255;
        uint8_t rgb[3] = {static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8),
                          static_cast<uint8_t>(p)};
        for (uint8_t c : rgb) {
            // Cairo keeps colours premultiplied by alpha; PNG wants them straight.
            *out++ = a == 0 ? 0 : a == 255 ? c : static_cast<uint8_t>((c * 255 + a / 2) / a);
        }
        if (alpha)
            *out++ = a;
    }
}

bool encode(cairo_surface_t* surface, FILE* file) {
    int width = cairo_image_surface_get_width(surface);
    int height = cairo_image_surface_get_height(surface);
    int stride = cairo_image_surface_get_stride(surface);
    bool alpha = cairo_image_surface_get_format(surface) == CAIRO_FORMAT_ARGB32;
    const uint8_t* data = cairo_image_surface_get_data(surface);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    std::vector<uint8_t> row(static_cast<size_t>(width) * (alpha ? 4 : 3));
    if (setjmp(png_jmpbuf(png)) != 0) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, width, height, 8, alpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // Panels are mostly flat colour: unfiltered rows at zlib's fastest level come out about
    // as small as Cairo's default setting (a tenth larger) in a third of its time.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_compression_level(png, Z_BEST_SPEED);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
        packRow(reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride), width,
                alpha, row.data());
        png_write_row(png, row.data());
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

bool writePng(cairo_surface_t* surface, const std::string& path, std::string& error) {
    cairo_surface_flush(surface);
    bool ok = false;
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS)
        error =
            "cannot write " + path + ": " + cairo_status_to_string(cairo_surface_status(surface));
    else
        // Whole or not at all: a flight cut short leaves no half picture.
        ok = writeWholeFile(
            path, [surface](FILE* file) { return encode(surface, file); }, error);
    cairo_surface_destroy(surface);
    return ok;
}

} // namespace host
