/*
 * Gives the tests their module under test and finds elements by role. One instance is loaded on
 * first use and shared by the whole process, while freshModule copies the same file under a new
 * name so that the loader treats it as another module with its own globals. Both start from the
 * same path, taken from the environment or else from the build.
 */
#include "tests/support.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#if defined(_WIN32)
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace testing_support {

static std::string modulePath() {
    const char* path = std::getenv("KESTOVAR_MODULE");
    return path != nullptr ? path : std::string("./") + KESTOVAR_MODULE_NAME;
}

host::Module& module() {
    // The initialiser runs once, at the first call. If the load throws, the static stays
    // uninitialised and the next call tries again.
    static std::unique_ptr<host::Module> loaded = [] {
        std::string name = modulePath();
        std::string error;
        auto m = host::Module::load(name, error);
        if (m == nullptr)
            throw std::runtime_error(error);
        return m;
    }();
    return *loaded;
}

#if !defined(_WIN32)
std::unique_ptr<host::Module> freshModule() {
    static int copies = 0;
    // Process id and counter keep names apart between processes and calls: the second copy made by
    // process 1234 ends in 1234_1.so.
    std::filesystem::path copy =
        std::filesystem::path(::testing::TempDir()) /
        ("kestovar_fresh_" + std::to_string(getpid()) + "_" + std::to_string(copies++) + ".so");
    std::filesystem::copy_file(modulePath(), copy,
                               std::filesystem::copy_options::overwrite_existing);
    std::string error;
    std::unique_ptr<host::Module> fresh = host::Module::load(copy.string(), error);
    // On POSIX a loaded file can be unlinked while its mapping lives on. Removing it before the
    // check also clears the copy after a failed load.
    std::filesystem::remove(copy);
    EXPECT_NE(fresh, nullptr) << error;
    return fresh;
}
#else
// LoadLibrary too hands back the loaded module for a path it already has; a loaded file cannot
// be removed, so each copy stays until a later test process finds its process gone.
std::unique_ptr<host::Module> freshModule() {
    namespace fs = std::filesystem;
    static int copies = 0;
    const fs::path folder = ::testing::TempDir();
    const std::string prefix = "kestovar_fresh_";
    std::error_code ec;
    // Sweeps old copies once per process, before its first copy.
    if (copies == 0)
        for (const fs::directory_entry& e : fs::directory_iterator(folder, ec)) {
            std::string name = e.path().filename().string();
            if (!name.starts_with(prefix))
                continue;
            // Parsing stops at the underscore after the id, so kestovar_fresh_1234_0.gau gives
            // 1234.
            DWORD pid = std::strtoul(name.c_str() + prefix.size(), nullptr, 10);
            HANDLE owner = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
            if (owner != nullptr)
                CloseHandle(owner);
            else
                fs::remove(e.path(), ec);
        }
    fs::path copy = folder / (prefix + std::to_string(GetCurrentProcessId()) + "_" +
                              std::to_string(copies++) + ".gau");
    fs::copy_file(modulePath(), copy, fs::copy_options::overwrite_existing);
    std::string error;
    std::unique_ptr<host::Module> fresh = host::Module::load(copy.string(), error);
    EXPECT_NE(fresh, nullptr) << error;
    return fresh;
}
#endif

} // namespace testing_support

size_t indexOf(const host::Placement& p, Role role) {
    if (std::optional<size_t> i = findRole(p, role))
        return *i;
    ADD_FAILURE() << p.header().name << " has no " << describe(role);
    throw std::out_of_range(describe(role));
}
