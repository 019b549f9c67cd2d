// The host's renderer on small fixture gauges: what each element kind puts on which pixels.
#include <cairo.h>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <unistd.h>

#include "host/core/cockpit.h"
#include "host/core/panel_config.h"
#include "host/render/panel_render.h"
#include "host/render/render.h"
#include "tests/support.h"

namespace {

namespace fs = std::filesystem;

// Fixture bitmap ids, well away from the module's own.
constexpr int32_t faceId = 9000;
constexpr int32_t itemId = 9010;
constexpr int32_t fixtureToken = 4001; // a double token the module never reads

constexpr uint32_t grey = 0x606060, red = 0xFF0000, green = 0x00FF00, blue = 0x0000FF,
                   white = 0xFFFFFF, black = 0x000000;

host::Image solid(int width, int height, uint32_t rgb) {
    return {width, height, std::vector<uint32_t>(static_cast<size_t>(width) * height, rgb)};
}

// Draws pixels with a function of (x, y).
template <class F> host::Image painted(int width, int height, F colourAt) {
    host::Image image = solid(width, height, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.pixels[static_cast<size_t>(y) * width + x] = colourAt(x, y);
    return image;
}

struct Picture {
    int width = 0, height = 0;
    std::vector<uint32_t> argb; // premultiplied, as Cairo keeps it
    uint32_t at(int x, int y) const { return argb.at(static_cast<size_t>(y) * width + x); }
};

// True when the pixel is opaque and within a few steps of the colour in every channel.
::testing::AssertionResult looksLike(const Picture& p, int x, int y, uint32_t rgb,
                                     int tolerance = 24) {
    uint32_t v = p.at(x, y);
    int diff = 0;
    for (int shift : {0, 8, 16})
        diff = std::max(diff, std::abs(int((v >> shift) & 0xFF) - int((rgb >> shift) & 0xFF)));
    if ((v >> 24) == 0xFF && diff <= tolerance)
        return ::testing::AssertionSuccess();
    char text[96];
    std::snprintf(text, sizeof text, "pixel (%d,%d) is 0x%08X, expected 0x%06X", x, y, v, rgb);
    return ::testing::AssertionFailure() << text;
}

int brightness(uint32_t argb) {
    return int((argb >> 16) & 0xFF) + int((argb >> 8) & 0xFF) + int(argb & 0xFF);
}

class HostRender : public HostTest {
  protected:
    host::BitmapCache bitmaps{module};
    StaticImage face = {.h = {.kind = kindStaticImage, .bitmapId = faceId, .imageFlags = 0x3}};
    ElementHeader* rootList[2] = {&face.h, nullptr};
    ElementHeader* children[2] = {nullptr, nullptr};
    GaugeHeader gauge = {.version = 0x320, .name = "Fixture", .rootList = rootList};

    void SetUp() override { bitmaps.put(faceId, solid(40, 40, grey)); }

    // A 40 x 40 grey face with one element in front of it.
    std::unique_ptr<host::Placement> placeWith(ElementHeader& element) {
        children[0] = &element;
        face.h.children = children;
        return std::make_unique<host::Placement>(module, sim, gauge, "");
    }

    Picture draw(host::Placement& placement, bool night = false, int width = 40, int height = 40) {
        placement.updateElements();
        host::RenderOptions options;
        options.night = night;
        return capture(width, height, [&](cairo_t* cr) {
            host::drawGauge(cr, bitmaps, placement, 0, 0, width, height, options);
        });
    }

    template <class F> static Picture capture(int width, int height, F paint) {
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
        cairo_t* cr = cairo_create(s);
        paint(cr);
        cairo_destroy(cr);
        cairo_surface_flush(s);
        Picture p{width, height, std::vector<uint32_t>(static_cast<size_t>(width) * height)};
        int stride = cairo_image_surface_get_stride(s);
        for (int y = 0; y < height; ++y)
            std::memcpy(&p.argb[static_cast<size_t>(y) * width],
                        cairo_image_surface_get_data(s) + y * stride, width * 4);
        cairo_surface_destroy(s);
        return p;
    }
};

// The pixel at distance d from (cx, cy) in the direction of angle degrees clockwise from up.
void along(double cx, double cy, double angle, double d, int& x, int& y) {
    double r = angle * 3.14159265358979 / 180.0;
    x = static_cast<int>(std::floor(cx + d * std::sin(r)));
    y = static_cast<int>(std::floor(cy - d * std::cos(r)));
}

} // namespace

TEST_F(HostRender, ANeedleCoversThePixelsAlongItsLine) {
    // A 16 x 4 needle whose pivot is the middle of its left end, turning about the face centre.
    bitmaps.put(itemId, solid(16, 4, red));
    NonlinearityRow rows[] = {{20, 0, 0, 0}, {40, 20, 10, 0}, {20, 40, 20, 0}};
    Needle plain = {.h = {.kind = kindNeedle,
                          .bitmapId = itemId,
                          .x = 20,
                          .y = 20,
                          .pivotX = 0,
                          .pivotY = 2,
                          .imageFlags = 0x83},
                    .source = {.token = fixtureToken}};
    Needle tabled = plain;
    tabled.table = rows;
    tabled.tableRows = 3;
    struct Case {
        Needle* needle;
        double value;
        double pointsAt; // degrees clockwise from straight up
    } cases[] = {
        // Without a table the bitmap as drawn (pointing right, at 90) turns by the value.
        {&plain, 0, 90},
        {&plain, 90, 180},
        {&plain, -45, 45},
        {&plain, 200, 290},
        // With one, the bitmap's rightward axis points at the table angle.
        {&tabled, 0, 0},
        {&tabled, 5, 45},
        {&tabled, 15, 135},
        {&tabled, 99, 180}, // held at the last row
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << (c.needle == &plain ? "no table" : "table") << ", value " << c.value);
        auto placement = placeWith(c.needle->h);
        sim.set(fixtureToken, c.value);
        Picture p = draw(*placement);
        int x, y;
        for (double d = 3; d <= 13; d += 2) {
            along(20, 20, c.pointsAt, d, x, y);
            EXPECT_TRUE(looksLike(p, x, y, red, 90));
            along(20, 20, c.pointsAt + 180, d, x, y);
            EXPECT_TRUE(looksLike(p, x, y, grey)) << "nothing behind the pivot";
        }
        along(20, 20, c.pointsAt + 90, 8, x, y);
        EXPECT_TRUE(looksLike(p, x, y, grey)) << "nothing beside the needle";
    }
}

