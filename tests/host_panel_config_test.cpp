// The host's panel configuration as we read it, and the cockpit placed from it.
#include "host/cockpit.h"
#include "host/panel_config.h"
#include "tests/support.h"

namespace {

const char* const goodPanel = R"(// A small panel
[Window Titles]
Window00=Main panel
Window01=Radio stack

[VIEWS]
VIEW_FORWARD_WINDOWS=MAIN_PANEL

[Window00]
size_mm=640,480
ident=MAIN_PANEL
position=7
gauge00=Kestovar!Airspeed, 10, 20, 180, 180
gauge01=Kestovar!Turb_Temp, 200, 20, 120, 120, 2
; engine 1 beside it, at its own size
gauge02=kestovar!Turb_Temp,330,20

[window01]
size_mm=300,200
ident=50
visible=0
gauge00=Kestovar!Registration, 0, 0, 150, 30, tN700MS, fQuartz, c0x00FFFF
)";

} // namespace

TEST(HostPanelConfig, ReadsWindowsTheirSizesAndGaugeLines) {
    host::PanelConfig config;
    std::string error;
    ASSERT_TRUE(host::parsePanelConfig(goodPanel, "panel.cfg", config, error)) << error;
    EXPECT_EQ(config.file, "panel.cfg");
    ASSERT_EQ(config.windows.size(), 2u);

    const host::WindowConfig& main = config.windows[0];
    EXPECT_EQ(main.number, 0);
    EXPECT_EQ(main.title, "Main panel") << "titles may come before their windows";
    EXPECT_EQ(main.id, 0);
    EXPECT_EQ(main.width, 640);
    EXPECT_EQ(main.height, 480);
    EXPECT_TRUE(main.visible);
    ASSERT_EQ(main.gauges.size(), 3u);
    const host::GaugeLine& airspeed = main.gauges[0];
    EXPECT_EQ(airspeed.line, 13);
    EXPECT_EQ(airspeed.module, "Kestovar");
    EXPECT_EQ(airspeed.gauge, "Airspeed");
    EXPECT_EQ(airspeed.x, 10);
    EXPECT_EQ(airspeed.y, 20);
    EXPECT_EQ(airspeed.width, 180);
    EXPECT_EQ(airspeed.height, 180);
    EXPECT_EQ(airspeed.parameters, "");
    EXPECT_EQ(main.gauges[1].parameters, "2");
    EXPECT_EQ(main.gauges[2].x, 330);
    EXPECT_EQ(main.gauges[2].width, 0) << "no size: the gauge's own";

    const host::WindowConfig& radios = config.windows[1];
    EXPECT_EQ(radios.title, "Radio stack");
    EXPECT_EQ(radios.id, 50);
    EXPECT_FALSE(radios.visible);
    ASSERT_EQ(radios.gauges.size(), 1u);
    EXPECT_EQ(radios.gauges[0].parameters, "tN700MS, fQuartz, c0x00FFFF")
        << "the parameter text keeps its commas";

    int id = -1;
    EXPECT_TRUE(host::windowIdFromText("OVERHEAD_PANEL", id));
    EXPECT_EQ(id, 250);
    EXPECT_TRUE(host::windowIdFromText(" 77 ", id));
    EXPECT_EQ(id, 77);
    EXPECT_FALSE(host::windowIdFromText("NO_SUCH_PANEL", id));
}

