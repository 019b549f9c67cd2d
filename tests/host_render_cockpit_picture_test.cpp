// The kept cockpit picture draws again only what changed, and is then the picture a whole
// drawing gives, pixel for pixel, over the sample flight and at the fly window's scales.
#include <climits>
#include <cmath>
#include <cstring>

#include "host/core/frame_rate.h"
#include "host/render/cockpit_picture.h"
#include "tests/shipped_panel.h"

namespace {

// The pixels of two pictures of one size that differ.
long differing(cairo_surface_t* a, cairo_surface_t* b) {
    int w = cairo_image_surface_get_width(a), h = cairo_image_surface_get_height(a);
    int stride = cairo_image_surface_get_stride(a);
    long n = 0;
    for (int y = 0; y < h; ++y) {
        const auto* pa =
            reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(a) + y * stride);
        const auto* pb =
            reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(b) + y * stride);
        for (int x = 0; x < w; ++x)
            n += (pa[x] & 0xFFFFFF) != (pb[x] & 0xFFFFFF);
    }
    return n;
}

struct ViewCase {
    const char* name;
    host::PictureView view;
    int width, height;
};

// The kept picture is compared with a whole drawing every 97th frame. Where they are equal a
// kept picture made anew there, whose first picture is a whole drawing, is the same picture
// with the same gauge states: so the flight is checked in parts, each its own test (and
// process) that flies the flight but draws only from one comparison to the next of its own,
// and ctest runs the parts side by side. Every frame is drawn from the kept picture it would
// have had over the whole flight, and every comparison is made.
constexpr long comparedEvery = 97;

struct PartCase {
    ViewCase view;
    int part, parts;
};

void PrintTo(const PartCase& c, std::ostream* os) {
    *os << c.view.name << " part " << c.part + 1 << " of " << c.parts;
}

class CockpitPictureTest : public testing::TestWithParam<PartCase> {};

TEST_P(CockpitPictureTest, DrawsWhatChangedAndEqualsAWholeDrawing) {
    host::Scenario scenario;
    ASSERT_TRUE(testing_support::sampleFlight(scenario));
    auto cockpit = testing_support::shippedCockpit();
    ASSERT_NE(cockpit, nullptr);
    host::BitmapCache bitmaps(testing_support::module());
    std::string error;
    const PartCase& p = GetParam();
    const ViewCase& c = p.view;
    host::PlayOptions options;
    // The part's first and last frame: comparison frames but for the flight's ends.
    const long comparisons = std::lround(scenario.end * options.frameRate) / comparedEvery;
    const long first = p.part == 0 ? 1 : comparisons * p.part / p.parts * comparedEvery;
    const long last =
        p.part + 1 == p.parts ? LONG_MAX : comparisons * (p.part + 1) / p.parts * comparedEvery;
    ASSERT_LT(first, last);

    host::CockpitPicture kept(bitmaps);
    long frame = 0, frames = 0, partial = 0, unchanged = 0, compared = 0;
    options.afterFrame = [&](double time) {
        if (++frame < first)
            return;
        host::CockpitLayout layout = host::layoutCockpit(*cockpit, host::Windows::every);
        host::RenderOptions render;
        render.night = time > 60 && time < 120; // night falls for a while: all drawn anew twice
        const auto& drawn = kept.update(layout, c.view, c.width, c.height, render);
        if (frame == first && p.part > 0)
            return; // the whole drawing the previous part ended with
        ++frames;
        if (drawn.empty())
            ++unchanged;
        else if (drawn.front().width * drawn.front().height < c.width * c.height)
            ++partial;
        if (frame % comparedEvery != 0)
            return;
        host::CockpitPicture whole(bitmaps);
        whole.update(layout, c.view, c.width, c.height, render);
        ++compared;
        EXPECT_EQ(differing(kept.surface(), whole.surface()), 0)
            << c.name << ": the kept picture differs from a whole drawing at " << time << " s";
    };
    options.stop = [&] { return frame >= last; };
    ASSERT_TRUE(host::playScenario(*cockpit, scenario, options, error)) << error;
    if (last != LONG_MAX) {
        EXPECT_EQ(frame, last);
    }
    EXPECT_EQ(compared, (std::min(frame, last) / comparedEvery) - (first - 1) / comparedEvery -
                            (p.part > 0 ? 1 : 0));
    // Most frames draw a few gauges again, some none at all: the parked aircraft's at the start.
    EXPECT_GT(partial, frames / 2);
    if (p.part == 0) {
        EXPECT_GT(unchanged, 0);
    }
}

// Whole layout pixels; twice that; the fly window's fitted, fractional scale with the panel
// off the corner and only one window's area shown. The larger pictures in more parts.
std::vector<PartCase> parts() {
    const std::pair<ViewCase, int> views[] = {
        {{"scale1", {1, 0, 0}, 1700, 900}, 3},
        {{"scale2", {2, 0, 0}, 3400, 1800}, 5},
        {{"fitted", {0.8237, 13.4, 7.7, 0, 0, 0, 0}, 1420, 760}, 2},
        {{"zoomed", {1.37, -20.5, -3.25, 16, 16, 700, 520}, 1000, 740}, 1},
    };
    std::vector<PartCase> all;
    for (const auto& [view, count] : views)
        for (int part = 0; part < count; ++part)
            all.push_back({view, part, count});
    return all;
}

INSTANTIATE_TEST_SUITE_P(Views, CockpitPictureTest, testing::ValuesIn(parts()),
                         [](const testing::TestParamInfo<PartCase>& info) {
                             return std::string(info.param.view.name) + "_part" +
                                    std::to_string(info.param.part + 1) + "of" +
                                    std::to_string(info.param.parts);
                         });

// At scale 1 the kept picture is the snapshot's: the same drawing on the same background.
TEST(CockpitPicture, AtScaleOneIsTheSnapshotPicture) {
    auto cockpit = testing_support::shippedCockpit();
    ASSERT_NE(cockpit, nullptr);
    cockpit->start();
    cockpit->frame(host::frameSeconds);
    host::BitmapCache bitmaps(testing_support::module());
    host::CockpitLayout layout = host::layoutCockpit(*cockpit);
    cairo_surface_t* snapshot =
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, layout.width, layout.height);
    cairo_t* cr = cairo_create(snapshot);
    host::drawCockpit(cr, bitmaps, layout, {});
    cairo_destroy(cr);
    cairo_surface_flush(snapshot);
    host::CockpitPicture kept(bitmaps);
    kept.update(layout, {}, layout.width, layout.height, {});
    EXPECT_EQ(differing(kept.surface(), snapshot), 0);
    // Nothing moved: nothing is drawn again.
    EXPECT_TRUE(kept.update(layout, {}, layout.width, layout.height, {}).empty());
    cairo_surface_destroy(snapshot);
    cockpit->stop();
}

} // namespace