TEST_F(HostRender, AnIconDrawsTheBitmapOfItsStateAndNothingAtMinusOne) {
    const uint32_t colours[] = {red, green, blue};
    for (int n = 0; n < 3; ++n)
        bitmaps.put(itemId + n, solid(10, 10, colours[n]));
    // Neighbouring bitmaps that states -1 and 3 must not reach.
    bitmaps.put(itemId - 1, solid(10, 10, white));
    bitmaps.put(itemId + 3, solid(10, 10, white));
    Icon icon = {.h = {.kind = kindIcon, .bitmapId = itemId, .x = 5, .y = 5, .imageFlags = 0x3},
                 .source = {.token = fixtureToken},
                 .states = 3};
    auto placement = placeWith(icon.h);
    struct {
        double value;
        uint32_t shown;
    } cases[] = {{-1, grey}, {0, red}, {1, green}, {2, blue}, {3, grey}};
    for (const auto& c : cases) {
        sim.set(fixtureToken, c.value);
        Picture p = draw(*placement);
        EXPECT_TRUE(looksLike(p, 9, 9, c.shown)) << "state " << c.value;
        EXPECT_TRUE(looksLike(p, 5, 5, c.shown)) << "top-left corner at the position";
        EXPECT_TRUE(looksLike(p, 15, 15, grey)) << "no further than its size";
    }
}

