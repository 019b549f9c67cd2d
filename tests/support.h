// Shared fixture: the built module, loaded once per test process, and a fresh simulator and
// panel per test.
#pragma once

#include <gtest/gtest.h>

#include "host/core/host.h"
#include "resources/bitmap_manifest.h"
#include "tests/role.h"

namespace testing_support {

// The module under test: KESTOVAR_MODULE if set, else the build's own module beside the suite.
host::Module& module();

// A copy of that module loaded for the caller alone, with module globals of its own: its sound
// can fail without silencing the suite's module. Null (and a failure) if it does not load.
std::unique_ptr<host::Module> freshModule();

} // namespace testing_support

// The element that plays a role (tests/role.h). A missing one fails the test and throws.
size_t indexOf(const host::Placement& p, Role role);
inline const host::ElementView& viewOf(const host::Placement& p, Role role) {
    return p.view(indexOf(p, role));
}
template <class T> T& elementOf(const host::Placement& p, Role role) {
    return p.element<T>(indexOf(p, role));
}

class HostTest : public ::testing::Test {
  protected:
    host::Module& module = testing_support::module();
    host::Sim sim;
    host::Panel panel{module, sim};

    host::Placement& place(const std::string& name, const std::string& parameters = "") {
        host::Placement& p = panel.place(name, parameters);
        p.install();
        return p;
    }
    void TearDown() override { panel.killAll(); }
};
