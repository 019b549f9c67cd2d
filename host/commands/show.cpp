// gaugehost show [MODULE] GAUGE: one gauge installed on a bare variable store, what each
// element shows after the first frame and after every click, its click areas, and what it sent.
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "host/commands/cli.h"
#include "host/core/colour.h"
#include "model/tokens.h"

namespace host::cli {

namespace {

// Both members hold the text as typed. show() parses them, so a bad setting or click is reported
// when the command runs.
struct ShowOptions {
    GaugeOptions gauge;
    std::vector<std::string> clickTexts;
};

// fmod keeps the sign of the angle, so a negative remainder needs one more turn: -90 stays -90 and
// becomes 270, while 725 gives 5 directly.
double normalisedDegrees(double angle) {
    double a = std::fmod(angle, 360.0);
    return a < 0 ? a + 360 : a;
}

// Both forms are printed because the first one hides whole turns and sign: a raw angle of -90
// reads "angle 270.00 deg (raw -90)".
std::string angleText(double angle) {
    char text[64];
    std::snprintf(text, sizeof text, "angle %.2f deg (raw %g)", normalisedDegrees(angle), angle);
    return text;
}

// The bytes are widened to unsigned to match %u. Red is the low byte, so 0x0000FF reads
// "RGB(255,0,0)"; the longest result has 16 characters and fits the buffer.
std::string rgbText(uint32_t colour) {
    ColourBytes c = colourBytes(colour);
    char text[32];
    std::snprintf(text, sizeof text, "RGB(%u,%u,%u)", unsigned(c.red), unsigned(c.green),
                  unsigned(c.blue));
    return text;
}

// The attribute lets the compiler check the arguments against the format. A result is cut at 159
// characters, so describe() passes only numbers through here and joins strings of unknown length
// outside.
[[gnu::format(printf, 1, 2)]] std::string formatted(const char* format, ...) {
    char line[160];
    va_list values;
    va_start(values, format);
    std::vsnprintf(line, sizeof line, format, values);
    va_end(values);
    return line;
}

// What the element shows, by its kind.
std::string describe(const ElementView& v) {
    // The record's type picks the lambda, but the values shown come from the view. Only the text
    // string also reads its record, for the face and the colour.
    Overloaded describe{
        [&](const Needle&) { return formatted("value %g, ", v.value) + angleText(v.angle); },
        [&](const TextString& t) {
            // The face fills its field without a terminating zero when it is 32 long.
            std::string face(t.fontFace, strnlen(t.fontFace, sizeof t.fontFace));
            return "text \"" + v.text + "\", " + face + ", colour " + rgbText(t.textColour);
        },
        [&](const Icon&) { return formatted("state %g", v.value); },
        [&](const Slider&) { return formatted("x %g, y %g", v.values[0], v.values[1]); },
        [&](const MovingImage&) { return formatted("x %g, y %g", v.values[0], v.values[1]); },
        [&](const Sprite&) {
            // A sprite carries three values: x, y and then its angle, which is printed like a
            // needle's.
            return formatted("x %g, y %g, ", v.values[0], v.values[1]) + angleText(v.values[2]);
        },
        [](const StaticImage&) { return std::string("image"); },
        [](const ElementHeader&) { return std::string("image"); },
    };
    return visitElement(*v.element, describe);
}

// " token 61 airspeed" for each variable the element reads, for --set.
std::string tokensRead(const ElementHeader& element) {
    // The first token brings its own leading space and the later ones a comma, so the result can
    // be appended straight to an element's line. It stays empty for an element that reads no
    // variable.
    std::string text;
    for (int32_t token : elementTokens(element)) {
        // A token without a row still prints its number, with "?" for the name.
        const TokenRow* row = tokenRow(token);
        text += (text.empty() ? " token " : ", token ") + std::to_string(token) + " " +
                (row != nullptr ? row->name : "?");
    }
    return text;
}

void printElements(const Placement& placement) {
    for (size_t i = 0; i < placement.views().size(); ++i) {
        // Elements are numbered from 1 in view order. The temporary strings made for the printf
        // below live until it returns, so their c_str() pointers stay valid.
        const ElementView& v = placement.view(i);
        std::printf("  %2zu %-12s bitmap %-5d %s%s%s%s\n", i + 1, kindName(v.kind),
                    v.element->bitmapId, describe(v).c_str(), v.hidden ? " (hidden)" : "",
                    v.lit ? " (lit)" : "", tokensRead(*v.element).c_str());
    }
}

void printAreas(const Placement& placement) {
    // Tooltips are read from the raw table, which ends at its mouseEnd entry; a gauge may also
    // have no table at all.
    for (const MouseArea* a = placement.header().mouseTable; a != nullptr && a->kind != mouseEnd;
         ++a) {
        if (a->kind == mouseParentBegin && a->helpId != 0)
            std::printf("  tooltip help id %d\n", a->helpId);
        // A tooltip's own text wins, and its help id is printed only when there is no text.
        if (a->kind == mouseTooltip && a->action.tooltip != nullptr)
            std::printf("  tooltip \"%s\"\n", a->action.tooltip);
        else if (a->kind == mouseTooltip)
            std::printf("  tooltip help id %d\n", a->helpId);
    }
    // Gauge pixels, for scripting clicks.
    for (const PlacedArea& p : mouseAreas(placement.header().mouseTable)) {
        // A key event of 0 means the area has none, and it is then listed as a callback.
        std::string action = p.area->keyEvent != 0 ? "key event " + std::to_string(p.area->keyEvent)
                                                   : std::string("callback");
        std::printf("  area (%d,%d) %dx%d flags 0x%08X %s\n", p.box.x, p.box.y, p.box.width,
                    p.box.height, p.area->flags, action.c_str());
    }
}

// Everything the user typed is checked before the gauge is installed. After that each step is one
// frame followed by a report, and the return value is the exit status.
int show(ShowOptions& o) {
    std::vector<Setting> settings;
    std::vector<Point> clicks;
    if (!takeWords("show", o.gauge.words, {"GAUGE"}, true) ||
        !readSettings(o.gauge.settingTexts, settings) || !readClicks(o.clickTexts, clicks))
        return exitUsage;
    std::unique_ptr<Module> module;
    GaugeHeader* gauge = nullptr;
    // A status other than 0 is passed on unchanged as the command's own.
    if (int status = openGauge(o.gauge.words, module, gauge); status != 0)
        return status;
    Sim sim;
    // The settings go in before the gauge is installed, so its first frame already sees them.
    applySettings(settings, sim);
    // Declared after the module and the store it is built on, so it is destroyed before both.
    Placement placement(*module, sim, *gauge, o.gauge.parameters);
    int width = 0, height = 0;
    bool sized = rootBitmapSize(*module, placement, width, height);
    // All clicks are checked before the first one is sent. On a gauge 100 pixels wide x runs from
    // 0 to 99. When the size is unknown the clicks go through unchecked.
    for (const Point& c : clicks)
        if (sized && (c.x < 0 || c.y < 0 || c.x >= width || c.y >= height))
            return usageError("--click " + std::to_string(c.x) + "," + std::to_string(c.y) +
                              " lies outside " + std::string(gauge->name) + ", " +
                              std::to_string(width) + "x" + std::to_string(height) + " pixels");
    placement.install();
    placement.preUpdate();
    placement.updateElements();
    if (sized)
        std::printf("%s (%dx%d px, %d mm wide)\n", gauge->name, width, height, gauge->widthMm);
    else
        std::printf("%s (%d mm wide)\n", gauge->name, gauge->widthMm);
    printAreas(placement);
    // These count what has already been reported. The store's lists keep growing, so each report
    // prints only the entries past these marks and moves them to the end.
    size_t events = 0, windowCalls = 0;
    // What the elements show now, and what the gauge sent since the last report.
    auto report = [&] {
        printElements(placement);
        for (; events < sim.keyEvents.size(); ++events)
            std::printf("  key event %d value %d\n", sim.keyEvents[events].id,
                        sim.keyEvents[events].value);
        for (; windowCalls < sim.windowCalls.size(); ++windowCalls)
            std::printf("  toggle window %d\n", sim.windowCalls[windowCalls]);
    };
    std::printf("after the first frame\n");
    report();
    for (const Point& c : clicks) {
        // A click that no area takes still gets its frame and its report.
        bool taken = placement.click(c.x, c.y);
        placement.preUpdate();
        placement.updateElements();
        std::printf("after click %d,%d%s\n", c.x, c.y, taken ? "" : " (no area takes it)");
        report();
    }
    // Matches the install above. It runs after the last report, so nothing sent from here on is
    // printed.
    placement.kill();
    return 0;
}

} // namespace

// The options live in a shared object because the returned callable runs after this function has
// ended; its copy of the pointer keeps them alive.
Run addShow(Options& options) {
    auto o = std::make_shared<ShowOptions>();
    addGaugeOptions(options, o->gauge);
    addClickOption(options, o->clickTexts);
    return [o] { return show(*o); };
}

} // namespace host::cli
