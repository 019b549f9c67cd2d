// Files written whole or not at all, through a temporary name beside them.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "host/core/whole_file.h"
#include "tests/support.h"

namespace {

namespace fs = std::filesystem;

// Checks that host::writeWholeFile either replaces a file completely or leaves the old one alone,
// reading it back here in binary so that line ends are not translated; a file that cannot be
// opened reads as empty.
std::string contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

TEST(HostWholeFile, AWriteThatFailsLeavesTheFileAsItWasAndNothingBeside) {
    // The process id keeps test runs going on at the same time out of each other's folder.
    fs::path dir = fs::temp_directory_path() / ("gaugehost-whole-" + std::to_string(getpid()));
    fs::create_directories(dir);
    std::string file = (dir / "events.log").string(), error;
    ASSERT_TRUE(host::writeWholeFile(file, "first\n", error)) << error;
    EXPECT_EQ(contents(file), "first\n");
    // A writer that gives up half way: the old file stays.
    EXPECT_FALSE(host::writeWholeFile(
        file,
        [](std::FILE* f) {
            std::fputs("half of the sec", f);
            return false;
        },
        error));
    EXPECT_EQ(error, "cannot write " + file + ": the writer failed");
    EXPECT_EQ(contents(file), "first\n");
    ASSERT_TRUE(host::writeWholeFile(file, "second\n", error)) << error;
    EXPECT_EQ(contents(file), "second\n");
    size_t files = 0;
    // Any other name adds 100, so the sum is 1 only when events.log is alone in the folder.
    for (const fs::directory_entry& e : fs::directory_iterator(dir))
        files += e.path().filename() == "events.log" ? 1 : 100;
    EXPECT_EQ(files, 1u) << "a temporary file is left beside it";
    // A folder that is not there.
    EXPECT_FALSE(host::writeWholeFile((dir / "no" / "x.png").string(), "x", error));
    // Only the start is compared, as the reason after the colon may differ between systems.
    EXPECT_EQ(error.rfind("cannot write " + (dir / "no" / "x.png").string() + ": ", 0), 0u)
        << error;
    fs::remove_all(dir);
}