TEST_F(HostRender, AMovingImageShowsTheCellItsValueSelectsThroughItsWindow) {
    // A strip of four 10 x 10 cells, seen through a 10 x 10 window whose left two columns are
    // black (not part of the window).
    const uint32_t cells[] = {red, green, blue, white};
    bitmaps.put(itemId, painted(10, 40, [&](int, int y) { return cells[y / 10]; }));
    bitmaps.put(itemId + 1, painted(10, 10, [](int x, int) { return x < 2 ? black : white; }));
    MovingImage drum = {
        .h = {.kind = kindMovingImage, .bitmapId = itemId, .x = 15, .y = 15, .imageFlags = 0x83},
        .xSource = {.token = fixtureToken},
        .xMin = 0,
        .xMax = 5, // the strip is no wider than the window: no shift along x
        .ySource = {.token = fixtureToken},
    };
    struct {
        double yMin, yMax, value;
        int cell;
    } cases[] = {
        {0, 3, 0, 0}, {0, 3, 1, 1}, {0, 3, 2, 2},
        {0, 3, 3, 3}, {3, 0, 3, 0}, {3, 0, 0, 3}, // the minimum may be the larger end
        {5, 5, 4, 0},                             // no range: no shift
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "range " << c.yMin << " to " << c.yMax << ", value " << c.value);
        drum.yMin = c.yMin;
        drum.yMax = c.yMax;
        auto placement = placeWith(drum.h);
        sim.set(fixtureToken, c.value);
        Picture p = draw(*placement);
        EXPECT_TRUE(looksLike(p, 20, 20, cells[c.cell]));
        EXPECT_TRUE(looksLike(p, 24, 15, cells[c.cell]));
        EXPECT_TRUE(looksLike(p, 15, 20, grey)) << "black in the window hides the strip";
        EXPECT_TRUE(looksLike(p, 20, 26, grey)) << "nothing outside the window";
    }
    EXPECT_DOUBLE_EQ(host::stripShift(1.5, 0, 3, 40, 10), 15);
    EXPECT_DOUBLE_EQ(host::stripShift(7, 0, 3, 10, 10), 0);
}

TEST_F(HostRender, HiddenElementsAreNotDrawn) {
    bitmaps.put(itemId, solid(10, 10, red));
    StaticImage cover = {.h = {.kind = kindStaticImage, .bitmapId = itemId, .imageFlags = 0x3}};
    auto shown = placeWith(cover.h);
    EXPECT_TRUE(looksLike(draw(*shown), 5, 5, red));
    cover.h.imageFlags |= imageHidden;
    auto hidden = placeWith(cover.h);
    EXPECT_TRUE(looksLike(draw(*hidden), 5, 5, grey));
}

TEST_F(HostRender, PureBlackIsTransparentOnlyWithFlagOne) {
    // Left half black, right half a black so nearly black that it must stay drawn.
    bitmaps.put(itemId, painted(10, 10, [](int x, int) { return x < 5 ? black : 0x010101u; }));
    StaticImage cover = {.h = {.kind = kindStaticImage, .bitmapId = itemId, .imageFlags = 0x2}};
    auto opaque = placeWith(cover.h);
    Picture p = draw(*opaque);
    EXPECT_TRUE(looksLike(p, 2, 2, black, 0));
    cover.h.imageFlags = 0x3;
    auto keyed = placeWith(cover.h);
    p = draw(*keyed);
    EXPECT_TRUE(looksLike(p, 2, 2, grey, 0)) << "pure black lets the face show";
    EXPECT_TRUE(looksLike(p, 7, 2, 0x010101, 0)) << "any other colour is drawn";
}

