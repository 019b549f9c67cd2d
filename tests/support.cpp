#include "tests/support.h"

#include <cstdlib>
#include <stdexcept>

namespace testing_support {

host::Module& module() {
    static std::unique_ptr<host::Module> loaded = [] {
        const char* path = std::getenv("KESTOVAR_MODULE");
        std::string name = path != nullptr ? path : std::string("./") + KESTOVAR_MODULE_NAME;
        std::string error;
        auto m = host::Module::load(name, error);
        if (m == nullptr)
            throw std::runtime_error(error);
        return m;
    }();
    return *loaded;
}

} // namespace testing_support
