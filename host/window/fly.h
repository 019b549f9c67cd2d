// gaugehost fly: the panel in an X11 window (Linux).
#pragma once

#include <string>
#include <vector>

namespace host {

// gaugehost fly PANEL.cfg [--module PATH] [--scenario FILE]
int flyCommand(const std::vector<std::string>& args);

} // namespace host
