// run cut short by Ctrl-C or SIGTERM at some frame of a flight: it finishes that frame, writes
// what was flown, and exits 130; every file in the output folder is whole, none half written.
#if defined(GAUGEHOST_PATH)

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

uint32_t le32(const std::string& s, size_t at) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i)
        v = v << 8 | static_cast<unsigned char>(s[at + i]);
    return v;
}

// A PNG written to its end: the signature first, the IEND chunk last.
bool wholePng(const std::string& bytes) {
    static const std::string signature = "\x89PNG\r\n\x1a\n";
    static const std::string iend("\0\0\0\0IEND\xae\x42\x60\x82", 12);
    return bytes.size() > signature.size() + iend.size() && bytes.rfind(signature, 0) == 0 &&
           bytes.compare(bytes.size() - iend.size(), iend.size(), iend) == 0;
}

// gaugehost with the arguments, standard output thrown away and standard error to err.
pid_t spawnGaugehost(std::vector<std::string> args, const std::string& err) {
    args.insert(args.begin(), GAUGEHOST_PATH);
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    setenv("ALSOFT_DRIVERS", "null", 1);
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ) != 0)
        pid = -1;
    posix_spawn_file_actions_destroy(&files);
    return pid;
}

void awaitFile(const fs::path& path) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!fs::exists(path) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
}

class InterruptedRun : public ::testing::Test {
  protected:
    fs::path dir = fs::temp_directory_path() / ("gaugehost-interrupt-" + std::to_string(getpid()));
    void SetUp() override { fs::create_directories(dir); }
    void TearDown() override { fs::remove_all(dir); }
};

} // namespace

TEST_F(InterruptedRun, LeavesOnlyWholeFilesAndExits130) {
    // A snapshot every half second over the shipped panel: far longer than any moment below.
    std::ofstream flight(dir / "flight.txt");
    for (int i = 1; i <= 400; ++i)
        flight << i * 0.5 << " snapshot s" << i << "\n";
    flight << "300 end\n";
    flight.close();
    // When the signal comes: once the Nth snapshot is on disk, then a random wait, so that it
    // falls at some frame between snapshots or while one is written.
    struct Moment {
        int signal;
        int afterSnapshot;
    } moments[] = {{SIGINT, 1}, {SIGINT, 2}, {SIGTERM, 3}, {SIGINT, 5}, {SIGTERM, 8}};
    std::mt19937 random(std::random_device{}());
    for (const Moment& m : moments) {
        int waitMs = std::uniform_int_distribution<int>(0, 120)(random);
        std::string what = std::string(m.signal == SIGINT ? "SIGINT" : "SIGTERM") + " " +
                           std::to_string(waitMs) + " ms after snapshot " +
                           std::to_string(m.afterSnapshot);
        fs::path out = dir / "out";
        fs::remove_all(out);
        std::string outArg = out.string(), flightArg = (dir / "flight.txt").string(),
                    errArg = (dir / "err.txt").string();
        pid_t pid = spawnGaugehost({"run", KESTOVAR_PANEL_DIR "/panel.cfg", flightArg, "--out",
                                    outArg, "--sound", "--quiet"},
                                   errArg);
        ASSERT_GT(pid, 0);
        awaitFile(out / ("s" + std::to_string(m.afterSnapshot) + "-night.png"));
        std::this_thread::sleep_for(std::chrono::milliseconds(waitMs));
        kill(pid, m.signal);
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFEXITED(status)) << what << ": ended by signal " << WTERMSIG(status);
        EXPECT_EQ(WEXITSTATUS(status), 130) << what << ": " << readFile(errArg);
        EXPECT_NE(readFile(errArg).find("gaugehost: interrupted: the flight is written as far "
                                        "as it went\n"),
                  std::string::npos)
            << what << ": " << readFile(errArg);

        // Every picture whole, both of each snapshot, nothing else but the log and the sound.
        std::set<std::string> snapshots;
        int last = 0;
        for (const fs::directory_entry& e : fs::directory_iterator(out)) {
            std::string name = e.path().filename().string();
            if (name == "events.log" || name == "sound.wav")
                continue;
            ASSERT_EQ(e.path().extension(), ".png") << what << ": " << name << " left behind";
            EXPECT_TRUE(wholePng(readFile(e.path()))) << what << ": " << name << " is cut off";
            std::string snapshot = name.substr(0, name.rfind('-'));
            snapshots.insert(snapshot);
            last = std::max(last, std::stoi(snapshot.substr(1)));
        }
        EXPECT_GE(last, m.afterSnapshot) << what;
        for (const std::string& s : snapshots)
            EXPECT_TRUE(fs::exists(out / (s + "-day.png")) && fs::exists(out / (s + "-night.png")))
                << what << ": " << s << " has one picture only";
        EXPECT_EQ(snapshots.size(), static_cast<size_t>(last)) << what;

        std::string log = readFile(out / "events.log");
        EXPECT_TRUE(fs::exists(out / "events.log")) << what;
        EXPECT_TRUE(log.empty() || log.back() == '\n') << what;
        // The sound as far as the flight went: at least to the last snapshot's time.
        std::string wav = readFile(out / "sound.wav");
        ASSERT_GE(wav.size(), 44u) << what;
        EXPECT_EQ(wav.substr(0, 4), "RIFF");
        EXPECT_EQ(le32(wav, 4), wav.size() - 8) << what;
        EXPECT_EQ(le32(wav, 40), wav.size() - 44) << what;
        EXPECT_GE((wav.size() - 44) / 2.0 / 22050, last * 0.5) << what;
    }
}

TEST_F(InterruptedRun, DocFinishesTheReferenceThenExits130) {
    fs::path out = dir / "doc";
    std::string err = (dir / "err.txt").string();
    pid_t pid = spawnGaugehost({"doc", out.string()}, err);
    ASSERT_GT(pid, 0);
    // Its folder of pictures is made once the module has loaded, as the first gauge is drawn.
    awaitFile(out / "gauges");
    kill(pid, SIGINT);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 130) << readFile(err);
    EXPECT_EQ(readFile(err).rfind("gaugehost: interrupted: the reference was finished first\n", 0),
              0u)
        << readFile(err);
    EXPECT_NE(readFile(out / "gauges.md").find("Airspeed"), std::string::npos);
    size_t pictures = 0;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(out)) {
        std::string name = e.path().filename().string();
        EXPECT_NE(name[0], '.') << name << " left behind";
        if (e.path().extension() == ".png") {
            ++pictures;
            EXPECT_TRUE(wholePng(readFile(e.path()))) << name << " is cut off";
        }
    }
    EXPECT_GT(pictures, 72u);
}

#endif