TEST_F(HostRender, NightDarkensUnlitElementsOnly) {
    // The face is lit; one red square is unlit, one lit by the panel lights, one a self-lit
    // lamp. Red is dark paint: the integral lighting does not reach it (below).
    face.h.imageFlags = 0x4003;
    bitmaps.put(itemId, solid(10, 10, red));
    StaticImage unlit = {.h = {.kind = kindStaticImage, .bitmapId = itemId, .imageFlags = 0x3}};
    Icon lit = {.h = {.kind = kindIcon, .bitmapId = itemId, .x = 20, .imageFlags = 0x4003},
                .states = 1};
    Icon lamp = {.h = {.kind = kindIcon, .bitmapId = itemId, .y = 20, .imageFlags = 0x7},
                 .states = 1};
    ElementHeader* others[] = {&lit.h, &lamp.h, nullptr};
    unlit.h.children = others;
    auto placement = placeWith(unlit.h);
    Picture day = draw(*placement);
    Picture night = draw(*placement, true);
    EXPECT_TRUE(looksLike(day, 5, 5, red));
    EXPECT_TRUE(looksLike(day, 25, 5, red));
    EXPECT_LT(brightness(night.at(5, 5)), brightness(day.at(5, 5)) / 2) << "unlit: darkened";
    EXPECT_TRUE(looksLike(night, 25, 5, red, 0)) << "lit: full brightness";
    EXPECT_TRUE(looksLike(night, 5, 25, red, 0)) << "self-lit lamp: full brightness";
    EXPECT_TRUE(looksLike(night, 15, 5, grey, 0)) << "the lit face beside it is untouched";
}

// Integral lighting: on an unlit element, light paint (legends, markings, symbols) keeps most
// of its brightness at night while the dark paint beside it darkens.
TEST_F(HostRender, NightLightsTheLegendsOfUnlitElements) {
    bitmaps.put(itemId, painted(20, 10, [](int x, int) { return x < 10 ? white : grey; }));
    StaticImage plate = {.h = {.kind = kindStaticImage, .bitmapId = itemId, .imageFlags = 0x3}};
    auto placement = placeWith(plate.h);
    Picture day = draw(*placement);
    Picture night = draw(*placement, true);
    const int legendDay = brightness(day.at(5, 5)), legendNight = brightness(night.at(5, 5));
    EXPECT_NEAR(legendNight, host::nightLegendBrightness * legendDay, 0.02 * legendDay);
    EXPECT_LT(brightness(night.at(15, 5)), brightness(day.at(15, 5)) / 2) << "dark paint";
}

TEST_F(HostRender, ASpriteIsShiftedAndTurnedBehindItsMask) {
    // A 20 x 20 sprite, red on its left half and blue on its right, centred on the pivot (20,20);
    // the mask at (5,5) opens a 10 x 10 square at (15,15) to (25,25).
    bitmaps.put(itemId, painted(20, 20, [](int x, int) { return x < 10 ? red : blue; }));
    bitmaps.put(itemId + 1, painted(30, 30, [](int x, int y) {
                    return x >= 10 && x < 20 && y >= 10 && y < 20 ? white : black;
                }));
    Sprite sprite = {
        .h = {.kind = kindSprite,
              .bitmapId = itemId,
              .x = 5,
              .y = 5,
              .pivotX = 20,
              .pivotY = 20,
              .imageFlags = 0x4083},
        .xSource = {.token = fixtureToken},
        .xScale = 4,
        .yScale = 0,
        .angleSource = {.token = fixtureToken + 1},
        .angleScale = 180,
    };
    auto placement = placeWith(sprite.h);

    Picture p = draw(*placement);
    EXPECT_TRUE(looksLike(p, 16, 20, red));
    EXPECT_TRUE(looksLike(p, 23, 20, blue));
    EXPECT_TRUE(looksLike(p, 12, 20, grey)) << "the sprite goes on, but the mask is shut there";
    EXPECT_TRUE(looksLike(p, 20, 27, grey));

    sim.set(fixtureToken, 1); // the view 4 pixels to the right: the picture moves left
    p = draw(*placement);
    EXPECT_TRUE(looksLike(p, 15, 20, red));
    EXPECT_TRUE(looksLike(p, 17, 20, blue));
    EXPECT_TRUE(looksLike(p, 25, 20, grey)) << "clipped at the mask's edge";

    sim.set(fixtureToken, 0);
    sim.set(fixtureToken + 1, 1); // half a turn about the pivot: the halves change sides
    p = draw(*placement);
    EXPECT_TRUE(looksLike(p, 16, 20, blue));
    EXPECT_TRUE(looksLike(p, 23, 20, red));
}

