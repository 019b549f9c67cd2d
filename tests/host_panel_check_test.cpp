// gaugehost check over a table of bad panels: each planted fault found at its line, errors
// apart from warnings, and the shipped panel clean.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "host/core/panel_check.h"
#include "tests/support.h"

#if !defined(_WIN32)
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace {

namespace fs = std::filesystem;

const std::string window = "[Window00]\nsize_mm=400,200\n";

// The name bad.cfg given to the parser is what the findings begin with; no such file is read.
// "Kestovar" is the module name that gauge lines must carry before the "!".
host::PanelFindings check(const std::string& text) {
    host::PanelConfig config;
    std::string error;
    EXPECT_TRUE(host::parsePanelConfig(text, "bad.cfg", config, error)) << error;
    return host::checkPanel(config, testing_support::module(), "Kestovar");
}

} // namespace

TEST(HostPanelCheck, FindsEveryPlantedFaultAtItsLine) {
    // The numbers are chosen so that each text shows its own fault and no other. At x 350 a gauge
    // 100 wide ends at 450, past the 400 of the window; at its own 300 x 300 from x 200 it ends at
    // 500. In the repeated key and numbering gap cases the second gauge starts at x 200, clear of
    // the first, which ends at 100, so no overlap warning joins in.
    struct Case {
        const char* fault;
        std::string text;
        std::vector<std::string> lines;
        int errors, warnings;
    } cases[] = {
        {"unknown gauge",
         window + "gauge00=Kestovar!Airspeeed, 0, 0, 100, 100\n",
         {"bad.cfg:3: error: no gauge named \"Airspeeed\" in Kestovar (did you mean Airspeed?)"},
         1,
         0},
        {"unknown module",
         window + "gauge00=Other!Airspeed, 0, 0, 100, 100\n",
         {"bad.cfg:3: error: unknown module \"Other\": the lines name this module Kestovar"},
         1,
         0},
        {"overlap",
         window + "gauge00=Kestovar!Airspeed, 0, 0, 100, 100\n"
                  "gauge01=Kestovar!Altimeter, 50, 50, 100, 100\n",
         {"bad.cfg:4: warning: Altimeter overlaps Airspeed of line 3"},
         0,
         1},
        {"outside",
         window + "gauge00=Kestovar!Airspeed, 350, 0, 100, 100\n",
         {"bad.cfg:3: warning: Airspeed (350,0 100x100) stands outside its 400x200 window"},
         0,
         1},
        // At its own size where the line gives none: the Airspeed's bitmap is 300 x 300.
        {"outside at its own size",
         window + "gauge00=Kestovar!Airspeed, 200, 0\n",
         {"bad.cfg:3: warning: Airspeed (200,0 300x300) stands outside its 400x200 window"},
         0,
         1},
        {"repeated key",
         window + "gauge00=Kestovar!Airspeed, 0, 0, 100, 100\n"
                  "gauge00=Kestovar!Altimeter, 200, 0, 100, 100\n",
         {"bad.cfg:4: warning: gauge00 repeats the key of line 3: the first one is placed, this "
          "one ignored"},
         0,
         1},
        {"numbering gap",
         window + "gauge00=Kestovar!Airspeed, 0, 0, 100, 100\n"
                  "gauge02=Kestovar!Altimeter, 200, 0, 100, 100\n",
         {"bad.cfg:4: warning: gauge02 follows a gap in the window's numbers (no gauge01): the "
          "simulator may stop reading the window's gauges at the gap"},
         0,
         1},
        {"missing background",
         window + "file=no_such.bmp\n",
         {"bad.cfg:1: warning: cannot open the background no_such.bmp"},
         0,
         1},
        // The gauge in error is left out, and the rest still placed and checked.
        {"several at once",
         window + "gauge00=Kestovar!Airspeed, 0, 0, 100, 100\ngauge01=Kestovar!Nothing, 0, 0\n"
                  "gauge02=Kestovar!Altimeter, 50, 0, 100, 100\n",
         {"bad.cfg:4: error: no gauge named \"Nothing\" in Kestovar",
          "bad.cfg:5: warning: Altimeter overlaps Airspeed of line 3"},
         1,
         1},
    };
    for (const Case& c : cases) {
        host::PanelFindings found = check(c.text);
        // Whole lists are compared, so an extra finding or a different order fails as surely as a
        // missing one.
        EXPECT_EQ(found.lines, c.lines) << c.fault;
        EXPECT_EQ(found.errors, c.errors) << c.fault;
        EXPECT_EQ(found.warnings, c.warnings) << c.fault;
    }
}

