// The gauge reference, generated from the module itself so that it cannot drift from the code:
// OUTDIR/gauges.md, the same as one HTML page OUTDIR/gauges.html, and their pictures in
// OUTDIR/gauges/ (gaugehost doc).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/core/host.h"

namespace host {

// Writes the reference of every gauge of the module; moduleName is what the gauge lines write
// before '!'. False with the reason in error.
bool writeGaugeReference(Module& module, const std::string& moduleName, const std::string& outDir,
                         std::string& error);

// What one gauge was seen to do, for its page of the reference.
struct GaugeFacts {
    struct TokenUse {
        int32_t token;
        std::string readBy; // "element 2 (Needle)", "its callbacks"
    };
    struct Sent {
        KeyEvent event; // id 0: a window service call, with the window in value
        std::string when;
        // An event that sets an angle to its value: the gauge sent the angle now plus delta.
        bool change = false;
        int32_t delta = 0;
    };
    struct Area {
        MouseBox box;
        int32_t cursor;
        std::string tooltip;
        uint32_t flags;
        std::string does;
    };
    std::string name;
    int widthMm = 0, width = 0, height = 0;
    bool night = false; // has a night picture: something on it lights
    std::vector<TokenUse> tokens;
    std::vector<Sent> sent;
    std::vector<Area> areas;
};

// The reference's text from the facts of every gauge, in catalogue order.
std::string gaugeReference(const std::vector<GaugeFacts>& gauges, const std::string& moduleName);

// The same reference as one HTML page (OUTDIR/gauges.html), its pictures beside it in gauges/.
std::string referenceHtml(const std::string& markdown, const std::string& title);

} // namespace host
