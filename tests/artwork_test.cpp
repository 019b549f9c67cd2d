// The module's bitmaps and waves: the manifest against every gauge's definitions, the drawn
// pictures against the manifest and the host's drawing rules, and the resources inside the
// built module.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "host/core/dib.h"
#include "platform/embedded_resources.h"
#include "resources/bitmap_manifest.h"
#include "resources/wave_manifest.h"
#include "tests/support.h"

#if !defined(_WIN32)
#include <dlfcn.h>
#include <unistd.h>
#endif

namespace {

namespace fs = std::filesystem;

// Where the build keeps the generator's output, relative to the module's directory.
const fs::path artworkDir = "artwork";

std::vector<const ElementHeader*> elementsOf(const GaugeHeader& g) {
    std::vector<const ElementHeader*> out;
    std::vector<const ElementHeader*> pending;
    if (g.rootList != nullptr && g.rootList[0] != nullptr)
        pending.push_back(g.rootList[0]);
    while (!pending.empty()) {
        const ElementHeader* e = pending.back();
        pending.pop_back();
        out.push_back(e);
        if (e->children != nullptr) {
            std::vector<const ElementHeader*> children;
            for (ElementHeader** c = e->children; *c != nullptr; ++c)
                children.push_back(*c);
            pending.insert(pending.end(), children.rbegin(), children.rend());
        }
    }
    return out;
}

// The bitmap ids an element names: icon states, a moving image's window, a sprite's mask.
std::vector<int32_t> bitmapsOf(const ElementHeader& e) {
    if (e.kind == kindTextString)
        return {};
    if (e.kind == kindIcon) {
        std::vector<int32_t> ids;
        for (int32_t s = 0; s < reinterpret_cast<const Icon&>(e).states; ++s)
            ids.push_back(e.bitmapId + s);
        return ids;
    }
    if (e.kind == kindMovingImage || e.kind == kindSprite)
        return {e.bitmapId, e.bitmapId + 1};
    return {e.bitmapId};
}

std::set<int32_t> namedBy(const GaugeHeader& g) {
    std::set<int32_t> ids;
    for (const ElementHeader* e : elementsOf(g))
        for (int32_t id : bitmapsOf(*e))
            ids.insert(id);
    return ids;
}

host::Image bitmap(host::Module& module, int32_t id) {
    host::Image image;
    EXPECT_TRUE(host::decodeDib(module.resource("BITMAP", id), image)) << "bitmap " << id;
    return image;
}

std::vector<uint8_t> readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

double luminance(uint32_t rgb) {
    return (0.3 * (rgb >> 16 & 0xFF) + 0.59 * (rgb >> 8 & 0xFF) + 0.11 * (rgb & 0xFF)) / 255.0;
}

const double pi = 3.14159265358979323846;

} // namespace

class ArtworkTest : public HostTest {};

TEST_F(ArtworkTest, ManifestIsSortedAndUnique) {
    std::set<std::string> gauges;
    for (GaugeHeader* g : module.catalogue())
        gauges.insert(g->name);
    for (size_t i = 0; i < bitmapCount; ++i) {
        const BitmapEntry& e = bitmapManifest[i];
        if (i > 0) {
            EXPECT_LT(bitmapManifest[i - 1].id, e.id);
        }
        EXPECT_GT(e.width, 0);
        EXPECT_GT(e.height, 0);
        EXPECT_TRUE(gauges.count(e.owner)) << e.id << " owned by " << e.owner;
    }
}

// Every bitmap a definition names is in the manifest; where it stands at a fixed place (static
// images, icons, sliders at rest, moving-image windows, sprite masks) it lies inside its
// gauge's face, which catches a manifest size that disagrees with the definitions.
TEST_F(ArtworkTest, EveryBitmapAGaugeNamesIsInTheManifest) {
    for (GaugeHeader* g : module.catalogue()) {
        std::vector<const ElementHeader*> elements = elementsOf(*g);
        ASSERT_FALSE(elements.empty()) << g->name;
        const BitmapEntry* face = findBitmap(elements[0]->bitmapId);
        ASSERT_NE(face, nullptr) << g->name << " face " << elements[0]->bitmapId;
        for (const ElementHeader* e : elements) {
            for (int32_t id : bitmapsOf(*e))
                EXPECT_NE(findBitmap(id), nullptr) << g->name << " names bitmap " << id;
            if (e->kind == kindNeedle || e->kind == kindTextString)
                continue;
            const BitmapEntry* placed =
                findBitmap(e->bitmapId + (e->kind == kindMovingImage || e->kind == kindSprite));
            if (placed == nullptr)
                continue;
            EXPECT_LE(e->x + placed->width, face->width) << g->name << " bitmap " << placed->id;
            EXPECT_LE(e->y + placed->height, face->height) << g->name << " bitmap " << placed->id;
        }
    }
}

