// gaugehost's command line as a panel designer meets it: each command line with the exit code
// and message it gives (help on standard output; one error line on standard error, 2 for a
// command line that is wrong, 1 for a failure).
#if defined(GAUGEHOST_PATH)

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support.h"

namespace {

namespace fs = std::filesystem;

// status is the command's exit code, or -1 when the pipe could not be opened or the shell did not
// exit normally. No test expects -1, so both cases show up as a wrong status.
struct CommandResult {
    int status;
    std::string out, err;
};

// environment: what comes before the command in the shell (variables, a change of folder);
// OpenAL Soft's null output unless it says otherwise.
CommandResult gaugehost(const std::string& arguments,
                        const std::string& environment = "ALSOFT_DRIVERS=null") {
    // popen hands back standard output alone, so standard error goes through a file. The process
    // id keeps test processes running side by side apart; within one process the calls follow each
    // other and reuse the name.
    fs::path errFile = fs::temp_directory_path() / ("gaugehost-cli-" + std::to_string(getpid()));
    // The shell reads this line unquoted, which the tests use: the environment may be "cd FOLDER
    // &&" and an argument may hold a $(printf ...). The redirection belongs to gaugehost itself,
    // not to a cd before it. Text with spaces or shell signs in it needs its own quotes.
    std::string command =
        environment + " " + GAUGEHOST_PATH + " " + arguments + " 2>" + errFile.string();
    CommandResult run{-1, "", ""};
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return run;
    char chunk[4096];
    size_t n;
    // Reads to the end before pclose, since a command with more output than the pipe holds would
    // otherwise never finish. Appending n bytes, not a C string, keeps zero bytes in the output.
    while ((n = fread(chunk, 1, sizeof chunk, pipe)) > 0)
        run.out.append(chunk, n);
    // Waits for the command to end, so the error file is complete when it is read below.
    int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream err(errFile);
    std::stringstream text;
    text << err.rdbuf();
    run.err = text.str();
    fs::remove(errFile);
    return run;
}

// Counts line ends, not pieces of text: "a\nb" gives 1. A message whose last line lacks its
// newline therefore comes out one short, and the checks for exactly one error line also prove that
// the line is ended.
size_t lines(const std::string& s) {
    size_t count = 0;
    for (char c : s)
        count += c == '\n';
    return count;
}

// rfind from position 0 can match only at the very start, so it does not search the rest of a long
// output.
bool startsWith(const std::string& s, const std::string& prefix) {
    return s.rfind(prefix, 0) == 0;
}

// The macro is a string literal joined to "./" by the compiler. The name holds only from the
// folder the tests run in, so a command that changes folder must use the bare name.
const std::string module = "./" KESTOVAR_MODULE_NAME;

} // namespace

TEST(GaugehostCommand, ListsTheCatalogueWithoutTrailingBlanks) {
    // The module named by its path, found beside gaugehost, or named bare from another folder.
    const std::string elsewhere = "cd " + fs::temp_directory_path().string() + " &&";
    // Each form pairs the arguments with what precedes them in the shell. The last one runs from
    // the temporary folder, where the module can be found only by way of gaugehost's own place, so
    // GAUGEHOST_PATH must hold from any folder.
    const std::pair<std::string, std::string> forms[] = {
        {"list " + module, ""}, {"list", ""}, {"list " KESTOVAR_MODULE_NAME, elsewhere}};
    for (const auto& [arguments, where] : forms) {
        // A given environment replaces the default argument whole, so the null sound output has to
        // be named again here.
        CommandResult run = gaugehost(arguments, where + " ALSOFT_DRIVERS=null");
        EXPECT_EQ(run.status, 0) << arguments << ": " << run.err;
        // One line for each gauge and no heading: the count must change when a gauge joins or
        // leaves the catalogue, and so must the number of the last entry checked below.
        EXPECT_EQ(lines(run.out), 72u) << arguments;
        EXPECT_NE(run.out.find(" 1  Registration"), std::string::npos) << run.out;
        EXPECT_NE(run.out.find("72  Autopilot"), std::string::npos);
        // Looks for a blank right before a line end, which padding of the last column would leave.
        EXPECT_EQ(run.out.find(" \n"), std::string::npos) << "a line ends in a blank";
    }
}