TEST_F(HostRender, AGaugeIsScaledToItsPlacedSize) {
    bitmaps.put(itemId, solid(10, 10, red));
    Slider lever = {
        .h = {.kind = kindSlider, .bitmapId = itemId, .x = 5, .y = 5, .imageFlags = 0x3},
        .ySource = {.token = fixtureToken},
        .yScale = -10};
    auto placement = placeWith(lever.h);
    sim.set(fixtureToken, -1); // value x scale: 10 pixels down, to (5,15) - (15,25)
    Picture own = draw(*placement);
    EXPECT_TRUE(looksLike(own, 10, 20, red));
    EXPECT_TRUE(looksLike(own, 10, 10, grey));
    // Twice as wide and half as high: the lever covers (10,7.5) - (30,12.5).
    Picture placed = draw(*placement, false, 80, 20);
    EXPECT_TRUE(looksLike(placed, 20, 10, red));
    EXPECT_TRUE(looksLike(placed, 32, 10, grey));
    EXPECT_TRUE(looksLike(placed, 20, 14, grey));
    EXPECT_TRUE(looksLike(placed, 79, 19, grey)) << "the face fills the placed box";
}

// Drawn at a placed size, an icon comes from a copy resampled once; a bitmap supplied anew
// afterwards is drawn, not the copy of the old one, and the copy sits where the icon does.
TEST_F(HostRender, AScaledBitmapFollowsABitmapSuppliedAnew) {
    bitmaps.put(itemId, solid(10, 10, red));
    Icon lamp = {.h = {.kind = kindIcon, .bitmapId = itemId, .x = 5, .y = 5, .imageFlags = 0x3},
                 .states = 1};
    auto placement = placeWith(lamp.h);
    Picture before = draw(*placement, false, 80, 80); // twice the size: (10,10) - (30,30)
    EXPECT_TRUE(looksLike(before, 20, 20, red));
    EXPECT_TRUE(looksLike(before, 8, 20, grey));
    EXPECT_TRUE(looksLike(before, 32, 20, grey));
    bitmaps.put(itemId, solid(10, 10, white));
    Picture after = draw(*placement, false, 80, 80);
    EXPECT_TRUE(looksLike(after, 20, 20, white));
}

TEST_F(HostRender, AWindowDrawsEachGaugeInItsPlacedBox) {
    // The module's own toggle: once with a width only (its proportions kept), once stretched.
    host::PanelConfig config;
    std::string error;
    ASSERT_TRUE(host::parsePanelConfig("[Window00]\nsize_mm=80,60\n"
                                       "gauge00=Kestovar!Map_Toggle, 10, 5, 24\n"
                                       "gauge01=Kestovar!Map_Toggle, 50, 4, 12, 40\n",
                                       "p.cfg", config, error))
        << error;
    auto cockpit = host::Cockpit::create(module, "Kestovar", config, error);
    ASSERT_NE(cockpit, nullptr) << error;
    cockpit->start();
    cockpit->frame(0.1);
    const host::Cockpit::Window& window = cockpit->windows()[0];
    host::RenderOptions options;
    Picture panel =
        capture(80, 60, [&](cairo_t* cr) { host::drawWindow(cr, bitmaps, window, options); });

    int ownWidth = 0, ownHeight = 0;
    host::gaugeSize(bitmaps, *window.gauges[0].placement, ownWidth, ownHeight);
    ASSERT_GT(ownWidth, 0) << "the module's toggle has its bitmap";
    struct Box {
        int x, y, width, height;
    } boxes[] = {{10, 5, 24, 24 * ownHeight / ownWidth}, {50, 4, 12, 40}};
    for (size_t g = 0; g < 2; ++g) {
        const Box& b = boxes[g];
        Picture alone = capture(b.width, b.height, [&](cairo_t* cr) {
            host::drawGauge(cr, bitmaps, *window.gauges[g].placement, 0, 0, b.width, b.height,
                            options);
        });
        // Where the gauge alone is opaque, the window shows the same pixels.
        int compared = 0, differing = 0;
        for (int y = 0; y < b.height; ++y)
            for (int x = 0; x < b.width; ++x) {
                if ((alone.at(x, y) >> 24) != 0xFF)
                    continue;
                ++compared;
                differing += !looksLike(panel, b.x + x, b.y + y, alone.at(x, y) & 0xFFFFFF, 2);
            }
        EXPECT_GT(compared, b.width * b.height / 2) << "gauge " << g;
        EXPECT_EQ(differing, 0) << "gauge " << g << " drawn in its box as drawn alone";
    }
    // Around the boxes, the panel's sheet.
    uint32_t sheet = panel.at(2, 2);
    EXPECT_EQ(panel.at(10 + 24, 5), sheet);
    EXPECT_EQ(panel.at(10, 5 + boxes[0].height), sheet);
    EXPECT_EQ(panel.at(50 + 12, 20), sheet);
    EXPECT_EQ(panel.at(55, 44), sheet);
    cockpit->stop();
}

