#include "tests/support.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#if !defined(_WIN32)
#include <unistd.h>
#endif

namespace testing_support {

static std::string modulePath() {
    const char* path = std::getenv("KESTOVAR_MODULE");
    return path != nullptr ? path : std::string("./") + KESTOVAR_MODULE_NAME;
}

host::Module& module() {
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
    std::filesystem::path copy =
        std::filesystem::path(::testing::TempDir()) /
        ("kestovar_fresh_" + std::to_string(getpid()) + "_" + std::to_string(copies++) + ".so");
    std::filesystem::copy_file(modulePath(), copy,
                               std::filesystem::copy_options::overwrite_existing);
    std::string error;
    std::unique_ptr<host::Module> fresh = host::Module::load(copy.string(), error);
    std::filesystem::remove(copy);
    EXPECT_NE(fresh, nullptr) << error;
    return fresh;
}
#endif

} // namespace testing_support
