/*
 * Plays a gauge through its chosen states, draws them into one strip and compares such a strip
 * with a reference. For each state, render loads a module, sets the variables, installs the panel,
 * clicks and flies the model, then calls settle and checkState, and draws the state's column only
 * if both are satisfied. The first error ends the run and gives null in place of a partial strip.
 * Outside Windows, loadCopy can supply the modules, so that their globals start afresh. The
 * surfaces that render and compare create are the caller's to destroy.
 */
#include "tests/pictures/pictures.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>

#if !defined(_WIN32)
#include <dlfcn.h>
#include <unistd.h>
#endif

#include "host/core/frame_rate.h"
#include "host/core/sim_model.h"
#include "host/render/bitmap.h"
#include "host/render/render.h"

namespace pictures {

// The pointer leads into the table itself, so the caller does not own it; an unknown name gives
// null.
const GaugePictures* find(const std::string& gauge) {
    for (const GaugePictures& g : table())
        if (gauge == g.gauge)
            return &g;
    return nullptr;
}

namespace {

// Numbers may differ by one part in 1e9, with a floor of 1e-9 for values below 1: at 1000 the
// limit is 1e-6. A needle that eases towards its value counts as still once its steps are that
// small. Text, hidden and lit must match exactly.
bool sameView(const host::ElementView& a, const host::ElementView& b) {
    auto near = [](double x, double y) {
        return std::fabs(x - y) <= 1e-9 * std::max(1.0, std::fabs(x));
    };
    return near(a.value, b.value) && near(a.angle, b.angle) && near(a.values[0], b.values[0]) &&
           near(a.values[1], b.values[1]) && near(a.values[2], b.values[2]) && a.text == b.text &&
           a.hidden == b.hidden && a.lit == b.lit;
}

// A stream prints 152.4 as it stands, where std::to_string would give 152.400000.
std::string number(double v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

} // namespace

int settle(host::Panel& panel, const host::Placement& placement) {
    for (int n = 1; n <= settleFrames; ++n) {
        // Held by value, so that the frame run next cannot change what it is compared with.
        std::vector<host::ElementView> before = placement.views();
        panel.frame();
        if (std::equal(before.begin(), before.end(), placement.views().begin(),
                       placement.views().end(), sameView))
            return n;
    }
    return settleFrames;
}

std::string checkState(const State& state, const host::Placement& placement) {
    for (const Shows& s : state.shows) {
        std::optional<size_t> element = findRole(placement, s.role);
        if (!element)
            return "no " + describe(s.role);
        const host::ElementView& v = placement.view(*element);
        std::string where = describe(s.role) + " ";
        if (s.text != nullptr) {
            if (v.text != s.text)
                return where + "shows \"" + v.text + "\", not \"" + s.text + "\"";
            continue;
        }
        // Only these three kinds are read along an axis; for the others s.axis is ignored and the
        // single value counts.
        bool axes = v.kind == kindSlider || v.kind == kindMovingImage || v.kind == kindSprite;
        double shown = axes ? v.values[s.axis] : v.value;
        // The limit is a thousandth of the expected value, but at least 0.001: 152.4 passes within
        // 0.1524, and 0 within 0.001.
        if (std::fabs(shown - s.value) > 1e-3 * std::max(1.0, std::fabs(s.value)))
            return where + "shows " + number(shown) + ", not " + number(s.value);
    }
    return {};
}

// The error must be empty on entry: the loop runs only while it is, and a text left in it gives
// null without drawing anything.
cairo_surface_t* render(const ModuleLoader& load, const GaugePictures& gauge, std::string& error,
                        const Inspector& inspect) {
    cairo_surface_t* strip = nullptr;
    int width = 0, height = 0;
    for (size_t i = 0; i < gauge.states.size() && error.empty(); ++i) {
        const State& state = gauge.states[i];
        // Declared ahead of the bitmaps, the sim and the panel, so it is destroyed after them and
        // the module stays loaded while they go.
        std::unique_ptr<host::Module> module = load(error);
        if (module == nullptr)
            break;
        host::BitmapCache bitmaps(*module);
        host::Sim sim;
        host::SimModel model(sim);
        host::KeyEventListener answers(
            sim, [&model](host::Sim&, const host::KeyEvent& e) { model.apply(e); });
        // Set before the gauge is placed and installed, so the install already finds the state's
        // variables.
        for (auto [token, value] : state.set)
            sim.set(token, value);
        host::Panel panel(*module, sim);
        host::Placement* helper = nullptr;
        host::Placement* placement = nullptr;
        try {
            if (state.helper != nullptr)
                helper = &panel.place(state.helper);
            placement = &panel.place(gauge.gauge, state.parameters);
        } catch (const std::exception& e) {
            error = e.what();
            break;
        }
        panel.installAll();
        panel.frame();
        if (helper != nullptr) {
            helper->click(state.helperClick.x, state.helperClick.y);
            panel.frame();
        }
        for (Point p : state.clicks) {
            placement->click(p.x, p.y);
            panel.frame();
        }
        for (double t = 0; t < state.seconds; t += host::frameSeconds) {
            model.advance(host::frameSeconds);
            panel.frame();
        }
        const std::string named = std::string(gauge.gauge) + " \"" + state.name + "\": ";
        // A state that does not settle runs no further frame here; the 1 only has to differ from
        // settleFrames, which is read as a failure below.
        const int frames = state.settles ? settle(panel, *placement) : 1;
        if (inspect)
            inspect(state, *placement);
        if (frames == settleFrames)
            error = named + "still moving after " + std::to_string(settleFrames) + " frames";
        else if (std::string wrong = checkState(state, *placement); !wrong.empty())
            error = named + wrong;
        // The size is known only once a gauge is placed, so the first state creates the strip for
        // all of them: three states of 100 x 80 need 300 x 160, the lower half for night.
        if (error.empty() && strip == nullptr) {
            host::gaugeSize(bitmaps, *placement, width, height);
            if (width == 0 || height == 0)
                error = std::string(gauge.gauge) + " has no background bitmap";
            else
                strip = cairo_image_surface_create(
                    CAIRO_FORMAT_ARGB32, width * static_cast<int>(gauge.states.size()), 2 * height);
        }
        if (error.empty()) {
            cairo_t* cr = cairo_create(strip);
            for (bool night : {false, true}) {
                host::RenderOptions options;
                options.night = night;
                host::drawGauge(cr, bitmaps, *placement, static_cast<double>(i) * width,
                                night ? height : 0, 0, 0, options);
            }
            cairo_destroy(cr);
        }
        // Asked after the drawing, so that bitmaps looked up while drawing count too. The cache is
        // new for each state, and only the first missing id is named.
        if (error.empty() && !bitmaps.missing().empty())
            error = std::string(gauge.gauge) + " misses bitmap " +
                    std::to_string(bitmaps.missing().front());
        // A failed check does not leave the loop early, so the gauges are killed in that case too,
        // while their module is still loaded.
        panel.killAll();
    }
    if (!error.empty()) {
        if (strip != nullptr)
            cairo_surface_destroy(strip);
        return nullptr;
    }
    cairo_surface_flush(strip);
    return strip;
}

// Gives the counts and leaves the verdict to the caller. The difference picture has the size of
// the actual one; if the reference has another size, every pixel counts as differing and turns
// red.
Comparison compare(cairo_surface_t* actual, cairo_surface_t* reference) {
    Comparison c;
    int w = cairo_image_surface_get_width(actual), h = cairo_image_surface_get_height(actual);
    c.sameSize = cairo_image_surface_get_width(reference) == w &&
                 cairo_image_surface_get_height(reference) == h;
    // Cairo writes an opaque picture without alpha, and reads it back as RGB24.
    const uint32_t opaque =
        cairo_image_surface_get_format(reference) == CAIRO_FORMAT_RGB24 ? 0xFF000000 : 0;
    // One pixel in 10000 may differ, but at least 4: 400 x 300 allows 12, and 100 x 80 allows 4.
    c.allowed = std::max(4, w * h / 10000);
    c.difference = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_surface_flush(actual);
    cairo_surface_flush(reference);
    const auto* a = cairo_image_surface_get_data(actual);
    const auto* r = cairo_image_surface_get_data(reference);
    auto* d = cairo_image_surface_get_data(c.difference);
    int as = cairo_image_surface_get_stride(actual), rs = cairo_image_surface_get_stride(reference);
    int ds = cairo_image_surface_get_stride(c.difference);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const uint32_t av = *reinterpret_cast<const uint32_t*>(a + y * as + 4 * x);
            bool differs = !c.sameSize;
            // The reference is read only at equal size, since x and y could otherwise lie outside
            // it.
            if (c.sameSize) {
                const uint32_t rv = *reinterpret_cast<const uint32_t*>(r + y * rs + 4 * x) | opaque;
                // One channel is enough, alpha included: a distance of 24 passes, 25 does not. The
                // bytes become int first, because an unsigned difference would wrap below zero.
                for (int shift = 0; shift < 32; shift += 8)
                    differs = differs || std::abs(int(av >> shift & 0xFF) -
                                                  int(rv >> shift & 0xFF)) > channelTolerance;
            }
            c.differing += differs;
            // The actual picture at a quarter of its brightness, opaque, differing pixels red.
            uint32_t faded = 0xFF000000;
            for (int shift = 0; shift < 24; shift += 8)
                faded |= ((av >> shift & 0xFF) / 4) << shift;
            *reinterpret_cast<uint32_t*>(d + y * ds + 4 * x) = differs ? 0xFFFF0000 : faded;
        }
    // Cairo has to be told that the pixels were written behind its back before it uses the surface
    // again.
    cairo_surface_mark_dirty(c.difference);
    return c;
}

#if !defined(_WIN32)
namespace {

// The copy the states load, removed when the process ends.
struct Copy {
    std::filesystem::path path;
    ~Copy() {
        // With an error code the removal does not throw, which would end the process from inside a
        // destructor.
        std::error_code ec;
        if (!path.empty())
            std::filesystem::remove(path, ec);
    }
};

} // namespace

std::unique_ptr<host::Module> loadCopy(const std::string& modulePath, std::string& error) {
    // dlopen hands back the loaded module for a path it already has: a copy under another name
    // gets module globals of its own. Once a state's module is unloaded, the same copy loads
    // afresh, so one copy serves every state; a new copy only while the last is still mapped.
    static Copy copy;
    static int copies = 0;
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!copy.path.empty()) {
        // RTLD_NOLOAD loads nothing: it gives a handle if the copy is still mapped, else null.
        // That handle is a reference of its own and must be closed, or the module would stay
        // mapped. Removing the file does not disturb the mapping.
        if (void* mapped = dlopen(copy.path.c_str(), RTLD_LAZY | RTLD_NOLOAD)) {
            dlclose(mapped);
            fs::remove(copy.path, ec);
            copy.path.clear();
        }
    }
    if (copy.path.empty()) {
        // The process id keeps test processes running side by side apart, and the counter keeps
        // this process's own copies apart.
        fs::path path =
            fs::temp_directory_path() / ("kestovar_picture_" + std::to_string(getpid()) + "_" +
                                         std::to_string(copies++) + ".so");
        fs::copy_file(modulePath, path, fs::copy_options::overwrite_existing, ec);
        if (ec) {
            error = "cannot copy " + modulePath + ": " + ec.message();
            return nullptr;
        }
        // Stored only after the copy succeeded; after a failure the path stays empty and the next
        // call tries again.
        copy.path = path;
    }
    return host::Module::load(copy.path.string(), error);
}
#endif

} // namespace pictures
