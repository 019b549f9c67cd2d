// Every gauge drawn at a few chosen states, by day and by night: the reviewed reference pictures
// under tests/pictures/reference/ are these, and the build's contact sheet shows them all.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <cairo.h>

#include "host/core/host.h"
#include "tests/role.h"

namespace pictures {

struct Point {
    int x, y;
};

// What one element must show once the state has settled, so that a picture cannot be taken of
// another state than the one named: the element by its role (tests/role.h), not its place in
// the drawing order. A text string's text, else the needle's value, the icon's state, or the
// value along axis 0 or 1 (x, y) or 2 (angle) of a slider, moving image or sprite.
struct Shows {
    Role role;
    double value;
    const char* text = nullptr;
    int axis = 0;
};

// One state, reached as a pilot would: variables set over the parked aircraft, the helper
// gauge's switch clicked, then the gauge's own clicks, a frame after each, the seconds our model
// is flown for (gear, doors and radome travel), and frames until nothing on the gauge moves any
// more (needles that ease towards their value).
struct State {
    const char* name;
    std::vector<std::pair<int32_t, double>> set = {};
    std::vector<Point> clicks = {};
    const char* parameters = "";
    // Another gauge placed beside it and clicked first: the switch that powers it (the radio
    // altimeter's, a NAV head's ON for the DME), the selector the starter lamps follow.
    const char* helper = nullptr;
    Point helperClick = {0, 0};
    double seconds = 0;
    // False for what shows only while something moves (a spring switch tipped by a change): the
    // picture is taken at the frame after the last click.
    bool settles = true;
    std::vector<Shows> shows = {};
};

struct GaugePictures {
    const char* gauge;
    std::vector<State> states;
};

// Every gauge of the catalogue, in catalogue order.
const std::vector<GaugePictures>& table();
const GaugePictures* find(const std::string& gauge);

// Each state starts from a freshly loaded module: a switch clicked in one state (module globals)
// must not carry over into the next.
using ModuleLoader = std::function<std::unique_ptr<host::Module>(std::string& error)>;

// The gauge's states side by side at its own size, by day above and by night below. Null, with
// the error, if a state cannot be drawn or does not show what its checks name.
// inspect, if given, sees each state's placement once it has settled, before its checks.
using Inspector = std::function<void(const State&, const host::Placement&)>;
cairo_surface_t* render(const ModuleLoader& load, const GaugePictures& gauge, std::string& error,
                        const Inspector& inspect = {});

// Frames run at most to let a state settle.
constexpr int settleFrames = 2000;

// Runs frames until no element of the placement changes from one frame to the next; the frames
// it ran, or settleFrames if it never settled.
int settle(host::Panel& panel, const host::Placement& placement);

// What the placement shows against the state's checks: empty if every check holds, else the
// first that does not, as "element showing bitmap 2270 (height pointer) shows 0, not 152.4".
std::string checkState(const State& state, const host::Placement& placement);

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

#if !defined(_WIN32)
// A copy of the module loaded on its own, with module globals of its own.
std::unique_ptr<host::Module> loadCopy(const std::string& modulePath, std::string& error);
#endif

} // namespace pictures
