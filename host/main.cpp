// gaugehost: the reference host's command line.
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "host/host.h"
#if defined(GAUGEHOST_RENDER)
#include "host/render/commands.h"
#include "host/window/fly.h"
#endif

namespace {

// Returns 2 where fail() returns 1, and main() passes either on as the exit status, so a script
// can tell missing or surplus words from an argument or a module that was refused.
int usage() {
    std::cerr
        << "usage: gaugehost list MODULE\n"
           "       gaugehost show MODULE GAUGE [--param TEXT] [--set TOKEN=VALUE ...]\n"
           "                                   [--click X,Y ...]\n"
#if defined(GAUGEHOST_RENDER)
           "       gaugehost render MODULE GAUGE OUT.png [--param TEXT] [--set TOKEN=VALUE ...]\n"
           "                        [--night] [--scale S] [--frames N]\n"
           "       gaugehost run PANEL.cfg SCENARIO [--module PATH] [--out DIR] [--sound]\n"
           "                     [--quiet]\n"
           "       gaugehost fly PANEL.cfg [--module PATH] [--scenario FILE]\n"
#endif
        ;
    return 2;
}

int fail(const std::string& message) {
    std::cerr << "gaugehost: " << message << "\n";
    return 1;
}

// The whole text has to be a number: strtod must stop at the terminator, so "1e3" passes and "12x"
// fails. Empty text is refused first, because strtod would stop at once on the terminator and look
// successful. A failed parse may still have written to value.
bool parseNumber(const std::string& text, double& value) {
    if (text.empty())
        return false;
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    return end != nullptr && *end == '\0';
}

// Looks at the first root entry alone; -1 stands for a gauge without one.
int rootBitmap(const GaugeHeader& g) {
    return g.rootList != nullptr && g.rootList[0] != nullptr ? g.rootList[0]->bitmapId : -1;
}

// Prints straight from the gauge headers, with no Sim or Panel made, so no gauge is installed for
// a listing.
int list(host::Module& module) {
    int place = 0;
    for (GaugeHeader* g : module.catalogue())
        std::printf("%2d  %-24s %3d mm  root bitmap %-5d %s\n", ++place, g->name, g->widthMm,
                    rootBitmap(*g), g->service != nullptr ? "service callback" : "");
    return 0;
}

std::string describe(const host::ElementView& v) {
    char line[160];
    switch (v.kind) {
    case kindNeedle:
        std::snprintf(line, sizeof line, "value %g, angle %.2f deg", v.value, v.angle);
        return line;
    case kindTextString: {
        const auto* string = reinterpret_cast<const TextString*>(v.element);
        // The piece begins with the closing quote of the text, which is joined on outside the
        // buffer: a long text is kept whole, while a very long font name would be cut at 159
        // characters.
        std::snprintf(line, sizeof line, "\", %s, colour 0x%06X", string->fontFace,
                      string->textColour);
        return "text \"" + v.text + line;
    }
    case kindIcon: std::snprintf(line, sizeof line, "state %g", v.value); return line;
    case kindSlider:
    case kindMovingImage:
        std::snprintf(line, sizeof line, "x %g, y %g", v.values[0], v.values[1]);
        return line;
    case kindSprite:
        std::snprintf(line, sizeof line, "x %g, y %g, angle %g", v.values[0], v.values[1],
                      v.values[2]);
        return line;
    default: return "image";
    }
}

// Reads all the options before it places the gauge, so a bad one returns before anything is
// installed. Then it runs a frame, plays the clicks in the order given and prints the state they
// leave.
int show(host::Module& module, const std::string& name, const std::vector<std::string>& args) {
    host::Sim sim;
    std::string parameters;
    std::vector<std::pair<int32_t, int32_t>> clicks; // gauge pixels, after the first frame
    for (size_t i = 0; i < args.size(); ++i) {
        // An option that is the last word has no value to take, so it falls through to the "bad
        // argument" branch.
        if (args[i] == "--param" && i + 1 < args.size()) {
            parameters = args[++i];
        } else if (args[i] == "--set" && i + 1 < args.size()) {
            const std::string& setting = args[++i];
            size_t eq = setting.find('=');
            double token = 0, value = 0;
            // Split at the first '=': "12=3.5" sets token 12 to 3.5. A missing side is an empty
            // text, which parseNumber() refuses.
            if (eq == std::string::npos || !parseNumber(setting.substr(0, eq), token) ||
                !parseNumber(setting.substr(eq + 1), value) || token <= 0)
                return fail("bad --set \"" + setting + "\": expected TOKEN=VALUE");
            sim.set(static_cast<int32_t>(token), value);
        } else if (args[i] == "--click" && i + 1 < args.size()) {
            const std::string& point = args[++i];
            size_t comma = point.find(',');
            double x = 0, y = 0;
            if (comma == std::string::npos || !parseNumber(point.substr(0, comma), x) ||
                !parseNumber(point.substr(comma + 1), y))
                return fail("bad --click \"" + point + "\": expected X,Y");
            // The cast drops a fraction, so "10.7,4" clicks pixel (10, 4).
            clicks.emplace_back(static_cast<int32_t>(x), static_cast<int32_t>(y));
        } else {
            return fail("bad argument \"" + args[i] + "\"");
        }
    }
    GaugeHeader* gauge = module.find(name);
    if (gauge == nullptr)
        return fail("no gauge named \"" + name + "\" in the module");
    host::Panel panel(module, sim);
    host::Placement& placement = panel.place(name, parameters);
    // The --set values are already in sim here, so the first frame runs with them, and the clicks
    // below reach a gauge that is installed and has run once.
    panel.installAll();
    panel.frame();
    for (const auto& [x, y] : clicks) {
        // A click that meets no area is reported and the rest still run; the exit status stays 0.
        if (!placement.click(x, y))
            std::printf("  click %d,%d: no area\n", x, y);
        // A frame after each click lets the next click, and the views printed below, see what it
        // did.
        panel.frame();
    }
    std::printf("%s (%d mm)\n", gauge->name, gauge->widthMm);
    for (size_t i = 0; i < placement.views().size(); ++i) {
        const host::ElementView& v = placement.view(i);
        std::printf("  %2zu %-12s bitmap %-5d %s%s%s\n", i + 1, host::kindName(v.kind),
                    v.element->bitmapId, describe(v).c_str(), v.hidden ? " (hidden)" : "",
                    v.lit ? " (lit)" : "");
    }
    // The click areas, in gauge pixels, for scripting clicks.
    for (const MouseArea* a = placement.header().mouseTable; a != nullptr && a->kind != mouseEnd;
         ++a) {
        if (a->kind == mouseParentBegin && a->helpId != 0)
            std::printf("  tooltip help id %d\n", a->helpId);
        // A tooltip's own text is preferred; the help id is printed only where there is none.
        if (a->kind == mouseTooltip)
            std::printf("  tooltip %s\n",
                        a->action.tooltip != nullptr
                            ? ("\"" + std::string(a->action.tooltip) + "\"").c_str()
                            : ("help id " + std::to_string(a->helpId)).c_str());
    }
    // Asks for the area at every pixel of a 1000 x 1000 square and prints it only at the pixel
    // that is its box's top left corner. A box at (10,20) of 30x40 answers for many pixels but is
    // printed at x 10, y 20 alone. A corner outside the square, or one that answers for another
    // area, is not listed.
    for (int y = 0; y < 1000; ++y)
        for (int x = 0; x < 1000; ++x) {
            MouseBox box{};
            const MouseArea* a = placement.areaAt(x, y, &box);
            if (a == nullptr || box.x != x || box.y != y)
                continue;
            std::printf("  area (%d,%d) %dx%d flags 0x%08X %s\n", box.x, box.y, box.width,
                        box.height, a->flags,
                        a->keyEvent != 0 ? ("key event " + std::to_string(a->keyEvent)).c_str()
                                         : "callback");
        }
    for (const host::KeyEvent& e : sim.keyEvents)
        std::printf("  key event %d value %d\n", e.id, e.value);
    for (int32_t w : sim.windowCalls)
        std::printf("  toggle window %d\n", w);
    // Pairs with installAll(). The early returns above all come before the panel exists, so none
    // of them skips this.
    panel.killAll();
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() < 2)
        return usage();
    const std::string& command = args[0];
#if defined(GAUGEHOST_RENDER)
    // These commands are taken out before the module is loaded, because they read their own
    // arguments: for run and fly the next word is a panel file, not a module.
    if (command == "render")
        return host::renderCommand(std::vector<std::string>(args.begin() + 1, args.end()));
    if (command == "run")
        return host::runCommand(std::vector<std::string>(args.begin() + 1, args.end()));
    if (command == "fly")
        return host::flyCommand(std::vector<std::string>(args.begin() + 1, args.end()));
#endif
    // Tested before loading, so a mistyped command is reported as such and not as a module that
    // fails to load.
    if (command != "list" && command != "show")
        return fail("unknown command \"" + command + "\"");
    std::string error;
    auto module = host::Module::load(args[1], error);
    if (module == nullptr)
        return fail(error);
    if (command == "list")
        return args.size() == 2 ? list(*module) : usage();
    if (args.size() < 3)
        return usage();
    // With exactly three words the range is empty and show() runs with no options.
    return show(*module, args[2], std::vector<std::string>(args.begin() + 3, args.end()));
}