TEST(GaugehostCommand, ShowsWhatAGaugeDisplays) {
    CommandResult run = gaugehost("show " + module + " Airspeed --set 61=150 --click 5,5");
    EXPECT_EQ(run.status, 0) << run.err;
    // The column widths are part of the expected text, so a change to the report's layout fails
    // here even when the values are right.
    EXPECT_NE(run.out.find("Needle       bitmap 420   value 150"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("tooltip help id 43778"), std::string::npos);
    EXPECT_NE(run.out.find("Airspeed (300x300 px, 100 mm wide)"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("after click 5,5 (no area takes it)"), std::string::npos) << run.out;
    // The same angle appears twice, rounded to two decimals and then raw to three: 353.774 gives
    // 353.77.
    EXPECT_NE(run.out.find("value 150, angle 353.77 deg (raw 353.774) (lit) token 61 airspeed"),
              std::string::npos)
        << "each element names the variable it read: " << run.out;
    // A variable by name and unit: the same needle.
    CommandResult named = gaugehost("show Airspeed --set airspeed=277.8km/h");
    // A knot is 1.852 km/h, so 277.8 / 1.852 = 150, the value that --set 61=150 gave above.
    EXPECT_NE(named.out.find("Needle       bitmap 420   value 150"), std::string::npos)
        << named.out << named.err;
    // The token read is the one standing in the element after install: engine 2's here.
    run = gaugehost("show " + module + " Turb_Temp --param 2");
    EXPECT_NE(run.out.find("token 650 turbine_temperature_2"), std::string::npos) << run.out;
}

TEST(GaugehostCommand, ShowsTheElementsAfterEveryClick) {
    // The landing-lights switch: a click sends its event; with no model the lever stays.
    CommandResult run = gaugehost("show Landing_Lights_Switch --set 14=1 --click 20,30 --click 1,1 "
                                  "--click 38,59");
    EXPECT_EQ(run.status, 0) << run.err;
    // An area of 39x60 from (0,0) takes x from 0 to 38 and y from 0 to 59. The clicks at 1,1 and
    // 38,59 therefore try it close to one corner and on the last pixel of the opposite one.
    EXPECT_NE(run.out.find("area (0,0) 39x60 flags 0x20000000 callback"), std::string::npos)
        << run.out;
    // Positions in the output stand for the order of the reports. Each find gives the first match,
    // so the event lying between the first two click headings shows that it was printed under the
    // click that sent it.
    size_t first = run.out.find("after the first frame");
    size_t click = run.out.find("after click 20,30\n");
    size_t event = run.out.find("key event 65751 value 0");
    size_t second = run.out.find("after click 1,1\n");
    size_t last = run.out.find("after click 38,59\n");
    // An assertion, because the comparisons below mean little when the reports did not run to the
    // last click.
    ASSERT_NE(last, std::string::npos) << run.out;
    EXPECT_LT(first, click);
    EXPECT_LT(click, event);
    EXPECT_LT(event, second);
    // The starter selector keeps its own position: each report shows where the click left it.
    CommandResult selector = gaugehost("show Starter_Selector_Left --click 20,10 --click 20,50");
    EXPECT_EQ(selector.status, 0) << selector.err;
    std::vector<std::string> states;
    // Walks over each "Icon" in the output and takes the seven characters from the next "state",
    // such as "state 1". Starting again at at + 1 keeps find from returning the same match for
    // ever.
    for (size_t at = selector.out.find("Icon"); at != std::string::npos;
         at = selector.out.find("Icon", at + 1))
        states.push_back(selector.out.substr(selector.out.find("state", at), 7));
    // Three reports for two clicks, as the first frame has its own: state 1 at the start, 2 after
    // the click at 20,10, and 1 again after the one at 20,50.
    EXPECT_EQ(states, (std::vector<std::string>{"state 1", "state 2", "state 1"})) << selector.out;
}

TEST(GaugehostCommand, EachCommandLineGivesItsExitCodeAndMessage) {
    struct Case {
        // Goes to the shell as written. That is how a case makes bytes that are awkward to type:
        // printf turns \033 into the escape byte, which the message must then show as the visible
        // text \x1B.
        std::string arguments;
        int status;
        // Only a start is compared, so a case may stop before wording that varies, such as the
        // loader's own reason. A case that ends in a newline pins the whole line.
        std::string says; // the start of the one error line, or a line of the help
    } cases[] = {
        // Help and version on standard output.
        {"--help", 0, "usage: gaugehost list [MODULE]"},
        {"-h", 0, "       gaugehost show [MODULE] GAUGE"},
        {"show --help", 0, "usage: gaugehost show [MODULE] GAUGE"},
        {"run -h", 0, "usage: gaugehost run PANEL.cfg SCENARIO"},
        {"--version", 0, "gaugehost " KESTOVAR_VERSION},
        // Usage errors.
        {"fold " + module, 2, "gaugehost: unknown command \"fold\" (commands: list, show"},
        {"show " + module + " Airspeed --set 61=fast", 2,
         "gaugehost: --set \"61=fast\": bad value \"fast\" for airspeed (knots)\n"},
        {"show " + module + " Airspeed --set airsped=150", 2,
         "gaugehost: --set \"airsped=150\": no variable named \"airsped\" (did you mean "
         "airspeed?)\n"},
        {"render Airspeed x.png --set 0=1", 2, "gaugehost: --set \"0=1\": bad token \"0\""},
        {"show " + module + " Airspeed --click 5", 2, "gaugehost: --click: bad \"5\""},
        {"show Airspeed --click 300,5", 2,
         "gaugehost: --click 300,5 lies outside Airspeed, 300x300"},
        {"show Airspeed --click -1,5", 2, "gaugehost: --click -1,5 lies outside Airspeed"},
        {"show " + module + " Airspeed --frobnicate", 2,
         "gaugehost: show has no option \"--frobnicate\" (gaugehost show --help tells more)"},
        {"render Airspeed x.png --click 1,1", 2, "gaugehost: render has no option \"--click\""},
        {"show Airspeed --clik 1,1", 2,
         "gaugehost: show has no option \"--clik\" (did you mean --click?)"},
        {"show Airspeed --param", 2, "gaugehost: --param needs a value, TEXT"},
        {"render Airspeed x.png --night=1", 2, "gaugehost: --night takes no value"},
        {"render Airspeed x.png --scale 2 --scale 3", 2, "gaugehost: --scale is given twice"},
        {"render Airspeed x.png --scale 0", 2,
         "gaugehost: --scale: bad \"0\": expected a number from 0.1 to 8\n"},
        {"render Airspeed x.png --frames abc", 2,
         "gaugehost: --frames: bad \"abc\": expected a whole number from 1 to 100000\n"},
        {"--Version", 2, "gaugehost: unknown option \"--Version\" (did you mean --version?)"},
        {"-v", 2, "gaugehost: unknown option \"-v\" (did you mean --version?)"},
        {"shw Airspeed", 2, "gaugehost: unknown command \"shw\" (did you mean show?)"},
        // The words: what is missing, or one too many; a module alone names no gauge.
        {"show", 2, "gaugehost: show: GAUGE is missing (gaugehost show --help tells more)"},
        {"show " + module, 2, "gaugehost: show: GAUGE is missing after \"" + module + "\""},
        {"show a b c", 2, "gaugehost: show: one word too many, \"c\""},
        {"list " + module + " Airspeed", 2, "gaugehost: list: one word too many, \"Airspeed\""},
        {"show " + module + " Airspeed --module " + module, 2,
         "gaugehost: the module is named twice"},
        {"render Airspeed", 2, "gaugehost: render: OUT.png is missing after \"Airspeed\""},
        {"render " + module + " Airspeed", 2,
         "gaugehost: render: OUT.png is missing after \"Airspeed\""},
        {"render Airspeed /tmp", 2,
         "gaugehost: render: \"/tmp\" is a folder: name the picture, ending in .png, inside it"},
        {"render Airspeed x.txt", 2, "gaugehost: cannot write \"x.txt\": render writes PNG"},
        {"run panel.cfg", 2, "gaugehost: run: SCENARIO is missing after \"panel.cfg\""},
        {"doc " + module, 2, "gaugehost: doc: OUTDIR is missing after \"" + module + "\""},
        // Failures.
        {"show ./no_such_module.so Airspeed", 1, "gaugehost: cannot load module"},
        {"show " + module + " No_Such_Gauge", 1,
         "gaugehost: no gauge named \"No_Such_Gauge\" in the module\n"},
        {"show airspeed", 1,
         "gaugehost: no gauge named \"airspeed\" in the module (did you mean Airspeed?)\n"},
        {"show Airsped", 1,
         "gaugehost: no gauge named \"Airsped\" in the module (did you mean "
         "Airspeed?)\n"},
        // A long or hostile name is echoed as a short escaped excerpt.
        {"show " + std::string(100000, 'A'), 1,
         "gaugehost: no gauge named \"" + std::string(40, 'A') + "...\" (100000 bytes) in"},
        {"show \"$(printf './a\\033[2Jb.so')\" Airspeed", 1,
         "gaugehost: cannot load module ./a\\x1B[2Jb.so: "},
        {"show \"$(printf 'Air\\342\\200\\256speed\\033[2J')\"", 1,
         "gaugehost: no gauge named \"Air\\u202Espeed\\x1B[2J\" in the module\n"},
        {"show No_Such_Gauge", 1, "gaugehost: no gauge named \"No_Such_Gauge\""},
        {"run no_such_panel.cfg no_such_flight.txt", 1,
         "gaugehost: no_such_panel.cfg: cannot open"},
    };
    for (const Case& c : cases) {
        CommandResult run = gaugehost(c.arguments);
        EXPECT_EQ(run.status, c.status) << c.arguments << ": " << run.err;
        if (c.status == 0) {
            // The newline put before both strings ties the match to the start of a line and lets
            // the first line of the help match as well. With -h the expected text is a later line,
            // indented by seven blanks.
            EXPECT_NE(("\n" + run.out).find("\n" + c.says), std::string::npos)
                << c.arguments << ": " << run.out;
            EXPECT_EQ(run.err, "") << c.arguments;
        } else {
            // A failure must keep to one line on standard error and leave standard output empty,
            // so a script that reads the output never takes a message for a result.
            EXPECT_TRUE(startsWith(run.err, c.says)) << c.arguments << ": " << run.err;
            EXPECT_EQ(lines(run.err), 1u) << c.arguments << ": " << run.err;
            EXPECT_EQ(run.out, "") << c.arguments;
        }
    }
    // An empty command line stands apart from the table because two things are looked for in its
    // error text: the usual prefix at the start and the usage further on.
    CommandResult usage = gaugehost("");
    EXPECT_EQ(usage.status, 2);
    EXPECT_TRUE(startsWith(usage.err, "gaugehost: ")) << usage.err;
    EXPECT_NE(usage.err.find("usage: gaugehost"), std::string::npos) << usage.err;
}

namespace {

// A folder of small panels and flights, removed afterwards.
class FlightFiles : public ::testing::Test {
  protected:
    // The process id keeps two runs of the tests out of each other's folder. Tests of one process
    // share the name, which works because each removes the folder before the next creates it.
    fs::path dir =
        fs::temp_directory_path() / ("gaugehost-cli-flights-" + std::to_string(getpid()));
    // Writes three panels that differ in one respect each: open.cfg has a window that shows,
    // closed.cfg hides its only window with visible=0, and huge.cfg has a window of 32767 mm a
    // side, whose snapshot cannot be written.
    void SetUp() override {
        fs::create_directories(dir);
        write("open.cfg",
              "[Window00]\nsize_mm=400,400\ngauge00=Kestovar!Airspeed, 0, 0, 100, 100\n");
        write("closed.cfg", "[Window00]\nsize_mm=400,400\nvisible=0\n"
                            "gauge00=Kestovar!Airspeed, 0, 0, 100, 100\n");
        write("huge.cfg", "[Window00]\nsize_mm=32767,32767\n"
                          "gauge00=Kestovar!Airspeed, 0, 0, 100, 100\n");
    }
    // Runs after a failed assertion too, so a test may stop early without leaving its files
    // behind.
    void TearDown() override { fs::remove_all(dir); }
    // The stream is a temporary that closes at the end of its statement, so the file is complete
    // before a command can open it. Writing a name again replaces the old text, and the path
    // returned goes straight into a command line.
    std::string write(const std::string& name, const std::string& text) {
        std::ofstream(dir / name) << text;
        return (dir / name).string();
    }
};

} // namespace

TEST_F(FlightFiles, AFlightThatCannotBeFlownAsWrittenFailsWithFileAndLine) {
    struct Case {
        std::string panel, flight;
        std::string says; // after "gaugehost: FLIGHT:"
    } cases[] = {
        {"closed.cfg", "0 snapshot parked\n", "1: snapshot parked: no panel window is open"},
        {"huge.cfg", "0 snapshot parked\n", "1: snapshot parked: cannot write "},
        {"open.cfg", "0 set 61 1\n0 click Airspeed -5 -5\n", "2: -5,-5 lies outside Airspeed"},
        {"open.cfg", "0 click Airspeed 5000 5000\n", "1: 5000,5000 lies outside Airspeed"},
        {"open.cfg", "0 click Altimeter 5 5\n", "1: no placement \"Altimeter\" on the panel"},
        {"open.cfg", "# nothing yet\n", " holds no steps"},
        {"open.cfg", "0x10 end\n", "1: bad time \"0x10\""},
        {"open.cfg", "0 snapshot " + std::string(5000, 'a') + "\n",
         "1: snapshot names are at most 200 characters (this one has 5000)"},
        {"open.cfg", "0 ramp 61 100 -1\n", "1: a ramp cannot take negative time"},
        {"open.cfg", "1e9 end\n", "1: time 1e9 lies beyond the longest flight"},
    };
    for (const Case& c : cases) {
        // Each case overwrites the same flight file; the command of the case before has ended by
        // then, since gaugehost() waits for it.
        std::string flight = write("flight.txt", c.flight);
        CommandResult run = gaugehost("run " + (dir / c.panel).string() + " " + flight +
                                      " --quiet --out " + (dir / "out").string());
        // The status is 1 and not 2: the command line is well formed, and the fault lies in the
        // files it names or in what they ask for.
        EXPECT_EQ(run.status, 1) << c.flight << run.err;
        EXPECT_TRUE(startsWith(run.err, "gaugehost: " + flight + ":" + c.says))
            << c.flight << ": " << run.err;
        EXPECT_EQ(lines(run.err), 1u) << run.err;
        // The closing line of a finished flight must not appear, even for a step that fails only
        // while the flight is running.
        EXPECT_EQ(run.out.find("Flight done"), std::string::npos) << run.out;
    }
}

TEST_F(FlightFiles, WithoutASoundDeviceRunAndShowSayNothing) {
    // ALSA with no default device, the only output OpenAL Soft may use. Neither command opens
    // one (fly says so once: host_render_fly_sound_test.cpp).
    std::string noDevice = "ALSOFT_DRIVERS=alsa ALSA_CONFIG_PATH=" + write("asound.conf", "");
    // The click is on a gauge that owns a click sound, so the flight has a reason to want the
    // device. The end at 1 leaves frames to run after it.
    std::string flight = write("flight.txt", "0 click Landing_Lights_Switch 20 30\n1 end\n");
    write("switch.cfg",
          "[Window00]\nsize_mm=100,100\ngauge00=Kestovar!Landing_Lights_Switch, 0, 0\n");
    std::string run = "run " + (dir / "switch.cfg").string() + " " + flight + " --quiet --out " +
                      (dir / "out").string();
    // The same flight without and with --sound, then show with a click: asking for sound must not
    // bring a warning either.
    for (const std::string& command :
         {run, run + " --sound", std::string("show Landing_Lights_Switch --click 20,30")}) {
        // noDevice takes the place of the default null output, which would open without trouble
        // and prove nothing here.
        CommandResult silent = gaugehost(command, noDevice);
        EXPECT_EQ(silent.status, 0) << command;
        EXPECT_EQ(silent.err, "") << command;
    }
}

TEST_F(FlightFiles, TheEventLogHoldsARunOfFramesAsOneLine) {
    // The ADF head sends its audio event every frame.
    write("adf.cfg", "[Window00]\nsize_mm=400,200\ngauge00=Kestovar!Kestovar_ADF, 0, 0\n");
    // A lone end step is flight enough: the frames run on to second 10 and the gauge sends its
    // event without any click.
    std::string flight = write("flight.txt", "10 end\n");
    CommandResult run = gaugehost("run " + (dir / "adf.cfg").string() + " " + flight + " --out " +
                                  (dir / "out").string());
    // Stops here on failure, as the log read below may not exist when the run did not finish.
    ASSERT_EQ(run.status, 0) << run.err;
    std::ifstream in(dir / "out" / "events.log");
    std::stringstream log;
    log << in.rdbuf();
    // The numbers agree with 18 frames a second: the first send at 1/18 s prints as 0.06, and 181
    // sends span 180 steps, 10 seconds, so the last prints as 10.06. A change of frame rate
    // changes both the count and the times.
    EXPECT_NE(log.str().find("    0.06  key event 65841 value 0  ADF audio on (logged only)  "
                             "(every frame to 10.06: 181 times)\n"),
              std::string::npos)
        << log.str();
    // Written a line a frame, the event alone would take 181 lines.
    EXPECT_LT(lines(log.str()), 10u) << log.str();
    // The console words the run by its start and the count, while the log gives the time of its
    // last frame.
    EXPECT_NE(run.out.find("(every frame since 0.06: 181 times)"), std::string::npos) << run.out;
}

TEST_F(FlightFiles, ANoticeIsLoggedOnceOnTheConsoleAndInTheEventLog) {
    // The toggle asks twice for a window the panel lacks: told once.
    write("toggle.cfg",
          "[Window00]\nsize_mm=100,100\ngauge00=Kestovar!Overhead_Toggle, 0, 0, 38, 38, t250\n");
    // Two clicks half a second apart, each asking for the window, so a notice repeated at another
    // time would be seen.
    std::string flight = write("flight.txt", "0 click Overhead_Toggle 10 10\n"
                                             "0.5 click Overhead_Toggle 10 10\n1 end\n");
    CommandResult run = gaugehost("run " + (dir / "toggle.cfg").string() + " " + flight +
                                  " --out " + (dir / "out").string());
    ASSERT_EQ(run.status, 0) << run.err;
    std::ifstream in(dir / "out" / "events.log");
    std::stringstream log;
    log << in.rdbuf();
    // Kept without its time so that the search for a second one finds it at any time; note adds
    // the time of the first.
    const std::string said = "note: window 250 (OVERHEAD_PANEL) is not on this panel\n";
    const std::string note = "    0.06  " + said;
    // The two lines are searched as one string, so the notice must come directly after the event
    // that caused it.
    EXPECT_NE(log.str().find("value 250  panel window of the value toggled\n" + note),
              std::string::npos)
        << log.str();
    // Searches on from one past the first notice. Were there none at all, npos + 1 would be 0 and
    // this check would pass, but the one above would already have failed.
    EXPECT_EQ(log.str().find(said, log.str().find(said) + 1), std::string::npos) << log.str();
    EXPECT_NE(run.out.find(note), std::string::npos) << run.out;
}

#endif
