// The module's attitude and navigation pictures where what shows is the point: steering bars
// parked out of sight, a whole glide-slope pointer at every course angle and deflection, the
// deviation bar in view as far as the dial lets it, a standby card
// that always fills its window. Each compares the gauge drawn with one bitmap swapped.
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "host/core/sim_model.h"
#include "host/render/bitmap.h"
#include "host/render/render.h"
#include "model/tokens.h"
#include "tests/support.h"

namespace {

using Pixels = std::vector<uint32_t>;

host::Image solid(const host::Image& like, uint32_t rgb) {
    return {like.width, like.height,
            std::vector<uint32_t>(static_cast<size_t>(like.width) * like.height, rgb)};
}

// Pixels where two pictures of the same size differ.
std::vector<bool> differing(const Pixels& a, const Pixels& b) {
    std::vector<bool> out(a.size());
    for (size_t i = 0; i < a.size(); ++i)
        out[i] = a[i] != b[i];
    return out;
}

int count(const std::vector<bool>& set) {
    return static_cast<int>(std::count(set.begin(), set.end(), true));
}

} // namespace

class InstrumentPicture : public HostTest {
  protected:
    host::Placement* gauge = nullptr;

    void show(const char* name) { gauge = &place(name); }

    // The gauge after a frame at its own size, with some bitmaps swapped for others.
    Pixels draw(const std::vector<std::pair<int32_t, host::Image>>& swapped = {}) {
        panel.frame();
        host::BitmapCache bitmaps(module);
        for (const auto& [id, image] : swapped)
            bitmaps.put(id, image);
        return drawWith(bitmaps);
    }

    // The gauge as the last frame left it, from these bitmaps.
    Pixels drawWith(host::BitmapCache& bitmaps) {
        int w = 0, h = 0;
        host::gaugeSize(bitmaps, *gauge, w, h);
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
        cairo_t* cr = cairo_create(s);
        host::drawGauge(cr, bitmaps, *gauge, 0, 0, 0, 0, {});
        cairo_destroy(cr);
        cairo_surface_flush(s);
        Pixels p(static_cast<size_t>(w) * h);
        for (int y = 0; y < h; ++y)
            std::memcpy(&p[static_cast<size_t>(y) * w],
                        cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s),
                        4 * static_cast<size_t>(w));
        cairo_surface_destroy(s);
        return p;
    }

    host::Image bitmap(int32_t id) {
        host::BitmapCache bitmaps(module);
        const host::Image* image = bitmaps.image(id);
        EXPECT_NE(image, nullptr) << "bitmap " << id;
        return image != nullptr ? *image : host::Image{};
    }
};

TEST_F(InstrumentPicture, AdiSteeringBarsParkOutOfSightWithTheFlightDirectorOff) {
    show("ADI");
    // Black is transparent on the bars (image flag 0x1): all black, they draw nothing.
    const std::vector<std::pair<int32_t, host::Image>> noBars = {{390, solid(bitmap(390), 0)},
                                                                 {400, solid(bitmap(400), 0)}};
    sim.set(tokenFdPitch, 8);
    sim.set(tokenFdBank, -20);
    sim.set(tokenFlightDirector, 1);
    EXPECT_GT(count(differing(draw(), draw(noBars))), 200) << "the bars show while in use";
    for (double pitch : {-40.0, 0.0, 40.0}) {
        sim.set(tokenFlightDirector, 0);
        sim.set(tokenPitch, pitch);
        EXPECT_EQ(count(differing(draw(), draw(noBars))), 0)
            << "a parked bar shows at pitch " << pitch;
    }
}

// The bitmap with only the pixels left (or right) of its middle column kept.
host::Image half(const host::Image& image, bool left) {
    host::Image out = image;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            if ((x < image.width / 2) != left)
                out.pixels[static_cast<size_t>(y) * image.width + x] = 0;
    return out;
}