// The manifest holds nothing else: the gauges together name every bitmap in it, and each
// gauge names every bitmap the manifest gives it.
TEST_F(ArtworkTest, ManifestHoldsOnlyWhatTheGaugesName) {
    std::set<int32_t> named;
    for (GaugeHeader* g : module.catalogue()) {
        std::set<int32_t> own = namedBy(*g);
        named.insert(own.begin(), own.end());
    }
    for (const BitmapEntry& e : bitmapManifest)
        EXPECT_TRUE(named.count(e.id)) << "no gauge names bitmap " << e.id;
    EXPECT_EQ(named.size(), bitmapCount);
    for (GaugeHeader* g : module.catalogue()) {
        std::set<int32_t> own = namedBy(*g);
        for (const BitmapEntry& e : bitmapManifest)
            if (std::strcmp(e.owner, g->name) == 0) {
                EXPECT_TRUE(own.count(e.id)) << g->name << " does not name bitmap " << e.id;
            }
    }
}

TEST_F(ArtworkTest, EveryBitmapHasItsManifestSize) {
    for (const BitmapEntry& e : bitmapManifest) {
        host::Image image = bitmap(module, e.id);
        EXPECT_EQ(image.width, e.width) << "bitmap " << e.id;
        EXPECT_EQ(image.height, e.height) << "bitmap " << e.id;
    }
}

// Masks and windows show their image somewhere; covers keep a transparent centre.
TEST_F(ArtworkTest, MasksShowAndCoversLetThroughTheirCentre) {
    for (const BitmapEntry& e : bitmapManifest) {
        host::Image image = bitmap(module, e.id);
        if (image.pixels.empty())
            continue;
        uint32_t centre = image.at(e.width / 2, e.height / 2);
        if (e.role == BitmapRole::mask || e.role == BitmapRole::window) {
            EXPECT_NE(std::count(image.pixels.begin(), image.pixels.end(), 0u),
                      static_cast<ptrdiff_t>(image.pixels.size()))
                << "mask " << e.id << " hides everything";
        }
        if (e.role == BitmapRole::cover) {
            EXPECT_EQ(centre, 0u) << "cover " << e.id << " hides the dial";
        }
        if (e.role == BitmapRole::face) {
            EXPECT_NE(centre, 0u) << "face " << e.id << " is transparent at its centre";
        }
    }
}

// A needle turned to a value's table angle points at the figure for that value: the needle
// runs from its pivot along +x to its tip, and the face carries a mark along that ray where
// the tip ends.
struct ArtworkNeedleCase {
    const char* gauge;
    int32_t needleBitmap;
};

class NeedleArtworkTest : public ArtworkTest,
                          public ::testing::WithParamInterface<ArtworkNeedleCase> {};

