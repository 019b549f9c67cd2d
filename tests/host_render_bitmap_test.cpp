// Decoding of the module's bitmaps: the formats we take, and inputs that must fail cleanly.
#include <cstring>

#include <gtest/gtest.h>

#include "host/render/bitmap.h"

namespace {

// Writes the low byte first, as the BMP format stores its numbers, and drops the bits of v above
// 16. Nothing checks the bounds: b must already hold the byte at + 1.
void put16(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    b[at] = uint8_t(v);
    b[at + 1] = uint8_t(v >> 8);
}
void put32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b[at + i] = uint8_t(v >> (8 * i));
}

// What encode is to write. The tests fill it with designated initialisers, which C++ accepts only
// in the order of declaration, so moving a field can break them.
struct Bmp {
    int width = 3, height = 2; // negative height: top row first
    int bits = 24;
    bool fileHeader = true;
    uint32_t compression = 0;
    std::vector<uint32_t> palette; // 8-bit only; colours used = its size (0 writes 256)
    // When false, the colour count is written as 0 and room is made for 256 entries, whatever the
    // size of the palette.
    bool declareColours = true;
    uint32_t masks[3] = {0x00FF0000, 0x0000FF00, 0x000000FF}; // with compression 3
};

// A bitmap whose pixel (x, y), top row first, is pixelAt(x, y): 0x00RRGGBB, a palette index
// for 8 bits, the raw 16-bit word for 16.
template <class F> std::vector<uint8_t> encode(const Bmp& f, F pixelAt) {
    const size_t header = f.fileHeader ? 14 : 0;
    const size_t masks = f.compression == 3 ? 12 : 0;
    // The palette must not have more entries than this room holds, or encode would write them into
    // the pixels.
    const size_t palette = f.bits == 8 ? (f.declareColours ? f.palette.size() : 256) * 4 : 0;
    const int rows = std::abs(f.height);
    // Rows are padded to a multiple of 4 bytes: 3 pixels of 24 bits are 72 bits, (72 + 31) / 32 =
    // 3 words, so 12 bytes for 9 of colour.
    const size_t stride = ((size_t(f.width) * f.bits + 31) / 32) * 4;
    const size_t pixels = header + 40 + masks + palette;
    std::vector<uint8_t> b(pixels + stride * rows, 0);
    if (f.fileHeader) {
        b[0] = 'B';
        b[1] = 'M';
        put32(b, 2, uint32_t(b.size()));
        put32(b, 10, uint32_t(pixels));
    }
    put32(b, header, 40);
    put32(b, header + 4, uint32_t(f.width));
    put32(b, header + 8, uint32_t(f.height));
    put16(b, header + 12, 1);
    put16(b, header + 14, uint16_t(f.bits));
    put32(b, header + 16, f.compression);
    put32(b, header + 32, f.declareColours ? uint32_t(f.palette.size()) : 0);
    if (masks != 0) {
        for (int i = 0; i < 3; ++i)
            put32(b, header + 40 + 4 * i, f.masks[i]);
    }
    for (size_t i = 0; i < f.palette.size(); ++i)
        put32(b, header + 40 + masks + 4 * i, f.palette[i]);
    for (int y = 0; y < rows; ++y) {
        // A positive height stores the bottom row first: of 2 rows, y = 0 goes to stored row 1.
        // With a negative height, row y is stored at y.
        size_t row = pixels + stride * size_t(f.height > 0 ? rows - 1 - y : y);
        for (int x = 0; x < f.width; ++x) {
            uint32_t v = pixelAt(x, y);
            uint8_t* p = &b[row + size_t(x) * (f.bits / 8)];
            if (f.bits == 8) {
                p[0] = uint8_t(v);
            } else if (f.bits == 16) {
                p[0] = uint8_t(v);
                p[1] = uint8_t(v >> 8);
            } else {
                // With 32 bits a pixel, the fourth byte keeps the 0 the vector was filled with.
                p[0] = uint8_t(v); // blue, green, red
                p[1] = uint8_t(v >> 8);
                p[2] = uint8_t(v >> 16);
            }
        }
    }
    return b;
}

// Differs by column and by row, so swapped axes, flipped rows or exchanged channels show: (1, 0)
// is 0x112030, (0, 1) is 0x102130 and (2, 1) is 0x122132. At the small sizes used here the top
// byte stays 0, as in the decoded pixels.
uint32_t gradient(int x, int y) {
    return uint32_t(0x102030 + x * 0x010000 + y * 0x000100 + x * y);
}

} // namespace