TEST(HostPanelCheck, TheShippedPanelIsClean) {
    host::PanelConfig config;
    std::string error;
    ASSERT_TRUE(host::readPanelConfig(KESTOVAR_PANEL_DIR "/panel.cfg", config, error)) << error;
    host::PanelFindings found = host::checkPanel(config, testing_support::module(), "Kestovar");
    // The message after << is evaluated only when the expectation fails, so the first line is
    // never read from an empty list.
    EXPECT_TRUE(found.lines.empty()) << found.lines[0];
    // Guards against a panel that has no findings merely because hardly anything was placed.
    EXPECT_GT(found.placed, 70);
}

#if defined(GAUGEHOST_PATH)
// The command: the findings on standard output, a summary, and exit 1 on any error.
TEST(HostPanelCheck, TheCommandPrintsFindingsAndFailsOnAnError) {
    fs::path dir = fs::temp_directory_path() / ("kestovar_check_" + std::to_string(getpid()));
    fs::create_directories(dir);
    // A warning alone leaves the exit status at 0. An empty out does not mean silence: it marks
    // the panel the parser refuses, whose message is compared separately below.
    struct Case {
        const char* panel;
        std::string text;
        int status;
        std::string out;
    } cases[] = {
        {"warned.cfg", window + "gauge00=Kestovar!Airspeed, 350, 0, 100, 100\n", 0,
         "warned.cfg:3: warning: Airspeed (350,0 100x100) stands outside its 400x200 window\n"
         "warned.cfg: 1 window, 1 gauge placed: 0 errors, 1 warning\n"},
        {"wrong.cfg", window + "gauge00=Kestovar!Airspeeed, 0, 0\n", 1,
         "wrong.cfg:3: error: no gauge named \"Airspeeed\" in Kestovar (did you mean "
         "Airspeed?)\nwrong.cfg: 1 window, 0 gauges placed: 1 error, 0 warnings\n"},
        {"unread.cfg", window + "gauge00=Kestovar!Airspeed, 99999, 0\n", 1, ""},
    };
    for (const Case& c : cases) {
        std::ofstream(dir / c.panel) << c.text;
        // Changing directory first lets the panel be named without its path, so the output starts
        // with "warned.cfg" and not with a temporary directory. It also means that a relative
        // GAUGEHOST_PATH would be looked up from there. Standard error joins the pipe, so messages
        // from either stream are captured.
        std::string command =
            "cd " + dir.string() + " && " + GAUGEHOST_PATH + " check " + c.panel + " 2>&1";
        FILE* pipe = popen(command.c_str(), "r");
        ASSERT_NE(pipe, nullptr);
        std::string out;
        char chunk[4096];
        size_t n;
        // The output is read to its end before pclose, which waits for the command: a command
        // blocked on a full pipe would never exit.
        while ((n = fread(chunk, 1, sizeof chunk, pipe)) > 0)
            out.append(chunk, n);
        int status = pclose(pipe);
        // pclose returns a wait status, not the exit code itself, which WEXITSTATUS takes out of
        // it.
        EXPECT_EQ(WEXITSTATUS(status), c.status) << c.panel << ": " << out;
        // With x at 99999, over the 32767 limit, the panel is refused on reading: one message and
        // no summary line.
        if (!c.out.empty())
            EXPECT_EQ(out, c.out) << c.panel;
        else
            EXPECT_EQ(out, "gaugehost: unread.cfg:3: x 99999 is beyond what a picture can hold "
                           "(32767 a side)\n");
    }
    fs::remove_all(dir);
}
#endif
