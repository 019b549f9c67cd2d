// Shared fixture: the built module, loaded once per test process, and a fresh simulator and
// panel per test.
#pragma once

#include <gtest/gtest.h>

#include "host/core/host.h"

namespace testing_support {

// The module under test: KESTOVAR_MODULE if set, else the build's own module beside the suite.
host::Module& module();

// A copy of that module loaded for the caller alone, with module globals of its own: its sound
// can fail without silencing the suite's module. Null (and a failure) if it does not load.
std::unique_ptr<host::Module> freshModule();

} // namespace testing_support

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