// A window's file= background fills the window, darkened at night like unlit paint; one that
// cannot be read leaves the plain sheet and a warning naming it.
TEST_F(HostRender, AWindowDrawsItsBackgroundFile) {
    fs::path dir = fs::temp_directory_path() / ("kestovar_bg_" + std::to_string(getpid()));
    fs::create_directories(dir);
    // 2 x 1 pixels, 24 bits: red on the left, blue on the right (rows padded to 4 bytes).
    const uint8_t bmp[] = {'B', 'M', 62, 0, 0, 0, 0, 0, 0,    0,    54, 0, 0,  0, 40, 0,
                           0,   0,   2,  0, 0, 0, 1, 0, 0,    0,    1,  0, 24, 0, 0,  0,
                           0,   0,   8,  0, 0, 0, 0, 0, 0,    0,    0,  0, 0,  0, 0,  0,
                           0,   0,   0,  0, 0, 0, 0, 0, 0xFF, 0xFF, 0,  0, 0,  0};
    std::ofstream(dir / "bg.bmp", std::ios::binary)
        .write(reinterpret_cast<const char*>(bmp), sizeof bmp);
    std::ofstream(dir / "panel.cfg") << "[Window00]\nfile=bg.bmp\nsize_mm=40,20\n"
                                        "[Window01]\nfile=missing.bmp\nsize_mm=40,20\n";
    host::PanelConfig config;
    std::string error;
    ASSERT_TRUE(host::readPanelConfig((dir / "panel.cfg").string(), config, error)) << error;
    auto cockpit = host::Cockpit::create(module, "Kestovar", config, error);
    ASSERT_NE(cockpit, nullptr) << error;
    ASSERT_EQ(cockpit->warnings().size(), 1u);
    EXPECT_NE(cockpit->warnings()[0].find(":4: warning: cannot open the background "),
              std::string::npos)
        << cockpit->warnings()[0];

    auto draw = [&](size_t window, bool night) {
        host::RenderOptions options;
        options.night = night;
        return capture(40, 20, [&](cairo_t* cr) {
            host::drawWindow(cr, bitmaps, cockpit->windows()[window], options);
        });
    };
    Picture day = draw(0, false), night = draw(0, true);
    EXPECT_TRUE(looksLike(day, 5, 10, 0xFF0000));
    EXPECT_TRUE(looksLike(day, 35, 10, 0x0000FF));
    EXPECT_TRUE(looksLike(night, 5, 10, host::darkenedPixel(0xFFFF0000) & 0xFFFFFF))
        << "darkened as unlit paint at night";
    Picture plain = draw(1, false);
    EXPECT_EQ(plain.at(5, 10), plain.at(35, 10)) << "the plain sheet where the file is missing";
    fs::remove_all(dir);
}