TEST(HostPanelConfig, AnErrorNamesFileLineAndProblemAndLoadsNothing) {
    const std::string window = "[Window00]\nsize_mm=100,100\n";
    struct Case {
        std::string text;
        int line;
        const char* problem;
    } cases[] = {
        {window + "this line has no equals sign\n", 3, "expected key=value"},
        {window + "[Window01\n", 3, "section header without ']'"},
        {window + "[WindowXY]\n", 3, "bad window section [WindowXY]"},
        {window + "[Window100]\nsize_mm=1,1\n", 3, "bad window section"},
        {window + "[window00]\nsize_mm=1,1\n", 3, "window 0 defined twice"},
        {window + "\n[Window01]\nident=50\n", 4, "window 1 has no size_mm"},
        {"[Window00]\nsize_mm=100\n", 2, "bad size_mm \"100\""},
        {"[Window00]\nsize_mm=0,100\n", 2, "bad size_mm"},
        {"[Window00]\nsize_mm=wide,100\n", 2, "bad size_mm"},
        {window + "ident=NO_SUCH_PANEL\n", 3, "bad ident \"NO_SUCH_PANEL\""},
        {window + "visible=yes\n", 3, "bad visible \"yes\""},
        {window + "gaugeXX=Kestovar!Airspeed, 1, 2\n", 3, "bad gauge key \"gaugexx\""},
        {window + "gauge00=Airspeed, 1, 2\n", 3, "expected Module!Gauge, found \"Airspeed\""},
        {window + "gauge00=Kestovar!, 1, 2\n", 3, "expected Module!Gauge"},
        {window + "gauge00=Kestovar!Airspeed, 1\n", 3, "gauge line needs at least x and y"},
        {window + "gauge00=Kestovar!Airspeed, 1, ten\n", 3, "bad number \"ten\" in gauge line"},
        {window + "gauge00=Kestovar!Airspeed, 1, 2, 3.5, 4\n", 3, "bad number \"3.5\""},
        {window + "gauge00=Kestovar!Airspeed, -1, 2\n", 3, "bad number \"-1\""},
        {window + "gauge00=Kestovar!Airspeed, 1, 2, 99999999999\n", 3, "bad number"},
        {"; only a comment\n[Views]\nx=1\n", 0, "no [WindowNN] section"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        host::PanelConfig config;
        std::string error;
        EXPECT_FALSE(host::parsePanelConfig(c.text, "my.cfg", config, error));
        EXPECT_EQ(error.rfind("my.cfg:" + std::to_string(c.line) + ": ", 0), 0u) << error;
        EXPECT_NE(error.find(c.problem), std::string::npos) << error;
        EXPECT_TRUE(config.windows.empty()) << "nothing is loaded";
    }

    host::PanelConfig config;
    std::string error;
    EXPECT_FALSE(host::readPanelConfig("no/such/panel.cfg", config, error));
    EXPECT_EQ(error, "no/such/panel.cfg: cannot open");
}

TEST_F(HostTest, CockpitPlacesEveryGaugeLineOrNone) {
    host::PanelConfig config;
    std::string error;
    ASSERT_TRUE(host::parsePanelConfig(goodPanel, "panel.cfg", config, error)) << error;
    auto cockpit = host::Cockpit::create(module, "Kestovar", config, error);
    ASSERT_NE(cockpit, nullptr) << error;
    ASSERT_EQ(cockpit->windows().size(), 2u);
    ASSERT_NE(cockpit->find("Turb_Temp", 2), nullptr) << "the module name ignores case";
    EXPECT_EQ(cockpit->find("Turb_Temp", 3), nullptr);
    EXPECT_STREQ(cockpit->find("Turb_Temp", 1)->placement->header().name, "Turb_Temp");

    // The visible windows open at the start; the others wait for their window events.
    cockpit->start();
    EXPECT_TRUE(cockpit->window(0)->open);
    EXPECT_FALSE(cockpit->window(50)->open);
    EXPECT_TRUE(cockpit->find("Airspeed")->placement->installed());
    EXPECT_FALSE(cockpit->find("Registration")->placement->installed());
    cockpit->frame(0.1);
    EXPECT_EQ(cockpit->find("Turb_Temp", 1)->placement->element<Needle>(2).source.token, 650)
        << "engine 2 by its parameter text";
    cockpit->sim.sendKeyEvent(66507, 50);
    cockpit->frame(0.1);
    EXPECT_TRUE(cockpit->window(50)->open);
    EXPECT_TRUE(cockpit->find("Registration")->placement->installed());
    cockpit->stop();

    struct Case {
        const char* line;
        const char* problem;
    } cases[] = {
        {"gauge03=Other!Airspeed, 1, 1", "unknown module \"Other\""},
        {"gauge03=Kestovar!No_Such_Gauge, 1, 1", "no gauge named \"No_Such_Gauge\" in Kestovar"},
        {"gauge03=Kestovar!airspeed, 1, 1", "no gauge named \"airspeed\""},
    };
    for (const Case& c : cases) {
        std::string text = std::string("[Window00]\nsize_mm=10,10\n") +
                           "gauge00=Kestovar!Bendix_DME, 0, 0\n" + c.line + "\n";
        ASSERT_TRUE(host::parsePanelConfig(text, "p.cfg", config, error)) << error;
        error.clear();
        EXPECT_EQ(host::Cockpit::create(module, "Kestovar", config, error), nullptr) << c.line;
        EXPECT_EQ(error.rfind("p.cfg:4: ", 0), 0u) << error;
        EXPECT_NE(error.find(c.problem), std::string::npos) << error;
    }
}