TEST_P(NeedleArtworkTest, NeedleTipMeetsAMarkOnTheFace) {
    const ArtworkNeedleCase& c = GetParam();
    GaugeHeader* g = module.find(c.gauge);
    ASSERT_NE(g, nullptr);
    std::vector<const ElementHeader*> elements = elementsOf(*g);
    const Needle* n = nullptr;
    for (const ElementHeader* e : elements)
        if (e->kind == kindNeedle && e->bitmapId == c.needleBitmap)
            n = reinterpret_cast<const Needle*>(e);
    ASSERT_TRUE(n != nullptr && n->table != nullptr)
        << c.gauge << " has no needle " << c.needleBitmap << " with a table";

    host::Image face = bitmap(module, elements[0]->bitmapId);
    host::Image art = bitmap(module, c.needleBitmap);
    ASSERT_FALSE(face.pixels.empty());
    ASSERT_FALSE(art.pixels.empty());

    // The needle's line: the pivot's row, from the pivot outward.
    const int px = n->h.pivotX, py = n->h.pivotY;
    ASSERT_GE(py, 0);
    ASSERT_LT(py, art.height);
    int tip = 0;
    for (int x = std::max(px, 0); x < art.width; ++x)
        if (art.at(x, py) != 0)
            tip = x - px;
    ASSERT_GT(tip, 20) << "needle " << c.needleBitmap << " has no shaft along +x";
    for (int t = tip / 3; t < tip - 2; ++t)
        EXPECT_NE(art.at(px + t, py), 0u) << "needle " << c.needleBitmap << " broken at " << t;

    double previous = 0;
    for (int32_t i = 0; i < n->tableRows; ++i) {
        const NonlinearityRow& row = n->table[i];
        double a = host::bearing(n->h.x, n->h.y, row.x, row.y);
        if (i > 0 && std::fabs(a - previous) < 1e-9 && row.x == n->table[i - 1].x &&
            row.y == n->table[i - 1].y)
            continue;
        previous = a;
        bool marked = false;
        for (double r = tip - 14; r <= tip + 6 && !marked; r += 0.5)
            for (double side = -1.5; side <= 1.5 && !marked; side += 0.5) {
                double rad = a * pi / 180.0;
                int x = static_cast<int>(
                    std::lround(n->h.x + r * std::sin(rad) + side * std::cos(rad)));
                int y = static_cast<int>(
                    std::lround(n->h.y - r * std::cos(rad) + side * std::sin(rad)));
                if (x >= 0 && y >= 0 && x < face.width && y < face.height)
                    marked = luminance(face.at(x, y)) > 0.6;
            }
        EXPECT_TRUE(marked) << c.gauge << ": no mark for " << row.value << " at bearing " << a;
    }

    // The covers drawn over the dial leave its marks in sight.
    for (const ElementHeader* e : elements) {
        const BitmapEntry* entry = findBitmap(e->bitmapId);
        if (e->kind != kindStaticImage || entry == nullptr || entry->role != BitmapRole::cover)
            continue;
        host::Image cover = bitmap(module, e->bitmapId);
        for (int32_t i = 0; i < n->tableRows; ++i) {
            EXPECT_EQ(cover.at(n->table[i].x, n->table[i].y), 0u)
                << "cover " << e->bitmapId << " hides the mark for " << n->table[i].value;
        }
    }
}

// A lamp's lit picture is plainly brighter than its dark one.
TEST_F(ArtworkTest, LitLampsOutshineTheirDarkPictures) {
    auto brightness = [](const host::Image& image) {
        double sum = 0;
        for (uint32_t p : image.pixels)
            sum += luminance(p);
        return image.pixels.empty() ? 0.0 : sum / image.pixels.size();
    };
    const std::pair<int32_t, int32_t> lamps[] = {{80, 90},     {280, 290},   {1450, 1460},
                                                 {2290, 2291}, {4040, 4050}, {4060, 4070},
                                                 {4080, 4090}, {4130, 4140}};
    for (auto [dark, lit] : lamps) {
        ASSERT_EQ(findBitmap(dark)->role, BitmapRole::lampUnlit) << dark;
        ASSERT_EQ(findBitmap(lit)->role, BitmapRole::lampLit) << lit;
        EXPECT_GT(brightness(bitmap(module, lit)), brightness(bitmap(module, dark)) + 0.08)
            << "lamp " << lit << " against " << dark;
    }
}

// Every dial needle turned by a table, one case each (the fuel quantity gauges share their
// artwork).
const ArtworkNeedleCase tableNeedles[] = {
    {"Airspeed", 420},          {"Turb_Temp", 450},           {"Altimeter", 1010},
    {"Vertical_Speed", 1140},   {"LP_Turbine_RPM", 1170},     {"LP_Turbine_RPM", 1180},
    {"Turn_Coordinator", 1270}, {"Flaps_Position", 1480},     {"Accelerometer", 2120},
    {"Accelerometer", 2130},    {"Fuel_Flow", 2160},          {"HP_Turbine_RPM", 2210},
    {"HP_Turbine_RPM", 2220},   {"Radio_Altimeter", 2270},    {"Torque", 2410},
    {"Torque", 2420},           {"Machmeter", 2460},          {"Oil_Press_Temp", 3010},
    {"Oil_Press_Temp", 3020},   {"Fuel_Qty_Left_Main", 3050}, {"Synchroscope", 3480},
};

