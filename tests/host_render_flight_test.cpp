// The shipped panel flown through the sample flight: every gauge placed, the flight's key events
// and call-outs, and a picture of every placed gauge at each snapshot.
#include <algorithm>
#include <map>
#include <set>

#include "host/core/scenario.h"
#include "host/render/render.h"
#include "model/key_events.h"
#include "model/tokens.h"
#include "model/units.h"
#include "tests/recording_mixer.h"
#include "tests/shipped_panel.h"

namespace {

const std::string panelDir = KESTOVAR_PANEL_DIR;

// Counts distinct opaque colours, up to a limit: a picture with a face and a pointer has many.
int distinctColours(const host::Placement& placement, host::BitmapCache& bitmaps) {
    int w = 0, h = 0;
    host::gaugeSize(bitmaps, placement, w, h);
    if (w == 0 || h == 0)
        return 0;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* cr = cairo_create(surface);
    host::drawGauge(cr, bitmaps, placement, 0, 0, w, h, host::RenderOptions{});
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    std::set<uint32_t> colours;
    const auto* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < h && colours.size() < 16; ++y)
        for (int x = 0; x < w; ++x) {
            uint32_t p = reinterpret_cast<const uint32_t*>(data + y * stride)[x];
            if ((p >> 24) != 0)
                colours.insert(p);
        }
    cairo_surface_destroy(surface);
    return static_cast<int>(colours.size());
}

} // namespace

TEST(SampleFlight, ThePanelPlacesEveryGaugeAndTheEngineGaugesTwice) {
    host::PanelConfig config;
    std::string error;
    ASSERT_TRUE(host::readPanelConfig(panelDir + "/panel.cfg", config, error)) << error;
    std::map<std::string, std::set<std::string>> placed;
    for (const host::WindowConfig& w : config.windows)
        for (const host::GaugeLine& g : w.gauges)
            placed[g.gauge].insert(g.parameters);
    // Every gauge but the GPS button: the module has no GPS to fill a GPS window with, and a
    // button that opens nothing is left off.
    for (GaugeHeader* g : testing_support::module().catalogue())
        EXPECT_EQ(placed.count(g->name), std::string(g->name) == "GPS_Toggle" ? 0u : 1u) << g->name;
    for (const char* engine :
         {"Turb_Temp", "LP_Turbine_RPM", "Torque", "Oil_Press_Temp", "Fuel_Flow"})
        EXPECT_EQ(placed[engine], (std::set<std::string>{"1", "2"})) << engine;
}

