// The shipped panel and the sample flight, for the tests that fly them.
#pragma once

#include <memory>

#include "host/core/cockpit.h"
#include "host/core/scenario.h"
#include "tests/support.h"

namespace testing_support {

// The cockpit of panel/panel.cfg over the suite's module, not yet started; null, with a failure
// saying why, if it does not come up.
inline std::unique_ptr<host::Cockpit> shippedCockpit() {
    host::PanelConfig config;
    std::string error;
    if (!host::readPanelConfig(KESTOVAR_PANEL_DIR "/panel.cfg", config, error)) {
        ADD_FAILURE() << error;
        return nullptr;
    }
    auto cockpit = host::Cockpit::create(module(), "Kestovar", config, error);
    if (cockpit == nullptr)
        ADD_FAILURE() << error;
    return cockpit;
}

// panel/sample_flight.txt; false, with a failure saying why, if it cannot be read.
inline bool sampleFlight(host::Scenario& scenario) {
    std::string error;
    if (host::readScenario(KESTOVAR_PANEL_DIR "/sample_flight.txt", scenario, error))
        return true;
    ADD_FAILURE() << error;
    return false;
}

} // namespace testing_support