INSTANTIATE_TEST_SUITE_P(Dials, NeedleArtworkTest, ::testing::ValuesIn(tableNeedles),
                         [](const auto& info) {
                             return std::string(info.param.gauge) + "_" +
                                    std::to_string(info.param.needleBitmap);
                         });

// The list above misses no needle that a table turns, but for the pointers that read against
// something else than marks on the face.
TEST_F(ArtworkTest, EveryTableNeedleIsChecked) {
    std::set<int32_t> checked = {
        350,  // the ADI's bank pointer: a triangle on the ring's scale
        1220, // the RMI's VOR and ADF pointers read against the turning card
        1230,
        2280, // the radio altimeter's decision-height bug, on the rim
    };
    for (const ArtworkNeedleCase& c : tableNeedles)
        checked.insert(c.needleBitmap);
    for (GaugeHeader* g : module.catalogue())
        for (const ElementHeader* e : elementsOf(*g)) {
            const BitmapEntry* entry = findBitmap(e->bitmapId);
            if (e->kind != kindNeedle || entry == nullptr || entry->role != BitmapRole::needle ||
                reinterpret_cast<const Needle*>(e)->table == nullptr)
                continue;
            EXPECT_TRUE(checked.count(e->bitmapId)) << g->name << " needle " << e->bitmapId;
        }
}

// A drum's window at value n shows the generator's own picture of cell n, on every strip.
TEST_F(ArtworkTest, DrumWindowShowsTheCellForTheValue) {
    std::map<int32_t, int> checked; // cells compared, by strip
    for (GaugeHeader* g : module.catalogue())
        for (const ElementHeader* e : elementsOf(*g)) {
            if (e->kind != kindMovingImage)
                continue;
            const auto& m = *reinterpret_cast<const MovingImage*>(e);
            host::Image strip = bitmap(module, e->bitmapId);
            host::Image window = bitmap(module, e->bitmapId + 1);
            ASSERT_FALSE(strip.pixels.empty());
            ASSERT_FALSE(window.pixels.empty());
            const bool horizontal = strip.width > window.width;
            // Drums whose x range carries the drum's step show cell n at n steps.
            const double step = !horizontal && m.xMin >= 1 ? m.xMin : 1;
            const double a = horizontal ? m.xMin : m.yMin, b = horizontal ? m.xMax : m.yMax;
            const int span = horizontal ? strip.width - window.width : strip.height - window.height;
            // The generator's cells: 0 to 10 on drums, every 36 degrees on the compass strip.
            for (int n = 0; n <= (horizontal ? 360 : 10); n += horizontal ? 36 : 1) {
                fs::path cellPath =
                    artworkDir / "cells" /
                    (std::to_string(e->bitmapId) + "_" + std::to_string(n) + ".bmp");
                if (!fs::exists(cellPath))
                    continue;
                host::Image cell;
                ASSERT_TRUE(host::decodeBmpFile(readFile(cellPath), cell)) << cellPath;
                double shift = a == b ? 0 : (n * step - a) / (b - a) * span;
                int s = static_cast<int>(std::lround(shift));
                ASSERT_GE(s, 0) << g->name << " strip " << e->bitmapId << " at " << n;
                ASSERT_LE(s, span) << g->name << " strip " << e->bitmapId << " at " << n;
                int differing = 0;
                for (int y = 0; y < window.height; ++y)
                    for (int x = 0; x < window.width; ++x)
                        differing += strip.at(horizontal ? x + s : x, horizontal ? y : y + s) !=
                                     cell.at(x, y);
                EXPECT_EQ(differing, 0) << g->name << " strip " << e->bitmapId << " at " << n;
                ++checked[e->bitmapId];
            }
            // The fewest cells a strip has is two: NAV's MHz tens, 0 and 1.
            EXPECT_GE(checked[e->bitmapId], 2) << g->name << " strip " << e->bitmapId;
        }
    EXPECT_EQ(checked.size(), 14u) << "the drums' and the compass's strips";
}

