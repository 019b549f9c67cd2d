// The kept cockpit picture draws again only what changed, and is then the picture a whole
// drawing gives, pixel for pixel, over the sample flight and at the fly window's scales.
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

void PrintTo(const ViewCase& c, std::ostream* os) {
    *os << c.name;
}

class CockpitPictureTest : public testing::TestWithParam<ViewCase> {};

TEST_P(CockpitPictureTest, DrawsWhatChangedAndEqualsAWholeDrawing) {
    host::Scenario scenario;
    ASSERT_TRUE(testing_support::sampleFlight(scenario));
    auto cockpit = testing_support::shippedCockpit();
    ASSERT_NE(cockpit, nullptr);
    host::BitmapCache bitmaps(testing_support::module());
    std::string error;
    const ViewCase& c = GetParam();

    host::CockpitPicture kept(bitmaps);
    long frames = 0, partial = 0, unchanged = 0, compared = 0;
    host::PlayOptions options;
    options.afterFrame = [&](double time) {
        host::CockpitLayout layout = host::layoutCockpit(*cockpit, host::Windows::every);
        host::RenderOptions render;
        render.night = time > 60 && time < 120; // night falls for a while: all drawn anew twice
        const auto& drawn = kept.update(layout, c.view, c.width, c.height, render);
        ++frames;
        if (drawn.empty())
            ++unchanged;
        else if (drawn.front().width * drawn.front().height < c.width * c.height)
            ++partial;
        if (frames % 97 != 0)
            return;
        host::CockpitPicture whole(bitmaps);
        whole.update(layout, c.view, c.width, c.height, render);
        ++compared;
        EXPECT_EQ(differing(kept.surface(), whole.surface()), 0)
            << c.name << ": the kept picture differs from a whole drawing at " << time << " s";
    };
    ASSERT_TRUE(host::playScenario(*cockpit, scenario, options, error)) << error;
    EXPECT_GT(compared, 10);
    // Most frames draw a few gauges again, some none at all.
    EXPECT_GT(partial, frames / 2);
    EXPECT_GT(unchanged, 0);
}

// Whole layout pixels; twice that; the fly window's fitted, fractional scale with the panel
// off the corner and only one window's area shown.
INSTANTIATE_TEST_SUITE_P(
    Views, CockpitPictureTest,
    testing::Values(ViewCase{"scale1", {1, 0, 0}, 1700, 900},
                    ViewCase{"scale2", {2, 0, 0}, 3400, 1800},
                    ViewCase{"fitted", {0.8237, 13.4, 7.7, 0, 0, 0, 0}, 1420, 760},
                    ViewCase{"zoomed", {1.37, -20.5, -3.25, 16, 16, 700, 520}, 1000, 740}),
    [](const testing::TestParamInfo<ViewCase>& info) { return std::string(info.param.name); });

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
