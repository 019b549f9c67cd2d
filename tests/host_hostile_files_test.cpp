// Files that are not what the host expects: each is refused with its name and the reason, at
// once, and nothing hangs (a FIFO), runs out of memory (a device without end) or crashes (a
// module cut short).
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include "host/core/cockpit.h"
#include "host/core/panel_config.h"
#include "host/core/scenario.h"
#include "host/core/text.h"
#include "tests/support.h"

#if !defined(_WIN32)
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

namespace fs = std::filesystem;

// Each test puts bad input in a scratch directory of its own and pins the refusal it gets from the
// host: from the panel and scenario text readers, from the background bitmap read while a cockpit
// is created, or from the module loader. SetUp makes the directory before the test body runs and
// TearDown removes it with all that write and fifo left there. Both helpers return the full path
// as a string, because the expected messages are built from the very path handed to the host.
class HostileFiles : public ::testing::Test {
  protected:
    fs::path dir;
    void SetUp() override {
        // The random number keeps test processes running at the same time apart, and the test's
        // name keeps the tests of one process apart, so no TearDown deletes files another test
        // still reads.
        dir = fs::temp_directory_path() /
              ("kestovar_hostile_" + std::to_string(std::random_device{}()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string write(const std::string& name, const std::string& bytes) {
        fs::path p = dir / name;
        // The temporary stream closes at the end of this statement, so the bytes are on disk
        // before the path is returned. Binary mode keeps the length exact, which the size limit
        // cases need. An existing file of that name is replaced.
        std::ofstream(p, std::ios::binary) << bytes;
        return p.string();
    }
#if !defined(_WIN32)
    std::string fifo(const std::string& name) {
        fs::path p = dir / name;
        // No test ever opens the writing end, so a plain blocking open for reading would wait here
        // for good: a reader has to look at the kind of file before it opens or reads it.
        EXPECT_EQ(mkfifo(p.c_str(), 0600), 0);
        return p.string();
    }
#endif
    std::string modulePath() {
        const char* path = std::getenv("KESTOVAR_MODULE");
        return path != nullptr ? path : std::string("./") + KESTOVAR_MODULE_NAME;
    }
};

} // namespace

TEST_F(HostileFiles, TextFilesAreRegularFilesOfALimitedSize) {
    struct Case {
        const char* what;
        std::string path;
        std::string problem;
    };
    // The files are written while this list is built. One byte over maxTextFileBytes is the
    // smallest size that must be refused, so a limit check that is off by one shows up.
    std::vector<Case> cases = {
        {"too large", write("large.cfg", std::string(host::maxTextFileBytes + 1, ' ')),
         "larger than the 4 MiB the host reads of such a file"},
        {"missing", (dir / "none.cfg").string(), "cannot open"},
#if !defined(_WIN32)
        {"a FIFO", fifo("fifo.cfg"), "not a regular file"},
        {"a device without end", "/dev/zero", "not a regular file"},
#endif
    };
    for (const Case& c : cases) {
        host::PanelConfig config;
        host::Scenario scenario;
        std::string error;
        EXPECT_FALSE(host::readPanelConfig(c.path, config, error)) << c.what;
        EXPECT_EQ(error, c.path + ": " + c.problem) << c.what;
        EXPECT_FALSE(host::readScenario(c.path, scenario, error)) << c.what;
        EXPECT_EQ(error, c.path + ": " + c.problem) << c.what;
    }
}

// A background that cannot be read is a warning, never an exception or an endless read.
TEST_F(HostileFiles, ABackgroundThatIsNoBitmapFileIsAWarning) {
    struct Case {
        const char* what;
        std::string file;
        std::string warning;
    };
    // The text file passes the kind and size checks and fails only when its 9 bytes are parsed as
    // a bitmap, hence a message without "cannot open".
    std::vector<Case> cases = {
        {"too large", write("large.bmp", std::string(host::maxBitmapFileBytes + 1, 'B')),
         "cannot open the background " + (dir / "large.bmp").string() +
             ": larger than the 64 MiB the host reads of such a file"},
        {"not a bitmap", write("text.bmp", "just text"),
         "background " + (dir / "text.bmp").string() + ": bitmap too short"},
#if !defined(_WIN32)
        {"a device without end", "/dev/zero",
         "cannot open the background /dev/zero: not a regular file"},
        {"a FIFO", fifo("fifo.bmp"),
         "cannot open the background " + (dir / "fifo.bmp").string() + ": not a regular file"},
#endif
    };
    for (const Case& c : cases) {
        // Every case rewrites the same panel.cfg. The gauge line is a good one, which leaves the
        // background as the only thing to warn about.
        std::string cfg = write("panel.cfg", "[Window00]\nsize_mm=100,100\nfile=" + c.file +
                                                 "\ngauge00=Kestovar!Airspeed, 0, 0, 50, 50\n");
        host::PanelConfig config;
        std::string error;
        ASSERT_TRUE(host::readPanelConfig(cfg, config, error)) << error;
        auto cockpit = host::Cockpit::create(testing_support::module(), "Kestovar", config, error);
        ASSERT_NE(cockpit, nullptr) << c.what << ": " << error;
        // This has to stop the test on failure, since the next line indexes the first warning.
        ASSERT_EQ(cockpit->warnings().size(), 1u) << c.what;
        EXPECT_EQ(cockpit->warnings()[0], cfg + ":1: warning: " + c.warning) << c.what;
    }
}

// The loader is handed only a whole library: one cut short, or a file that is not a library
// file at all, is refused before it is mapped.
TEST_F(HostileFiles, AModuleCutShortIsRefusedBeforeTheLoaderMapsIt) {
    std::ifstream in(modulePath(), std::ios::binary);
    std::string whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A module that could not be read gives an empty string and ends the test here. The bound also
    // makes the 60,000 byte case a real cut rather than a whole copy.
    ASSERT_GT(whole.size(), 60000u);
    struct Case {
        const char* what;
        std::string path;
        std::string problem; // after "cannot load module PATH: "
    };
    std::vector<Case> cases = {
        {"the first 60,000 bytes", write("cut" KESTOVAR_LIBRARY_SUFFIX, whole.substr(0, 60000)),
         "the file is cut short: "},
        {"the headers alone", write("headers" KESTOVAR_LIBRARY_SUFFIX, whole.substr(0, 1024)),
         "the file is cut short: "},
        {"all but the last byte",
         write("short" KESTOVAR_LIBRARY_SUFFIX, whole.substr(0, whole.size() - 1)),
         "the file is cut short: "},
#if !defined(_WIN32)
        {"a FIFO", fifo("fifo.so"), "not a regular file"},
#endif
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(host::Module::load(c.path, error), nullptr) << c.what;
        // Only the start is compared, because the text after "cut short: " is left open. substr
        // takes what there is when the error is shorter, so a short message fails the comparison
        // without throwing.
        std::string start = "cannot load module " + c.path + ": " + c.problem;
        EXPECT_EQ(error.substr(0, start.size()), start) << c.what << ": " << error;
    }
}