#if defined(_WIN32)
namespace {

// Counts the names under each resource type of a PE file, by its resource directory.
std::map<std::string, int> peResourceCounts(const std::vector<uint8_t>& f) {
    auto u16 = [&](size_t at) { return static_cast<uint32_t>(f.at(at) | f.at(at + 1) << 8); };
    auto u32 = [&](size_t at) { return u16(at) | u16(at + 2) << 16; };
    std::map<std::string, int> counts;
    size_t pe = u32(0x3C);
    if (u32(pe) != 0x4550)
        return counts;
    size_t coff = pe + 4, sections = u16(coff + 2), optional = coff + 20;
    size_t optionalSize = u16(coff + 16);
    uint32_t resourceRva = u32(optional + 112);
    size_t table = optional + optionalSize, base = 0;
    for (size_t i = 0; i < sections; ++i) {
        size_t s = table + 40 * i;
        uint32_t va = u32(s + 12), size = u32(s + 16), raw = u32(s + 20);
        if (resourceRva >= va && resourceRva < va + size)
            base = raw + (resourceRva - va);
    }
    if (base == 0)
        return counts;
    size_t types = u16(base + 12) + u16(base + 14);
    for (size_t i = 0; i < types; ++i) {
        size_t entry = base + 16 + 8 * i;
        uint32_t name = u32(entry), target = u32(entry + 4);
        std::string type;
        if (name & 0x80000000) {
            size_t s = base + (name & 0x7FFFFFFF);
            for (uint32_t k = 0; k < u16(s); ++k)
                type += static_cast<char>(u16(s + 2 + 2 * k));
        } else {
            type = name == 2 ? "BITMAP" : "#" + std::to_string(name);
        }
        if (target & 0x80000000) {
            size_t dir = base + (target & 0x7FFFFFFF);
            counts[type] = static_cast<int>(u16(dir + 12) + u16(dir + 14));
        }
    }
    return counts;
}

} // namespace

TEST_F(ArtworkTest, ModuleCarriesEveryBitmapAndWave) {
    std::map<std::string, int> counts = peResourceCounts(readFile(KESTOVAR_MODULE_NAME));
    EXPECT_EQ(counts["BITMAP"], static_cast<int>(bitmapCount));
    for (const BitmapEntry& e : bitmapManifest)
        EXPECT_FALSE(module.resource("BITMAP", e.id).empty()) << "bitmap " << e.id;
    EXPECT_EQ(counts["WAVE"], static_cast<int>(waveCount));
}

#else

TEST_F(ArtworkTest, ModuleCarriesEveryBitmapAndWave) {
    const auto* table =
        static_cast<const EmbeddedResource*>(dlsym(module.handle(), embeddedResourcesSymbol));
    ASSERT_NE(table, nullptr);
    std::set<int32_t> bitmaps, waves;
    for (; table->type != nullptr; ++table) {
        std::string type = table->type;
        ASSERT_TRUE(type == "BITMAP" || type == "WAVE") << type;
        auto& ids = type == "BITMAP" ? bitmaps : waves;
        EXPECT_TRUE(ids.insert(table->id).second) << type << " " << table->id << " twice";
        if (type == "BITMAP") {
            EXPECT_NE(findBitmap(table->id), nullptr) << "bitmap " << table->id;
        } else {
            EXPECT_NE(findWave(table->id), nullptr) << "wave " << table->id;
        }
    }
    EXPECT_EQ(bitmaps.size(), bitmapCount);
    EXPECT_EQ(waves.size(), waveCount);
}

// Two generations give the same bytes: the build is reproducible.
TEST_F(ArtworkTest, GenerationIsReproducible) {
    fs::path again = fs::temp_directory_path() / ("kestovar_artwork_" + std::to_string(getpid()));
    std::string command =
        std::string("\"") + KESTOVAR_ARTWORK_TOOL + "\" \"" + again.string() + "\" > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    int compared = 0;
    for (const char* sub : {"bitmaps", "cells"})
        for (const auto& f : fs::directory_iterator(artworkDir / sub)) {
            EXPECT_EQ(readFile(f.path()), readFile(again / sub / f.path().filename())) << f.path();
            ++compared;
        }
    EXPECT_EQ(readFile(artworkDir / "contact_sheet.png"), readFile(again / "contact_sheet.png"));
    EXPECT_GE(compared, static_cast<int>(bitmapCount));
    fs::remove_all(again);
}

#endif
