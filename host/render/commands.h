// gaugehost's rendering commands, built on Linux with Cairo.
#pragma once

#include <string>
#include <vector>

namespace host {

// gaugehost render MODULE GAUGE OUT.png [options]: one gauge after a few frames, as a PNG.
int renderCommand(const std::vector<std::string>& args);
// gaugehost run PANEL.cfg SCENARIO [options]: a scripted flight with pictures and sound.
int runCommand(const std::vector<std::string>& args);

} // namespace host
