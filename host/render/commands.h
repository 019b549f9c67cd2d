// gaugehost's rendering commands, built on Linux with Cairo.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "host/host.h"

namespace host {

// The module beside the gaugehost program, where the build puts both.
std::string defaultModule();

// The key events a simulator was sent, as lines with their time and meaning in our model.
class EventLines {
  public:
    explicit EventLines(const Sim& sim) : sim_(sim) {}
    // Hands out each event sent since the last call, with repeat true when the last call's
    // batch had it too (the ADF's audio event goes out every frame).
    void take(double now, const std::function<void(const std::string& line, bool repeat)>& out);

  private:
    const Sim& sim_;
    size_t taken_ = 0;
    std::vector<KeyEvent> previous_;
};

// gaugehost render MODULE GAUGE OUT.png [options]: one gauge after a few frames, as a PNG.
int renderCommand(const std::vector<std::string>& args);
// gaugehost run PANEL.cfg SCENARIO [options]: a scripted flight with pictures and sound.
int runCommand(const std::vector<std::string>& args);

} // namespace host
