// A library that is not a whole gauge module is refused with its reason when it is loaded,
// never trusted until a gauge callback or the module's deinit crashes on it.
#include <string>

#include "host/core/host.h"
#include "tests/support.h"

namespace {

std::string fixture(const std::string& name) {
    // Named apart from system libraries (Windows has its own version.dll).
    return KESTOVAR_BAD_MODULES + ("linkage_" + name) + KESTOVAR_LIBRARY_SUFFIX;
}

} // namespace

TEST(HostModuleCheck, ADamagedModuleIsRefusedWithItsReason) {
    struct Case {
        const char* fixture;
        const char* reason;
    } cases[] = {
#if !defined(_WIN32) // Windows exports carry no size: a short record reads on into the data
        {"short", "its Linkage is 1 byte long, not the 28 bytes or more of the record"},
#endif
        {"identifier", "its Linkage identifier is 0x14, not 0x13"},
        {"version", "its Linkage version word is 0x800, not 0x900"},
        {"empty", "its catalogue is empty"},
        {"outside", "catalogue entry 1 points at 0x10, outside the module"},
    };
    for (const Case& c : cases) {
        std::string error;
        auto module = host::Module::load(fixture(c.fixture), error);
        EXPECT_EQ(module, nullptr) << c.fixture;
        EXPECT_EQ(error, fixture(c.fixture) + " is not a gauge module: " + c.reason) << c.fixture;
    }
}

TEST(HostModuleCheck, AWholeFixtureAndTheBuiltModuleAreAccepted) {
    std::string error;
    auto fixtureModule = host::Module::load(fixture("whole"), error);
    ASSERT_NE(fixtureModule, nullptr) << error;
    ASSERT_EQ(fixtureModule->catalogue().size(), 1u);
    EXPECT_STREQ(fixtureModule->catalogue()[0]->name, "Fixture");
    EXPECT_EQ(testing_support::module().catalogue().size(), 72u);
}
