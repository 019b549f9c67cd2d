// Helpers for the airframe-system suites: a private copy of the module, loaded afresh so that
// its globals stand as at load, and a way to run a gauge frame by frame.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#if defined(_WIN32)
#include <process.h>
#else
#include <unistd.h>
#endif

#include "tests/support.h"

namespace systems_testing {

inline long processId() {
#if defined(_WIN32)
    return _getpid();
#else
    return static_cast<long>(getpid());
#endif
}

// The suite's module copied to a file of its own and loaded from there: a second, independent
// instance of every module global.
inline std::unique_ptr<host::Module> loadFreshModule() {
    const char* given = std::getenv("KESTOVAR_MODULE");
    std::filesystem::path from = given != nullptr ? given : "./" KESTOVAR_MODULE_NAME;
    static int copies = 0;
    // The process id keeps the copies of suites running side by side apart.
    std::filesystem::path to = std::filesystem::path(::testing::TempDir()) /
                               ("kestovar_fresh_" + std::to_string(processId()) + "_" +
                                std::to_string(copies++) + from.extension().string());
    std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing);
    std::string error;
    auto module = host::Module::load(to.string(), error);
    EXPECT_NE(module, nullptr) << error;
    std::error_code ignored; // a loaded DLL cannot be removed; a shared object can
    std::filesystem::remove(to, ignored);
    return module;
}

// A gauge on a panel of a freshly loaded module.
class FreshModuleTest : public ::testing::Test {
  protected:
    std::unique_ptr<host::Module> module = loadFreshModule();
    host::Sim sim;
    host::Panel panel{*module, sim};

    host::Placement& place(const std::string& name, const std::string& parameters = "") {
        host::Placement& p = panel.place(name, parameters);
        p.install();
        return p;
    }
    void TearDown() override { panel.killAll(); }
};

} // namespace systems_testing
