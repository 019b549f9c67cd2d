// Values no instrument shows (not a number, infinite, 1e308) in every token a gauge's elements
// name: the picture is still drawn, and an element whose transform the values break is left out
// of it and told once, instead of putting Cairo into its error state.
#include <cmath>
#include <limits>
#include <string>

#include "host/render/render.h"
#include "model/tokens.h"
#include "tests/support.h"

namespace {

constexpr double infinity = std::numeric_limits<double>::infinity();
const double hostileValues[] = {std::nan(""), infinity, -infinity, 1e308, -1e308};

// Draws the placement; false if Cairo fell into its error state on the way.
bool drawsCleanly(host::BitmapCache& bitmaps, const host::Placement& placement) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 64, 64);
    cairo_t* cr = cairo_create(surface);
    host::drawGauge(cr, bitmaps, placement, 0, 0, 64, 64, host::RenderOptions{});
    bool clean = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return clean;
}

} // namespace

TEST_F(HostTest, HostileValuesNeverPutThePictureIntoCairosErrorState) {
    host::BitmapCache bitmaps{module};
    for (GaugeHeader* gauge : module.catalogue()) {
        host::Placement& p = place(gauge->name);
        for (double value : hostileValues) {
            for (ElementHeader* e : p.elements())
                for (int32_t token : host::elementTokens(*e))
                    sim.set(token, value);
            panel.frame();
            EXPECT_TRUE(drawsCleanly(bitmaps, p)) << gauge->name << " at " << value;
        }
        panel.killAll();
        panel.placements().clear();
    }
}

TEST_F(HostTest, AnElementWithATransformNoPictureShowsIsLeftOutAndToldOnce) {
    host::BitmapCache bitmaps{module};
    host::Placement& hsi = place("HSI");
    sim.set(tokenNavSource, -1e308);
    for (int frame = 0; frame < 3; ++frame) {
        panel.frame();
        EXPECT_TRUE(drawsCleanly(bitmaps, hsi));
    }
    ASSERT_FALSE(bitmaps.leftOut().empty());
    // The glide-slope bar, which the source moves.
    EXPECT_EQ(bitmaps.leftOut()[0],
              "HSI element " + std::to_string(indexOf(hsi, bitmapHsiGlideSlopeBar)) +
                  " (Sprite) left out of the picture: its shift is not a number of pixels or "
                  "more than 1e6 of them");
    for (size_t i = 1; i < bitmaps.leftOut().size(); ++i)
        EXPECT_NE(bitmaps.leftOut()[i], bitmaps.leftOut()[0]) << "told once";

    // With a value a picture can show the element is drawn again.
    host::BitmapCache fresh{module};
    sim.set(tokenNavSource, 2);
    panel.frame();
    EXPECT_TRUE(drawsCleanly(fresh, hsi));
    EXPECT_TRUE(fresh.leftOut().empty()) << fresh.leftOut()[0];
}
