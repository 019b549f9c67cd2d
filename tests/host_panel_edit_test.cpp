// The designer's edits of panel.cfg: only the lines edited change, byte for byte; saving is
// atomic and keeps the previous file; a reload that does not parse keeps the running panel.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "host/core/panel_edit.h"
#include "host/core/panel_reload.h"
#include "model/tokens.h"
#include "tests/support.h"

namespace {

namespace fs = std::filesystem;

// CRLF lines, comments, an unknown key and a section the host does not read, a last line
// without its ending.
const char* const original = "// the panel\r\n"
                             "[Window00]\r\n"
                             "size_mm=600,300\r\n"
                             "; odd key kept\r\n"
                             "zoom_factor=3\r\n"
                             "gauge00=Kestovar!Airspeed,  20,40,180,180\r\n"
                             "\r\n"
                             "gauge07=Kestovar!ADI, 210, 40, 180, 180, s1\r\n"
                             "[VIEWS]\r\n"
                             "VIEW_FORWARD_WINDOWS=MAIN_PANEL\r\n"
                             "[Window01]\r\n"
                             "size_mm=200,100\r\n"
                             "ident=OVERHEAD_PANEL";

// Each case edits its own copy of the original text. The line numbers used, such as 6 and 8, and
// those in config fit only that unedited text. The expected results are built with plain string
// operations, independently of the functions under test.
TEST(PanelEdit, ChangesOnlyTheLinesEditedAndKeepsTheRestByteForByte) {
    host::PanelConfig config;
    std::string error;
    ASSERT_TRUE(host::parsePanelConfig(original, "panel.cfg", config, error)) << error;
    // The new position is 20 + 17 = 37 and 40 - 5 = 35. The line is written anew from its fields,
    // so its uneven blanks become one after each comma.
    host::GaugeLine moved = config.windows[0].gauges[0];
    moved.x += 17;
    moved.y -= 5;
    // Width and height 0 mean that no size is given, so the line written for it ends after x and
    // y.
    host::GaugeLine added{0, "Kestovar", "Altimeter", 5, 6, 0, 0, ""};
    struct Case {
        const char* what;
        std::function<bool(std::string&)> edit;
        std::string expected;
    } cases[] = {
        {"move",
         [&](std::string& t) {
             return host::replaceLine(t, 6, host::gaugeLineText("gauge00", moved));
         },
         std::string(original).replace(
             std::string(original).find("gauge00=Kestovar!Airspeed,  20,40,180,180"), 41,
             "gauge00=Kestovar!Airspeed, 37, 35, 180, 180")},
        {"add after the window's last gauge, the next free number",
         [&](std::string& t) { return host::addGaugeLine(t, config, 0, added) == 9; },
         std::string(original).insert(std::string(original).find("[VIEWS]"),
                                      "gauge08=Kestovar!Altimeter, 5, 6\r\n")},
        {"add to a window without gauges, at its end without an ending",
         [&](std::string& t) { return host::addGaugeLine(t, config, 1, added) == 14; },
         std::string(original) + "\r\ngauge00=Kestovar!Altimeter, 5, 6"},
        {"remove", [&](std::string& t) { return host::removeLine(t, 8); },
         std::string(original).erase(
             std::string(original).find("gauge07"),
             std::string("gauge07=Kestovar!ADI, 210, 40, 180, 180, s1\r\n").size())},
        {"no such line", [&](std::string& t) { return !host::replaceLine(t, 99, "x"); }, original},
    };
    for (const Case& c : cases) {
        std::string text = original;
        EXPECT_TRUE(c.edit(text)) << c.what;
        EXPECT_EQ(text, c.expected) << c.what;
        host::PanelConfig again;
        EXPECT_TRUE(host::parsePanelConfig(text, "panel.cfg", again, error)) << c.what << error;
    }
    std::string untouched = original;
    // Lines count from 1, so 0 is free to mean failure, and a failed edit leaves the text as it
    // was.
    EXPECT_EQ(host::addGaugeLine(untouched, config, 5, added), 0) << "a window the panel lacks";
    EXPECT_EQ(untouched, original);
}

TEST(PanelEdit, SavingReplacesTheFileAtomicallyAndKeepsTheLastOneAsBak) {
    // The seed can be the same in two runs, so a folder left by an earlier one is removed first; a
    // stray file in it would upset the count of files below.
    fs::path dir =
        fs::temp_directory_path() /
        ("panel_edit_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::string path = (dir / "panel.cfg").string();
    std::ofstream(path, std::ios::binary) << original;
    std::string error;
    ASSERT_TRUE(host::savePanelText(path, "new text\r\n", error)) << error;
    std::string now, bak;
    ASSERT_TRUE(host::readWholeFile(path, now));
    ASSERT_TRUE(host::readWholeFile(path + ".bak", bak));
    EXPECT_EQ(now, "new text\r\n");
    EXPECT_EQ(bak, original);
    size_t files = 0;
    for (auto& e : fs::directory_iterator(dir))
        files += e.is_regular_file();
    EXPECT_EQ(files, 2U) << "no temporary file is left";
    EXPECT_FALSE(host::savePanelText((dir / "missing" / "panel.cfg").string(), "x", error));
    EXPECT_FALSE(error.empty());
    fs::remove_all(dir);
}

TEST(PanelReload, ABrokenTextKeepsTheRunningPanelAndAGoodOneKeepsItsWindowsOpen) {
    host::PanelSource source{&testing_support::module(), "Kestovar", "panel.cfg"};
    const std::string good = "[Window00]\nsize_mm=300,200\ngauge00=Kestovar!Airspeed, 0, 0\n"
                             "[Window01]\nsize_mm=300,200\nident=OVERHEAD_PANEL\nvisible=0\n"
                             "gauge00=Kestovar!ADI, 0, 0\n";
    host::PanelConfig config;
    std::string error;
    auto first = host::rebuildCockpit(source, good, nullptr, config, error);
    ASSERT_NE(first, nullptr) << error;
    // Window01 starts closed because of visible=0, so its being open can come only from this call.
    // That is what makes the check after the rebuild mean something.
    first->toggleWindow(first->windows()[1].config.id);
    ASSERT_TRUE(first->windows()[1].open);

    // The added line parses and fails only when the gauge is looked up in the module. The running
    // cockpit must not be stopped before the new one is known to work, or this failure would leave
    // none running.
    auto broken = host::rebuildCockpit(source, good + "gauge01=Kestovar!No_Such_Gauge, 1, 1\n",
                                       first.get(), config, error);
    EXPECT_EQ(broken, nullptr);
    EXPECT_EQ(error.rfind("panel.cfg:9:", 0), 0U) << error;
    EXPECT_TRUE(first->windows()[1].gauges[0].placement->installed()) << "the old panel runs on";

    auto second = host::rebuildCockpit(source, good + "gauge01=Kestovar!Altimeter, 100, 0\n",
                                       first.get(), config, error);
    ASSERT_NE(second, nullptr) << error;
    EXPECT_TRUE(second->windows()[1].open) << "the window opened by hand stays open";
    EXPECT_EQ(second->windows()[1].gauges.size(), 2U);
    // The old cockpit still exists, as first owns it, and can be asked. The rebuild itself stopped
    // it, so only second is stopped here.
    EXPECT_FALSE(first->windows()[0].gauges[0].placement->installed()) << "the old one stopped";
    second->stop();
}

// What fly and the studio do when the file changes on disk: the text read into the running
// cockpit, whose unchanged gauges fly on with what they hold.
TEST(PanelReload, AReloadKeepsTheUnchangedGaugesRunningAndABrokenTextChangesNothing) {
    host::PanelSource source{&testing_support::module(), "Kestovar", "panel.cfg"};
    const std::string good = "[Window00]\nsize_mm=300,200\ngauge00=Kestovar!Airspeed, 0, 0\n"
                             "gauge01=Kestovar!Flaps_Position, 100, 0\n";
    host::PanelConfig config;
    std::string error;
    auto cockpit = host::rebuildCockpit(source, good, nullptr, config, error);
    ASSERT_NE(cockpit, nullptr) << error;
    cockpit->sim().set(tokenAirspeed, 150);
    // The cockpit owns the placement; this plain pointer is kept to compare addresses after the
    // reload and is valid only while that placement lives.
    host::Placement* airspeed = cockpit->find("Airspeed")->placement.get();
    airspeed->updateElements(); // what it shows lives in the placement
    ASSERT_DOUBLE_EQ(viewOf(*airspeed, bitmapAirspeedNeedle).value, 150);

    EXPECT_FALSE(host::reloadCockpit(source, good + "gauge02=Kestovar!No_Such_Gauge, 1, 1\n",
                                     *cockpit, config, error));
    EXPECT_EQ(error.rfind("panel.cfg:5:", 0), 0U) << error;
    EXPECT_EQ(cockpit->windows()[0].gauges.size(), 2U) << "nothing changed";

    ASSERT_TRUE(host::reloadCockpit(source, good + "gauge02=Kestovar!Altimeter, 200, 0\n", *cockpit,
                                    config, error))
        << error;
    EXPECT_EQ(config.windows[0].gauges.size(), 3U) << "the new text is the one followed";
    // An ASSERT is needed here: had the placement been replaced, the next line would read through
    // a dangling pointer.
    ASSERT_EQ(cockpit->find("Airspeed")->placement.get(), airspeed) << "flies on";
    EXPECT_DOUBLE_EQ(viewOf(*airspeed, bitmapAirspeedNeedle).value, 150);
    EXPECT_TRUE(cockpit->find("Altimeter")->placement->installed());
    cockpit->stop();
}

} // namespace