TEST(SampleFlight, FliesToTheEndWithItsEventsCallOutsAndPictures) {
    host::Module& module = testing_support::module();
    host::Scenario scenario;
    ASSERT_TRUE(testing_support::sampleFlight(scenario));
    auto cockpit = testing_support::shippedCockpit();
    ASSERT_NE(cockpit, nullptr);
    std::string error;

    recording_mixer::clear();
    host::BitmapCache bitmaps(module);
    std::vector<std::string> snapshots;
    std::vector<std::string> blank;
    std::map<std::string, double> cruiseFuelKg; // by gauge, as its needle reads it
    std::map<std::string, double> narrowLevers; // by snapshot, the lower of the two
    host::PlayOptions options;
    options.snapshot = [&](const std::string& name, std::string&) {
        snapshots.push_back(name);
        narrowLevers[name] =
            std::min(cockpit->sim().get(tokenNarrowLever1), cockpit->sim().get(tokenNarrowLever2));
        for (const char* tank : {"Fuel_Qty_Left_Main", "Fuel_Qty_Left_Aux", "Fuel_Qty_Right_Main",
                                 "Fuel_Qty_Right_Aux"})
            for (const host::ElementView& v : cockpit->find(tank)->placement->views())
                if (name == "cruise" && v.kind == kindNeedle)
                    cruiseFuelKg[tank] = v.value;
        for (auto& w : cockpit->windows())
            for (auto& g : w.gauges)
                // The invisible toggle is a click area meant not to be seen.
                if (w.open && g.line.gauge != "Invisible_Toggle" &&
                    distinctColours(*g.placement, bitmaps) < 3)
                    blank.push_back(name + ": " + g.line.gauge);
        return true;
    };
    ASSERT_TRUE(host::playScenario(*cockpit, scenario, options, error)) << error;

    EXPECT_EQ(snapshots, (std::vector<std::string>{"parked", "engines-running", "cruise",
                                                   "systems-out", "approach", "shut-down"}));
    EXPECT_TRUE(blank.empty()) << "blank gauges, first: " << blank.front();
    EXPECT_TRUE(bitmaps.missing().empty()) << "a bitmap the gauges name is missing";

    // The flight's milestones, in order: starts, lights, gear up, bomb bay and radome cycled,
    // gear down, flaps, fuel cut off.
    const int32_t milestones[] = {
        keyEngine1Start, keyEngine2Start,  keyTaxiLightsToggle, keyLandingLightsToggle, keyGearUp,
        keyBombBayOpen,  keyRadomeToggle,  keyBombBayClose,     keyRadomeToggle,        keyGearDown,
        keyFlapsDown,    keyFuelLever1Off, keyFuelLever2Off};
    auto at = cockpit->sim().keyEvents.begin();
    for (int32_t id : milestones) {
        at = std::find_if(at, cockpit->sim().keyEvents.end(),
                          [id](const host::KeyEvent& e) { return e.id == id; });
        ASSERT_NE(at, cockpit->sim().keyEvents.end()) << "key event " << id << " missing or late";
    }
    // The engines ran and came to rest; the gear came down; the doors and radome went home.
    EXPECT_LT(cockpit->sim().get(tokenLpTurbine1), 15.0);
    EXPECT_LT(cockpit->sim().get(tokenLpTurbine2), 15.0);
    EXPECT_EQ(cockpit->sim().get(tokenNoseLeg), 16384.0);
    EXPECT_EQ(cockpit->sim().get(tokenBombBayDoor), 0.0);
    EXPECT_EQ(cockpit->sim().get(tokenRadome), 0.0);

    // The condition levers stand forward while the engines run, and at their off stop parked.
    EXPECT_EQ(narrowLevers["parked"], 0.0);
    for (const char* running : {"engines-running", "cruise", "approach"})
        EXPECT_GT(narrowLevers[running], 0.9) << running;
    EXPECT_LT(narrowLevers["shut-down"], 0.01);

    // The fuel gauges read the model's tanks: about nine tenths of 500 and 200 gallons in
    // cruise, the mains a little less for what the engines burnt.
    ASSERT_EQ(cruiseFuelKg.size(), 4u);
    for (const char* aux : {"Fuel_Qty_Left_Aux", "Fuel_Qty_Right_Aux"})
        EXPECT_NEAR(cruiseFuelKg[aux], 0.9 * 200 * kilogramsPerGallon, 1e-6) << aux;
    for (const char* main : {"Fuel_Qty_Left_Main", "Fuel_Qty_Right_Main"}) {
        EXPECT_LT(cruiseFuelKg[main], 0.9 * 500 * kilogramsPerGallon - 1)
            << main << " burnt nothing";
        EXPECT_GT(cruiseFuelKg[main], 0.8 * 500 * kilogramsPerGallon) << main;
    }

    if (!recording_mixer::active())
        GTEST_SKIP() << "no recording mixer on this platform";
    // The descent through the radio altimeter's heights speaks call-outs; switches click.
    int callOuts = 0;
    for (uint16_t wave = 1310; wave <= 1430; wave += 10)
        callOuts += recording_mixer::plays(wave);
    EXPECT_GE(callOuts, 3);
    EXPECT_GE(recording_mixer::plays(10), 10);
}

// Three toggles of the shipped panel name windows it does not have: each is told once, however
// often it is clicked.
// The shipped panel has a window for every button it carries; a panel that lacks one is told.
TEST(SampleFlight, TogglesOfWindowsThePanelLacksAreToldOnce) {
    host::PanelConfig config;
    std::string error;
    ASSERT_TRUE(
        host::parsePanelConfig("[Window00]\nsize_mm=200,50\n"
                               "gauge00=Kestovar!Compass_Toggle, 0, 0, 30, 30, b2040 t75\n"
                               "gauge01=Kestovar!GPS_Toggle, 40, 0, 30, 30, b2020 t225\n"
                               "gauge02=Kestovar!Invisible_Toggle, 80, 0, 30, 30, b2000 t125\n",
                               "lacking.cfg", config, error))
        << error;
    auto cockpit = host::Cockpit::create(testing_support::module(), "Kestovar", config, error);
    ASSERT_NE(cockpit, nullptr) << error;
    cockpit->start();
    for (int round = 0; round < 2; ++round)
        for (const char* toggle : {"Compass_Toggle", "GPS_Toggle", "Invisible_Toggle"}) {
            ASSERT_TRUE(cockpit->mouse(*cockpit->find(toggle), 9, 9, mouseLeftClick)) << toggle;
            cockpit->frame(0.05);
        }
    EXPECT_EQ(cockpit->notices(),
              (std::vector<std::string>{"window 75 (COMPASS_PANEL) is not on this panel",
                                        "window 225 (GPS_PANEL) is not on this panel",
                                        "window 125 (ANNUNCIATOR_PANEL) is not on this panel"}));
    cockpit->stop();
}
