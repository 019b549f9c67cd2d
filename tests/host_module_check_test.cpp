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
        // Below the root: the whole tree is walked once, bounded, before the module is trusted.
        {"kind", "catalogue entry 1: gauge Fixture: element 1 (entry 1 of its root list) has the "
                 "unknown kind 9"},
        {"cycle", "catalogue entry 1: gauge Fixture: element 2 (entry 1 of the child list of "
                  "element 1) is an element met before: the tree is not a tree"},
        {"shared", "catalogue entry 1: gauge Fixture: element 3 (entry 2 of the child list of "
                   "element 1) is an element met before: the tree is not a tree"},
        {"child", "catalogue entry 1: gauge Fixture: element 3 (entry 2 of the child list of "
                  "element 1) points at 0x10, outside the module"},
        {"list", "catalogue entry 1: gauge Fixture: the child list of element 1 runs outside the "
                 "module at 0x10"},
        {"root", "catalogue entry 1: gauge Fixture: element 3 (entry 2 of its root list) points "
                 "at 0x10, outside the module"},
        {"failures", "catalogue entry 1: gauge Fixture: element 2 has a failure list running "
                     "outside the module at 0x10"},
        {"deep", "catalogue entry 1: gauge Fixture: element 33 (entry 1 of the child list of "
                 "element 32) lies more than 32 lists deep"},
        {"overlap", "catalogue entry 1: gauge Fixture: element 1 and the failure list of "
                    "element 2 overlap"},
        {"table", "catalogue entry 1: gauge Fixture: element 1 has a table of 4 rows at 0x10 "
                  "that does not lie inside the module"},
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
