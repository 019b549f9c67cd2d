// The host's PNG files: the pixels Cairo's own writer gives, read back by a PNG reader, for an
// opaque picture and one with partly transparent pixels; a file that cannot be made is an error.
#include <cairo.h>

#include <cstdio>
#include <cstring>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "host/render/render.h"

namespace {

std::string tempPath(const char* name) {
    return ::testing::TempDir() + "kestovar_png_" + std::to_string(getpid()) + "_" + name;
}

// A picture with flat areas, gradients and, where it keeps alpha, every level of it.
cairo_surface_t* picture(cairo_format_t format) {
    cairo_surface_t* s = cairo_image_surface_create(format, 67, 41);
    cairo_t* cr = cairo_create(s);
    cairo_pattern_t* ramp = cairo_pattern_create_linear(0, 0, 67, 41);
    cairo_pattern_add_color_stop_rgba(ramp, 0, 1, 0.2, 0, 0);
    cairo_pattern_add_color_stop_rgba(ramp, 1, 0.1, 0.7, 1, 1);
    cairo_set_source(cr, ramp);
    cairo_paint(cr);
    cairo_pattern_destroy(ramp);
    cairo_set_source_rgba(cr, 0.9, 0.9, 0.1, 0.5);
    cairo_arc(cr, 30, 20, 15, 0, 6.3);
    cairo_fill(cr);
    cairo_destroy(cr);
    return s;
}

// The decoded pixels of a PNG file, row by row without the stride's padding; empty if unread.
std::string decodedPixels(const std::string& path, cairo_format_t& format) {
    cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
    std::string pixels;
    if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) {
        format = cairo_image_surface_get_format(s);
        int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
        int stride = cairo_image_surface_get_stride(s);
        const char* data = reinterpret_cast<const char*>(cairo_image_surface_get_data(s));
        for (int y = 0; y < h; ++y)
            pixels.append(data + y * stride, static_cast<size_t>(w) * 4);
    }
    cairo_surface_destroy(s);
    return pixels;
}

TEST(HostPng, WritesThePixelsCairosWriterDoes) {
    for (cairo_format_t format : {CAIRO_FORMAT_RGB24, CAIRO_FORMAT_ARGB32}) {
        SCOPED_TRACE(format == CAIRO_FORMAT_RGB24 ? "RGB24" : "ARGB32");
        std::string ours = tempPath("ours.png"), cairos = tempPath("cairo.png"), error;
        cairo_surface_t* s = picture(format);
        ASSERT_EQ(cairo_surface_write_to_png(s, cairos.c_str()), CAIRO_STATUS_SUCCESS);
        ASSERT_TRUE(host::writePng(s, ours, error)) << error;
        cairo_format_t oursFormat = CAIRO_FORMAT_INVALID, cairosFormat = CAIRO_FORMAT_INVALID;
        std::string expected = decodedPixels(cairos, cairosFormat);
        ASSERT_FALSE(expected.empty());
        EXPECT_TRUE(decodedPixels(ours, oursFormat) == expected) << "the pixels differ";
        EXPECT_EQ(oursFormat, cairosFormat);
        std::remove(ours.c_str());
        std::remove(cairos.c_str());
    }
}

TEST(HostPng, AFileThatCannotBeMadeIsAnErrorNamingIt) {
    std::string path = tempPath("no_such_folder/x.png"), error;
    EXPECT_FALSE(host::writePng(picture(CAIRO_FORMAT_RGB24), path, error));
    EXPECT_NE(error.find(path), std::string::npos) << error;
}

} // namespace
