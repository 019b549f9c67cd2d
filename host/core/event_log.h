// The key events a simulator was sent, as the lines run and fly print and log.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "host/core/host.h"

namespace host {

// Each event as a line with its time and meaning in our model.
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

} // namespace host
