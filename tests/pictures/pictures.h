// Every gauge drawn at a few chosen states, by day and by night: the reviewed reference pictures
// under tests/pictures/reference/ are these, and the build's contact sheet shows them all.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <cairo.h>

#include "host/core/host.h"

namespace pictures {

struct Point {
    int x, y;
};

// One state: variables set over the parked aircraft, then clicks, each followed by a frame.
struct State {
    const char* name;
    std::vector<std::pair<int32_t, double>> set;
    std::vector<Point> clicks = {};
    const char* parameters = "";
    // Another gauge placed beside it and clicked first (the starter lamps follow the selectors).
    const char* helper = nullptr;
    Point helperClick = {0, 0};
};

struct GaugePictures {
    const char* gauge;
    std::vector<State> states;
};

// Every gauge of the catalogue, in catalogue order.
const std::vector<GaugePictures>& table();
const GaugePictures* find(const std::string& gauge);

// The gauge's states side by side at its own size, by day above and by night below. The
// module should be the caller's own copy (module globals change with the clicks). Null, with
// the error, if a state cannot be drawn.
cairo_surface_t* render(host::Module& module, const GaugePictures& gauge, std::string& error);

// Pixels more than this far apart in a channel count as differing.
constexpr int channelTolerance = 24;

struct Comparison {
    bool sameSize = false;
    int differing = 0; // pixels beyond the tolerance
    int allowed = 0;
    cairo_surface_t* difference = nullptr; // the actual picture faded, differing pixels red
};

// Compares a picture with its reference: a few stray pixels (font hinting, rounding) pass.
Comparison compare(cairo_surface_t* actual, cairo_surface_t* reference);

// A copy of the module loaded on its own, with module globals of its own.
std::unique_ptr<host::Module> loadCopy(const std::string& modulePath, std::string& error);

} // namespace pictures
