// The host's panel configuration as we read it, and the cockpit placed from it.
#include "host/core/cockpit.h"
#include "host/core/dib.h"
#include "host/core/panel_config.h"
#include "model/key_events.h"
#include "model/tokens.h"
#include "tests/support.h"

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;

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
    // The name MAIN_PANEL resolves to id 0. That equals the window's number only by coincidence:
    // Window01 has the id 50 from its ident.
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
    // Four numbers use up this line, so no parameter text is left; gauge01 has a fifth item, and
    // that becomes its parameter.
    EXPECT_EQ(airspeed.parameters, "");
    EXPECT_EQ(main.gauges[1].parameters, "2");
    EXPECT_EQ(main.gauges[2].x, 330);
    EXPECT_EQ(main.gauges[2].width, 0) << "no size: the gauge's own";

    const host::WindowConfig& radios = config.windows[1];
    EXPECT_EQ(radios.title, "Radio stack");
    EXPECT_EQ(radios.id, 50);
    EXPECT_FALSE(radios.visible);
    ASSERT_EQ(radios.gauges.size(), 1u);
    // Everything after the fourth number is one string: the blank in front of it is dropped, the
    // blanks and commas inside it stay.
    EXPECT_EQ(radios.gauges[0].parameters, "tN700MS, fQuartz, c0x00FFFF")
        << "the parameter text keeps its commas";

    // An ident is a known name or a number, and blanks around the number are allowed. Starting
    // from -1 shows that the call wrote the value.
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
        {window + "position=9\n", 3, "bad position \"9\": expected 0 to 8"},
        {window + "window_size_ratio=0\n", 3, "bad window_size_ratio \"0\""},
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
        // Many cases open with a complete [Window00], which must not survive the fault after it:
        // the caller gets the whole configuration or no window.
        EXPECT_TRUE(config.windows.empty()) << "nothing is loaded";
    }

    host::PanelConfig config;
    std::string error;
    EXPECT_FALSE(host::readPanelConfig("no/such/panel.cfg", config, error));
    EXPECT_EQ(error, "no/such/panel.cfg: cannot open");
}

