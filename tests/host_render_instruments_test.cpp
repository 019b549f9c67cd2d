// The module's attitude and navigation pictures where what shows is the point: steering bars
// parked out of sight, a glide-slope pointer in view at every course angle, a standby card
// that always fills its window. Each compares the gauge drawn with one bitmap swapped.
#include <cairo.h>

#include <algorithm>
#include <cstring>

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

TEST_F(InstrumentPicture, HsiGlideSlopePointerStaysInViewAtEveryCourseAngle) {
    show("HSI");
    const std::vector<std::pair<int32_t, host::Image>> noPointer = {{150, solid(bitmap(150), 0)}};
    sim.set(tokenHeading, 0);
    sim.set(tokenGlideSlopeValid, 1);
    sim.set(tokenCourseValid, 1);
    for (double deviation : {-1.0, 1.0})
        for (int course = 0; course < 360; course += 15) {
            sim.set(tokenCourse, course);
            sim.set(tokenGlideSlopeDeviation, deviation);
            // One whole pointer is some 90 pixels.
            EXPECT_GE(count(differing(draw(), draw(noPointer))), 80)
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