int painted(const host::Image& image) {
    return static_cast<int>(std::count_if(image.pixels.begin(), image.pixels.end(),
                                          [](uint32_t p) { return (p & 0xFFFFFF) != 0; }));
}

TEST_F(InstrumentPicture, HsiShowsOneWholeGlideSlopePointerAtEveryCourseAndDeflection) {
    show("HSI");
    const host::Image pointers = bitmap(150);
    // Bitmaps decoded once: no pointer, the left one alone, the right one alone.
    host::BitmapCache none(module), left(module), right(module);
    none.put(150, solid(pointers, 0));
    left.put(150, half(pointers, true));
    right.put(150, half(pointers, false));
    const int whole[2] = {painted(half(pointers, true)), painted(half(pointers, false))};
    host::SimModel parked(sim); // powered: no flag over the pointers
    sim.set(tokenHeading, 0);
    sim.set(tokenGlideSlopeValid, 1);
    sim.set(tokenCourseValid, 1);
    for (double deviation : {-1.0, -0.5, 0.0, 0.5, 1.0})
        for (int course = 0; course < 360; course += 5) {
            sim.set(tokenCourse, course);
            sim.set(tokenGlideSlopeDeviation, deviation);
            panel.frame();
            const Pixels without = drawWith(none);
            int best = 0;
            double bestWhole = 0;
            for (int side : {0, 1}) {
                int shown = count(differing(drawWith(side == 0 ? left : right), without));
                if (shown > best) {
                    best = shown;
                    bestWhole = whole[side];
                }
            }
            // Turned, a pointer's edge is resampled over a few more pixels, never fewer.
            EXPECT_GE(best, 0.95 * bestWhole) << "course " << course << ", deviation " << deviation;
        }
}

TEST_F(InstrumentPicture, HsiDeviationBarIsWholeAtFullScaleAndInViewToItsDocumentedLimit) {
    show("HSI");
    const host::Image bar = bitmap(170);
    const std::vector<std::pair<int32_t, host::Image>> noBar = {{170, solid(bar, 0)}};
    host::SimModel parked(sim); // powered: the GS flag would hide part of the bar
    sim.set(tokenHeading, 0);
    sim.set(tokenCourseValid, 1);
    sim.set(tokenGlideSlopeValid, 1);
    // docs/gauges.md: the bar is whole within full scale, cut by the card beyond 1.5 and gone
    // from 1.75; the records move it rigidly and cannot hold it at a stop.
    for (double deviation : {-1.0, 1.0, -1.7, 1.7})
        for (int course = 0; course < 360; course += 15) {
            sim.set(tokenCourse, course);
            sim.set(tokenLateralDeviation, deviation);
            int shown = count(differing(draw(), draw(noBar)));
            double least = std::abs(deviation) <= 1 ? 0.95 : 0.1;
            EXPECT_GE(shown, least * painted(bar))
                << "course " << course << ", deviation " << deviation;
        }
}

TEST_F(InstrumentPicture, StandbyCardFillsItsWindowAtEveryAttitudeWithinTheStops) {
    show("Standby_Attitude");
    const host::Image card = bitmap(2340);
    auto cardShows = [&] {
        return differing(draw({{2340, solid(card, 0xFF00FF)}}),
                         draw({{2340, solid(card, 0x00FF00)}}));
    };
    const std::vector<bool> level = cardShows();
    ASSERT_GT(count(level), 10000);
    for (double pitch : {-45.0, 0.0, 45.0})
        for (double bank : {-90.0, -60.0, -30.0, 30.0, 60.0, 90.0}) {
            sim.set(tokenPitch, pitch);
            sim.set(tokenBank, bank);
            std::vector<bool> now = cardShows();
            int uncovered = 0;
            for (size_t i = 0; i < level.size(); ++i)
                uncovered += level[i] && !now[i];
            // The window's rim is resampled as it turns: a pixel or two of its edge.
            EXPECT_LE(uncovered, count(level) / 200) << "pitch " << pitch << ", bank " << bank;
        }
}