TEST(HostBitmap, DecodesEightSixteenTwentyFourAndThirtyTwoBitImages) {
    struct Case {
        const char* name;
        Bmp format;
    } cases[] = {
        {"24-bit file, bottom-up, padded rows", {.width = 3, .height = 2, .bits = 24}},
        {"24-bit resource", {.width = 5, .height = 3, .bits = 24, .fileHeader = false}},
        {"32-bit top-down", {.width = 4, .height = -3, .bits = 32}},
        {"32-bit bit fields, resource",
         {.width = 2, .height = 2, .bits = 32, .fileHeader = false, .compression = 3}},
    };
    // The decoded image is compared from the top row down whichever way the rows were stored, and
    // its height is positive even for a format of -3.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host::Image image;
        std::string error;
        ASSERT_TRUE(host::decodeBitmap(encode(c.format, gradient), image, error)) << error;
        ASSERT_EQ(image.width, c.format.width);
        ASSERT_EQ(image.height, std::abs(c.format.height));
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x)
                EXPECT_EQ(image.pixels[size_t(y) * image.width + x], gradient(x, y))
                    << "at " << x << "," << y;
    }

    // 8 bits through the palette, as a resource (the palette follows the header directly).
    const std::vector<uint32_t> palette = {0x000000, 0xFF8000, 0x00FF00};
    for (bool fileHeader : {true, false}) {
        Bmp f{.width = 5, .height = 2, .bits = 8, .fileHeader = fileHeader, .palette = palette};
        host::Image image;
        std::string error;
        ASSERT_TRUE(host::decodeBitmap(
            encode(f, [](int x, int y) { return uint32_t((x + y) % 3); }), image, error))
            << error;
        EXPECT_EQ(image.pixels[0], 0x000000u);
        EXPECT_EQ(image.pixels[1], 0xFF8000u);
        EXPECT_EQ(image.pixels[5 + 1], 0x00FF00u) << "second row, second pixel: index 2";
    }
    // 16 bits: 5-5-5 by default, or as the bit-field masks say; channels scale to 0-255.
    struct Sixteen {
        // A 5-bit 16 becomes 16 * 255 / 31 = 131.6, rounded to 132 or 0x84. Under the 5-6-5 masks
        // 0x0020 is green level 1 of 63, 255 / 63 = 4.05, hence 0x04; the scale has to follow the
        // width of each mask.
        Bmp format;
        uint16_t word;
        uint32_t rgb;
    } sixteen[] = {
        {{.width = 3, .height = 2, .bits = 16}, 0x7FFF, 0xFFFFFF},
        {{.width = 3, .height = 2, .bits = 16},
         0x7C00 | 0x0010,
         0xFF0084}, // 5-bit 16 scales to 132, the nearest 8-bit level
        {{.width = 1, .height = -1, .bits = 16, .fileHeader = false}, 0x03E0, 0x00FF00},
        {{.width = 2,
          .height = 1,
          .bits = 16,
          .fileHeader = false,
          .compression = 3,
          .masks = {0xF800, 0x07E0, 0x001F}},
         0xF800 | 0x0020,
         0xFF0400},
    };
    for (const Sixteen& c : sixteen) {
        host::Image image;
        std::string error;
        ASSERT_TRUE(
            host::decodeBitmap(encode(c.format, [&](int, int) { return c.word; }), image, error))
            << error;
        EXPECT_EQ(image.pixels.back(), c.rgb) << std::hex << "word 0x" << c.word;
    }

    // A colour count of 0 means the full 256 entries.
    Bmp full{.width = 2,
             .height = 1,
             .bits = 8,
             .palette = std::vector<uint32_t>(256, 0x123456),
             .declareColours = false};
    host::Image image;
    std::string error;
    // Index 255 is the last of 256 entries, so it can be decoded only if the count of 0 is not
    // taken for an empty palette.
    ASSERT_TRUE(host::decodeBitmap(encode(full, [](int, int) { return 255u; }), image, error));
    EXPECT_EQ(image.pixels[1], 0x123456u);
}

