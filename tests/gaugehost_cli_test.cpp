// gaugehost's command line as a panel designer meets it: the catalogue, one gauge shown, and a
// clear one-line error with a non-zero exit for each kind of mistake.
#if defined(GAUGEHOST_PATH)

#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "tests/support.h"

namespace {

struct CommandResult {
    int status;
    std::string output; // standard output and error together
};

CommandResult gaugehost(const std::string& arguments) {
    std::string command =
        std::string("ALSOFT_DRIVERS=null ") + GAUGEHOST_PATH + " " + arguments + " 2>&1";
    CommandResult run{-1, ""};
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return run;
    char chunk[4096];
    size_t n;
    while ((n = fread(chunk, 1, sizeof chunk, pipe)) > 0)
        run.output.append(chunk, n);
    int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

size_t lines(const std::string& s) {
    size_t count = 0;
    for (char c : s)
        count += c == '\n';
    return count;
}

const std::string module = "./" KESTOVAR_MODULE_NAME;

} // namespace

TEST(GaugehostCommand, ListsTheCatalogue) {
    CommandResult run = gaugehost("list " + module);
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(lines(run.output), 72u);
    EXPECT_NE(run.output.find(" 1  Registration"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("72  Autopilot"), std::string::npos);
}

TEST(GaugehostCommand, ShowsWhatAGaugeDisplays) {
    CommandResult run = gaugehost("show " + module + " Airspeed --set 61=150");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("Needle       bitmap 420   value 150"), std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("tooltip help id 43778"), std::string::npos);
}

TEST(GaugehostCommand, MistakesGiveOneLineAndANonZeroExit) {
    struct Case {
        std::string arguments;
        std::string says;
    } cases[] = {
        {"show ./no_such_module.so Airspeed", "gaugehost: cannot load module"},
        {"show " + module + " No_Such_Gauge", "gaugehost: no gauge named \"No_Such_Gauge\""},
        {"show " + module + " Airspeed --set 61=fast", "gaugehost: bad --set \"61=fast\""},
        {"show " + module + " Airspeed --frobnicate", "gaugehost: bad argument \"--frobnicate\""},
        {"fold " + module, "gaugehost: unknown command \"fold\""},
    };
    for (const Case& c : cases) {
        CommandResult run = gaugehost(c.arguments);
        EXPECT_EQ(run.status, 1) << c.arguments;
        EXPECT_EQ(run.output.rfind(c.says, 0), 0u) << c.arguments << ": " << run.output;
        EXPECT_EQ(lines(run.output), 1u) << c.arguments << ": " << run.output;
    }
    CommandResult usage = gaugehost("");
    EXPECT_EQ(usage.status, 2);
    EXPECT_EQ(usage.output.rfind("usage: gaugehost", 0), 0u) << usage.output;
}

#endif
