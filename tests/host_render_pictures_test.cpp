// Every gauge at its chosen states, by day and by night, against the reviewed reference
// pictures in tests/pictures/reference/. A changed picture fails with the actual picture and
// a difference picture (differing pixels red) written beside the test's output; once reviewed,
// the build's pictures/gauges/GAUGE.png becomes the new reference.
#include <filesystem>
#include <set>
#include <string>

#include "tests/pictures/pictures.h"
#include "tests/support.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> gaugeNames() {
    std::vector<std::string> names;
    for (const pictures::GaugePictures& g : pictures::table())
        names.push_back(g.gauge);
    return names;
}

} // namespace

TEST_F(HostTest, EveryGaugeOfTheCatalogueHasPictureStates) {
    std::set<std::string> listed;
    for (const pictures::GaugePictures& g : pictures::table()) {
        EXPECT_TRUE(listed.insert(g.gauge).second) << g.gauge << " listed twice";
        EXPECT_FALSE(g.states.empty()) << g.gauge;
        // A picture whose state is not checked can show another state than its name.
        for (const pictures::State& state : g.states)
            EXPECT_FALSE(state.shows.empty())
                << g.gauge << " \"" << state.name << "\" checks nothing";
    }
    for (GaugeHeader* g : module.catalogue())
        EXPECT_TRUE(listed.count(g->name)) << g->name << " has no pictures";
    EXPECT_EQ(listed.size(), module.catalogue().size());
}

class GaugePicture : public ::testing::TestWithParam<std::string> {};

TEST_P(GaugePicture, MatchesItsReference) {
    const pictures::GaugePictures* gauge = pictures::find(GetParam());
    ASSERT_NE(gauge, nullptr);
    std::string error;
    // Each state is checked to show what it is named for before its pixels are compared.
    cairo_surface_t* actual = pictures::render(
        [](std::string&) { return testing_support::freshModule(); }, *gauge, error);
    ASSERT_NE(actual, nullptr) << error;

    fs::path reference = fs::path(KESTOVAR_PICTURES_DIR) / (GetParam() + ".png");
#if defined(_WIN32)
    // Under wine GDI draws the text. Where its glyphs differ from fontconfig's beyond the
    // tolerance (wine takes the segment faces' light weight for the regular one, and gives
    // Liberation Sans a little less ink), the gauge has a reference of its own in wine/.
    if (fs::path own = fs::path(KESTOVAR_PICTURES_DIR) / "wine" / (GetParam() + ".png");
        fs::exists(own))
        reference = own;
#endif
    const fs::path failed = fs::absolute("pictures-failed");
    const fs::path actualFile = failed / (GetParam() + "-actual.png");
    const fs::path differenceFile = failed / (GetParam() + "-difference.png");
    cairo_surface_t* expected = cairo_image_surface_create_from_png(reference.string().c_str());
    bool loaded = cairo_surface_status(expected) == CAIRO_STATUS_SUCCESS;
    pictures::Comparison c = pictures::compare(actual, expected);
    bool passed = loaded && c.sameSize && c.differing <= c.allowed;
    if (!passed) {
        fs::create_directories(failed);
        cairo_surface_write_to_png(actual, actualFile.string().c_str());
        cairo_surface_write_to_png(c.difference, differenceFile.string().c_str());
    }
    EXPECT_TRUE(loaded) << "no reference picture " << reference << "; the picture drawn now is "
                        << actualFile;
    if (loaded) {
        EXPECT_TRUE(c.sameSize) << GetParam() << " is drawn at another size than " << reference
                                << "; actual " << actualFile;
        EXPECT_LE(c.differing, c.allowed)
            << GetParam() << ": " << c.differing << " pixels differ from " << reference
            << "; actual " << actualFile << ", difference " << differenceFile;
    }
    cairo_surface_destroy(c.difference);
    cairo_surface_destroy(expected);
    cairo_surface_destroy(actual);
}

INSTANTIATE_TEST_SUITE_P(Gauges, GaugePicture, ::testing::ValuesIn(gaugeNames()),
                         [](const auto& info) { return info.param; });
