/*
 * Turns fuzz input into values, keeps one loaded module for the process and judges what the gauges
 * sent. The module, the gauge list and the area centres are function statics filled on first use;
 * prepare fills the centres early and loads the module on the way. After an input, checkSent
 * compares the simulator's recorded events with the table of allowed values, and checkNothingOpen
 * looks at the recording mixer. Every failed check ends in fail, which aborts the process.
 */
#include "tests/fuzz/harness.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>

#include "model/key_events.h"
#include "tests/recording_mixer.h"

namespace fuzz {

// The position stops at the size, so reading past the end is harmless and can be repeated.
uint8_t Bytes::byte() {
    return at_ < size_ ? data_[at_++] : 0;
}

// Least significant byte first: 50 18 in hex reads as 0x1850. The first read has its own statement
// because the operands of | have no fixed order of evaluation.
uint16_t Bytes::u16() {
    uint16_t low = byte();
    return static_cast<uint16_t>(low | byte() << 8);
}

uint32_t Bytes::u32() {
    uint32_t low = u16();
    // The cast comes before the shift: a 16-bit value would be promoted to int, and 0x8000 shifted
    // by 16 does not fit there.
    return low | static_cast<uint32_t>(u16()) << 16;
}

double Bytes::f64() {
    uint64_t bits = u32();
    bits |= static_cast<uint64_t>(u32()) << 32;
    double value;
    // Copies the bits unchanged, since reading an integer through a double pointer would break the
    // aliasing rules.
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

std::string Bytes::rest() {
    std::string text;
    if (at_ < size_)
        text.assign(reinterpret_cast<const char*>(data_ + at_), size_ - at_);
    // Marks the input as used up, so empty() turns true and a second call gives an empty text.
    at_ = size_;
    return text;
}

void fail(const char* where, const std::string& what) {
    std::fprintf(stderr, "fuzz check failed in %s: %s\n", where, what.c_str());
    std::abort();
}

host::Module& module() {
    // The initialiser runs once, on the first call. A failed load ends in fail, which does not
    // return, so the pointer is never null below.
    static std::unique_ptr<host::Module> loaded = [] {
        std::string error;
        std::unique_ptr<host::Module> m = host::Module::load(KESTOVAR_MODULE_PATH, error);
        if (m == nullptr)
            fail("loading the module", error);
        return m;
    }();
    return *loaded;
}

} // namespace fuzz

// The recording mixer knows the module's waves through the suites' module; here it is this one.
namespace testing_support {
host::Module& module() {
    return fuzz::module();
}
} // namespace testing_support

namespace fuzz {

// The list is taken once and must not be empty, as the index is reduced modulo its size.
GaugeHeader& gaugeAt(uint32_t index) {
    static const std::vector<GaugeHeader*> gauges = module().catalogue();
    return *gauges[index % gauges.size()];
}

namespace {

using Centres = std::vector<std::pair<int32_t, int32_t>>;

// Each child area's centre, in the table's order.
Centres findCentres(host::Placement& placement) {
    // Halves round down: a box at x 10 with a width of 25 has its centre at 22.
    Centres centres;
    for (const host::PlacedArea& p : host::mouseAreas(placement.header().mouseTable))
        centres.emplace_back(p.box.x + p.box.width / 2, p.box.y + p.box.height / 2);
    return centres;
}

} // namespace

// Found for every gauge at once, before any input: a child process running one input would
// otherwise find them again each time.
static const std::map<std::string, Centres>& allCentres() {
    // Each gauge is placed but neither installed nor drawn, as only its mouse table is read. The
    // simulator and panel go away with the lambda; the centres stay, keyed by gauge name.
    static const std::map<std::string, Centres> known = [] {
        std::map<std::string, Centres> all;
        host::Sim sim;
        host::Panel panel{module(), sim};
        for (GaugeHeader* gauge : module().catalogue())
            all[gauge->name] = findCentres(panel.place(gauge->name));
        return all;
    }();
    return known;
}

// The reference points into the static map and so outlives the placement. A name outside the
// catalogue makes at() throw.
const Centres& areaCentres(host::Placement& placement) {
    return allCentres().at(placement.header().name);
}

void prepare() {
    allCentres();
}

const std::vector<int32_t> moduleTokens = {
    10,  14,  16,  18,  23,  24,  27,  38,  39,  45,  46,  55,  59,  60,  61,  64,  65,  69,
    70,  74,  75,  78,  80,  83,  84,  103, 105, 106, 108, 112, 276, 279, 282, 285, 288, 291,
    292, 293, 294, 297, 298, 299, 300, 323, 328, 330, 331, 332, 333, 334, 341, 351, 354, 355,
    369, 372, 373, 374, 550, 558, 559, 560, 561, 562, 568, 569, 570, 572, 604, 612, 614, 615,
    616, 621, 624, 625, 629, 631, 638, 643, 644, 650, 700, 708, 753, 755, 774, 788, 792, 793,
    794, 806, 848, 849, 850, 851, 852, 853, 854, 855, 869, 870, 880};

// The combined words join the single bits above them: 0xa0000000 is left and right click together,
// and 0xa0a00000 adds repeat and drag. The last two have no bit set and every bit set.
const std::vector<uint32_t> mouseFlagWords = {
    0x20000000, // left click
    0x80000000, // right click
    0x00200000, // held button repeats
    0x00800000, // drag
    0xa0000000, 0xa0200000, 0xa0a00000, 0x20a00000, 0x00000000, 0xffffffff,
};

namespace {

// The events that set something, by the gauges that send them, with the values each allows;
// every other event carries 0, from any gauge.
struct ValueRange {
    int32_t event;
    // Both ends are allowed values.
    int32_t lowest, highest;
};
struct GaugeValues {
    const char* gauge;
    std::vector<ValueRange> events;
};
// Any number from 0 up passes, a negative one fails. This must stay above valuedEvents, which
// copies it during static initialisation.
const std::vector<ValueRange> windowEvents = {{keyWindowToggle, 0, INT32_MAX},
                                              {keyWindowOpen, 0, INT32_MAX},
                                              {keyWindowClose, 0, INT32_MAX}}; // window numbers
// Listing an event under one gauge changes the rule for all: it no longer has to carry 0, but a
// gauge that lists it must be among those placed.
const GaugeValues valuedEvents[] = {
    {"HSI",
     {{keyCourseSet, 0, 359}, {keyHeadingBugSet, 0, 359}}}, // course and heading: whole degrees
    {"Throttle_Quadrant",
     {{keyPowerLever1, -6404, 16384},
      {keyPowerLever2, -6404, 16384},
      {keyNarrowLever1, 0, 16384},
      {keyNarrowLever2, 0, 16384}}},
    {"Radio_Altimeter",
     {{keyDecisionHeightUp, 0, 1},
      {keyDecisionHeightDown, 0, 1}}}, // decision height: fine step or not
    // The nine panel toggles with callbacks.
    {"Invisible_Toggle", windowEvents},
    {"Radios_Toggle", windowEvents},
    {"GPS_Toggle", windowEvents},
    {"Throttle_Toggle", windowEvents},
    {"Compass_Toggle", windowEvents},
    {"Close_Subpanel", windowEvents},
    {"Show_Yoke", windowEvents},
    {"Overhead_Toggle", windowEvents},
    {"Pedestal_Toggle", windowEvents},
};

// The range of a valued event for the gauge, or null if the gauge does not set it.
const ValueRange* rangeFor(const std::string& gauge, int32_t event) {
    for (const GaugeValues& g : valuedEvents)
        if (gauge == g.gauge)
            for (const ValueRange& r : g.events)
                if (r.event == event)
                    return &r;
    return nullptr;
}

// Asks whether any gauge at all sets the event, placed or not; rangeFor then decides for the
// placed ones.
bool valued(int32_t event) {
    for (const GaugeValues& g : valuedEvents)
        for (const ValueRange& r : g.events)
            if (r.event == event)
                return true;
    return false;
}

std::string describe(const host::KeyEvent& e) {
    return "key event " + std::to_string(e.id) + " with value " + std::to_string(e.value);
}

} // namespace

void checkSent(const host::Sim& sim, const std::vector<std::string>& gauges, const char* where) {
    for (const host::KeyEvent& e : sim.keyEvents) {
        if (keyEventRow(e.id) == nullptr)
            fail(where, describe(e) + ": not an event the module sends");
        if (!valued(e.id)) {
            if (e.value != 0)
                fail(where, describe(e) + ": a plain event carries 0");
            continue;
        }
        // One placed gauge whose range holds the value is enough. With the HSI placed,
        // keyCourseSet passes with 359 and fails with 360; without it, both fail.
        bool allowed = false;
        for (const std::string& gauge : gauges)
            if (const ValueRange* r = rangeFor(gauge, e.id))
                allowed = allowed || (e.value >= r->lowest && e.value <= r->highest);
        if (!allowed)
            fail(where, describe(e) + ": not a value any of the placed gauges sends with it");
    }
    for (int32_t window : sim.windowCalls)
        if (window != 0)
            fail(where, "window call with " + std::to_string(window) + ": only 0 is sent");
}

// Either count alone fails the check, so a buffer left behind after its device was closed is
// caught too.
void checkNothingOpen(const char* where) {
    if (recording_mixer::devicesOpen() != 0 || recording_mixer::buffersAlive() != 0)
        fail(where, std::to_string(recording_mixer::devicesOpen()) + " sound devices and " +
                        std::to_string(recording_mixer::buffersAlive()) +
                        " buffers open after the last kill");
}

} // namespace fuzz
