// Shared fixture: the built module, loaded once per test process, and a fresh simulator and
// panel per test.
#pragma once

#include <gtest/gtest.h>

#include "host/core/host.h"
#include "resources/bitmap_manifest.h"

namespace testing_support {

// The module under test: KESTOVAR_MODULE if set, else the build's own module beside the suite.
host::Module& module();

// A copy of that module loaded for the caller alone, with module globals of its own: its sound
// can fail without silencing the suite's module. Null (and a failure) if it does not load.
std::unique_ptr<host::Module> freshModule();

} // namespace testing_support

// Elements by their role, what they show, instead of by their place in the drawing order, so
// that adding an element moves no test: the nth (from 0, in draw order) of the placement's
// elements that show `bitmap`, or (Role::ofKind) of its elements of a kind; text strings show no
// bitmap. A missing one fails the test and throws.
struct Role {
    constexpr Role(int32_t bitmap, size_t nth = 0) : bitmap(bitmap), nth(nth) {}
    static constexpr Role ofKind(int32_t kind, size_t nth = 0) {
        Role role(0, nth);
        role.kind = kind;
        return role;
    }
    int32_t bitmap;
    size_t nth;
    int32_t kind = -1; // -1: by the bitmap alone
};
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