TEST(HostBitmap, DecodesSixteenBitImagesAsFiveFiveFiveOrByTheirMasks) {
    // Two pixels: pure red and pure white, in 5-5-5 and in 5-6-5 with bit-field masks.
    struct Case {
        uint32_t compression;
        uint16_t red, white;
    } cases[] = {{0, 0x7C00, 0x7FFF}, {3, 0xF800, 0xFFFF}};
    for (const Case& c : cases) {
        // Laid out by hand, independently of encode: file header, 40-byte header, three masks and
        // one row of two 16-bit pixels, which needs no padding. The masks are written in both
        // cases; with compression 0 they are merely bytes that the pixel offset, 66, skips.
        std::vector<uint8_t> b(14 + 40 + 12 + 4, 0);
        b[0] = 'B';
        b[1] = 'M';
        put32(b, 10, 14 + 40 + 12);
        put32(b, 14, 40);
        put32(b, 18, 2);
        put32(b, 22, 1);
        put16(b, 26, 1);
        put16(b, 28, 16);
        put32(b, 30, c.compression);
        put32(b, 54, 0xF800);
        put32(b, 58, 0x07E0);
        put32(b, 62, 0x001F);
        put16(b, 66, c.red);
        put16(b, 68, c.white);
        host::Image image;
        std::string error;
        ASSERT_TRUE(host::decodeBitmap(b, image, error)) << error;
        EXPECT_EQ(image.pixels[0], 0xFF0000u) << "compression " << c.compression;
        EXPECT_EQ(image.pixels[1], 0xFFFFFFu) << "compression " << c.compression;
    }
}

TEST(HostBitmap, MalformedInputsFailWithoutReadingPastTheEnd) {
    const std::vector<uint8_t> good24 = encode({.width = 7, .height = 3, .bits = 24}, gradient);
    const std::vector<uint8_t> good8 = encode({.width = 6,
                                               .height = -2,
                                               .bits = 8,
                                               .fileHeader = false,
                                               .palette = {0x111111, 0x222222, 0x333333, 0x444444}},
                                              [](int x, int) { return uint32_t(x % 4); });
    const std::vector<uint8_t> good16 = encode({.width = 5,
                                                .height = 2,
                                                .bits = 16,
                                                .fileHeader = false,
                                                .compression = 3,
                                                .masks = {0xF800, 0x07E0, 0x001F}},
                                               [](int x, int) { return uint32_t(x * 0x0841); });
    // Every shorter prefix is refused (the sanitizer build watches the reads).
    for (const auto* good : {&good24, &good8, &good16})
        for (size_t n = 0; n < good->size(); ++n) {
            // The prefix gets a vector of its own length, so a read past n leaves the vector's
            // data. Even good24 without its last byte is refused, though that byte is only
            // padding: a row holds 21 bytes of colour in 24.
            std::vector<uint8_t> cut(good->begin(), good->begin() + n);
            host::Image image;
            std::string error;
            EXPECT_FALSE(host::decodeBitmap(cut, image, error)) << "prefix of " << n << " bytes";
            EXPECT_FALSE(error.empty());
            EXPECT_EQ(image.width, 0) << "nothing is left in the image";
        }

    // Fields that point or size past the data; offsets chosen to wrap 32-bit arithmetic.
    struct Case {
        const char* name;
        const std::vector<uint8_t>* base;
        size_t at;
        uint32_t value;
        int width; // 16 or 32 bits written
    } cases[] = {
        {"width 0", &good24, 18, 0, 32},
        {"negative width", &good24, 18, 0xFFFFFFFF, 32},
        {"huge width", &good24, 18, 100000, 32},
        {"height 0", &good24, 22, 0, 32},
        {"most negative height", &good24, 22, 0x80000000, 32},
        {"4 bits", &good24, 28, 4, 16},
        {"1 bit", &good24, 28, 1, 16},
        {"bit fields on 24 bits", &good24, 30, 3, 32},
        {"run-length compressed", &good24, 30, 1, 32},
        {"header size below 40", &good24, 14, 12, 32},
        {"header size past the end", &good24, 14, 0xFFFFFFF0, 32},
        {"pixel offset past the end", &good24, 10, 0xFFFFFFF0, 32},
        {"pixel offset one row short", &good24, 10, uint32_t(good24.size() - 3 * 24 + 1), 32},
        {"palette larger than 256", &good8, 32, 257, 32},
        {"palette size wrapping to 4 bytes", &good8, 32, 0x40000001, 32},
        {"palette index past the colours used", &good8, 32, 3, 32},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case, so that a refusal is due to the one field changed here.
        std::vector<uint8_t> bad = *c.base;
        if (c.width == 16)
            put16(bad, c.at, c.value);
        else
            put32(bad, c.at, c.value);
        host::Image image;
        std::string error;
        EXPECT_FALSE(host::decodeBitmap(bad, image, error)) << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
    }
}
