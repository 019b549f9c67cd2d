// What a designer runs before shipping a panel: every gauge line read against the module as the
// simulator would find it, every gauge placed, and everything that would mislead a pilot.
#pragma once

#include <string>
#include <vector>

#include "host/core/host.h"
#include "host/core/panel_config.h"

namespace host {

struct PanelFindings {
    // "file:line: error: ..." (a gauge the module lacks, a module name the lines get wrong) and
    // "file:line: warning: ..." (overlaps, outside the window, a repeated key, a gap in the
    // numbers, a background that cannot be read), together in line order.
    std::vector<std::string> lines;
    int errors = 0, warnings = 0;
    int windows = 0, placed = 0; // the gauges placed: every line but those in error
};

// moduleName: the name the lines use before '!' (the module file's name without extension).
PanelFindings checkPanel(const PanelConfig& config, Module& module, const std::string& moduleName);

} // namespace host