// Takes one cockpit from create through start and frame to stop, then shows with single bad lines
// that create returns nothing at all when one gauge cannot be resolved.
TEST_F(HostTest, CockpitPlacesEveryGaugeLineOrNone) {
    host::PanelConfig config;
    std::string error;
    ASSERT_TRUE(host::parsePanelConfig(goodPanel, "panel.cfg", config, error)) << error;
    auto cockpit = host::Cockpit::create(module, "Kestovar", config, error);
    ASSERT_NE(cockpit, nullptr) << error;
    ASSERT_EQ(cockpit->windows().size(), 2u);
    // Turb_Temp stands on two lines, and the second argument of find counts them from 1. Number 2
    // is found only if the line written kestovar! was accepted; 3 gives null.
    ASSERT_NE(cockpit->find("Turb_Temp", 2), nullptr) << "the module name ignores case";
    EXPECT_EQ(cockpit->find("Turb_Temp", 3), nullptr);
    EXPECT_STREQ(cockpit->find("Turb_Temp", 1)->placement->header().name, "Turb_Temp");

    // The visible windows open at the start; the others wait for their window events.
    cockpit->start();
    // window() takes the window's id, not its place in the list, so Window01 is reached by its
    // ident 50.
    EXPECT_TRUE(cockpit->window(0)->open);
    EXPECT_FALSE(cockpit->window(50)->open);
    EXPECT_TRUE(cockpit->find("Airspeed")->placement->installed());
    EXPECT_FALSE(cockpit->find("Registration")->placement->installed());
    cockpit->frame(0.1);
    // The first Turb_Temp line is the one with parameter 2, so placement 1 must read engine 2's
    // temperature: the parameter chooses the token, not the order of the lines.
    EXPECT_EQ(elementOf<Needle>(*cockpit->find("Turb_Temp", 1)->placement, bitmapTurbTempNeedle)
                  .source.token,
              tokenTurbineTemperature2)
        << "engine 2 by its parameter text";
    // The event carries the window's id. Its effect is checked after another frame, which gives
    // the cockpit its turn to act; opening the window is also what installs the gauge in it.
    cockpit->sim().sendKeyEvent(keyWindowOpen, 50);
    cockpit->frame(0.1);
    EXPECT_TRUE(cockpit->window(50)->open);
    EXPECT_TRUE(cockpit->find("Registration")->placement->installed());
    cockpit->stop();

    // These lines are well formed, so the parser accepts them, and only create, which has the
    // module at hand, can refuse them. Unlike the module's name, a gauge's name must match in
    // case: airspeed fails where Airspeed is placed.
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

// What the simulator reads and we do not use is kept; a repeated gauge key is the INI reader's
// case: the first one counts, the later one is named in a warning.
TEST(HostPanelConfig, KeepsTheSimulatorsKeysAndWarnsOfARepeatedGaugeKey) {
    const std::string text = "\xEF\xBB\xBF// saved by a Windows editor\n"
                             "[VIEWS]\n"
                             "VIEW_FORWARD_WINDOWS=MAIN_PANEL\n"
                             "[Window00]\n"
                             "file=main.bmp\n"
                             "size_mm=400,300\n"
                             "position=7\n"
                             "window_size_ratio=0.75\n"
                             "background_color=0,0,0\n"
                             "gauge00=Kestovar!Airspeed, 0, 0, 100, 100\n"
                             "gauge00=Kestovar!ADI, 100, 0, 100, 100\n"
                             "gauge01=Kestovar!ADI, 200, 0, 100, 100\n";
    host::PanelConfig config;
    std::string error;
    ASSERT_TRUE(host::parsePanelConfig(text, "dir/panel.cfg", config, error)) << error;
    const host::WindowConfig& w = config.windows.at(0);
    EXPECT_EQ(w.background, "main.bmp");
    // Compared as paths: the Windows host joins with its own separator.
    EXPECT_EQ(std::filesystem::path(host::backgroundPath(config, w)),
              std::filesystem::path("dir/main.bmp"))
        << "beside the configuration";
    EXPECT_EQ(w.position, 7);
    EXPECT_DOUBLE_EQ(w.sizeRatio, 0.75);
    // Only background_color has no field of its own; file, size_mm, position and window_size_ratio
    // were read into theirs. It keeps its line number, 9, counted from the marked comment line as
    // 1.
    ASSERT_EQ(w.otherKeys.size(), 1u);
    EXPECT_EQ(w.otherKeys[0].key, "background_color");
    EXPECT_EQ(w.otherKeys[0].line, 9);
    ASSERT_EQ(config.otherSections.size(), 1u);
    EXPECT_EQ(config.otherSections[0].name, "VIEWS");
    ASSERT_EQ(config.otherSections[0].entries.size(), 1u);
    EXPECT_EQ(config.otherSections[0].entries[0].value, "MAIN_PANEL");

    ASSERT_EQ(w.gauges.size(), 2u);
    EXPECT_EQ(w.gauges[0].gauge, "Airspeed") << "the first of two equal keys wins";
    EXPECT_EQ(w.gauges[1].gauge, "ADI");
    // The warning starts with the line of the key that is dropped, 11, and then names the line of
    // the one that stays, 10.
    ASSERT_EQ(config.warnings.size(), 1u);
    EXPECT_EQ(config.warnings[0], "dir/panel.cfg:11: warning: gauge00 repeats the key of line "
                                  "10: the first one is placed, this one ignored");
}

// A gauge under another cannot be clicked, one past the window's edge cannot be seen.
TEST(HostPanelConfig, WarnsOfGaugesOutsideTheirWindowOrOverlapping) {
    const std::string text = "[Window00]\nsize_mm=300,200\n"
                             "gauge00=M!Big, 0, 0, 100, 100\n"
                             "gauge01=M!Big, 100, 0, 100, 100\n" // touching is fine
                             "gauge02=M!Small, 150, 90\n"        // own size 40x20
                             "gauge03=M!Small, 250, 150, 60\n"   // 60 wide, so 30 high
                             "gauge04=M!Unknown, 290, 190\n"     // no size known
                             "[Window01]\nsize_mm=50,50\n"
                             "gauge00=M!Big, 0, 0, 50, 50\n"; // the other window's own
    host::PanelConfig config;
    std::string error;
    ASSERT_TRUE(host::parsePanelConfig(text, "p.cfg", config, error)) << error;
    // The callback supplies a gauge's own size, and false means it is unknown. Big gets false too,
    // but its lines give both numbers. For Small with only a width of 60, the height follows from
    // the proportions: 60 * 20 / 40 = 30.
    host::checkPlacements(config, [](const host::GaugeLine& g, int& w, int& h) {
        if (g.gauge != "Small")
            return false;
        w = 40;
        h = 20;
        return true;
    });
    EXPECT_EQ(config.warnings,
              (std::vector<std::string>{
                  "p.cfg:5: warning: Small overlaps Big of line 4",
                  "p.cfg:6: warning: Small (250,150 60x30) stands outside its 300x200 window",
              }));
}

// The shipped panel hides nothing: every gauge in its window, none under another, every
// window's background beside it at the window's size.
TEST_F(HostTest, TheShippedPanelPlacesEveryGaugeInSightOnItsBackground) {
    host::PanelConfig config;
    std::string error;
    ASSERT_TRUE(host::readPanelConfig(KESTOVAR_PANEL_DIR "/panel.cfg", config, error)) << error;
    EXPECT_TRUE(config.warnings.empty());
    auto cockpit = host::Cockpit::create(module, "Kestovar", config, error);
    ASSERT_NE(cockpit, nullptr) << error;
    // These warnings come from the cockpit, not from the reader checked above. ADD_FAILURE does
    // not end the test, so one run lists them all.
    for (const std::string& w : cockpit->warnings())
        ADD_FAILURE() << w;

    // A file that cannot be opened gives an empty vector, which then fails the decoding or the
    // comparison below.
    auto read = [](const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
    };
    for (const host::WindowConfig& w : config.windows) {
        SCOPED_TRACE(w.title);
        std::vector<uint8_t> shipped = read(host::backgroundPath(config, w));
        host::Image image;
        ASSERT_TRUE(host::decodeBmpFile(shipped, image)) << w.background;
        EXPECT_EQ(image.width, w.width);
        EXPECT_EQ(image.height, w.height);
        // The artwork tool painted it: the build's copy is the same (copy it over if not).
        EXPECT_TRUE(shipped == read(fs::path("artwork/panel") / w.background))
            << "panel/" << w.background << " differs from the build's artwork/panel/"
            << w.background;
    }
}

// A file that is not a panel's text is refused by name, its bytes never echoed.
TEST(HostPanelConfig, RefusesAFolderAndAFileThatIsNotText) {
    fs::path dir = fs::temp_directory_path() / ("kestovar_cfg_" + std::to_string(getpid()));
    fs::create_directories(dir);
    fs::path binary = dir / "panel.cfg";
    // The first line is a proper window header, so the refusal has to come from the bytes after
    // it. The literal is split after \x7f because E is a hex digit and would be taken into the
    // escape. The unnamed stream is destroyed at the end of the statement, which closes the file
    // before it is read.
    std::ofstream(binary, std::ios::binary) << std::string("[Window00]\n\x7f"
                                                           "ELF\x01\x01\0\x1b[2J",
                                                           16);
    host::PanelConfig config;
    std::string error;
    EXPECT_FALSE(host::readPanelConfig(binary.string(), config, error));
    EXPECT_EQ(error, binary.string() + ": not a text file");
    EXPECT_FALSE(host::readPanelConfig(dir.string(), config, error));
    EXPECT_EQ(error, dir.string() + ": is a folder, not a file");
    fs::remove_all(dir);
}
