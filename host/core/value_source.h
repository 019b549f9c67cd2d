// A source of variable values other than our model (a recorded or live feed of real flight
// data), under the cockpit's variable store: every face that flies a cockpit flies on it.
#pragma once

#include <string>

#include "host/core/host.h"

namespace host {

class ValueSource {
  public:
    virtual ~ValueSource() = default;
    // After our model's step of a frame of the given length: writes the source's tokens over
    // the model's. Returns what a user should be told (the source went quiet, came back), or
    // an empty string.
    virtual std::string frame(double seconds, Sim& sim) = 0;
    // After our model answered a key event: passes it on where the source takes it back.
    virtual void keyEvent(const KeyEvent& event, const Sim& sim) = 0;
    // What the status line shows while the source is not delivering; empty while it is.
    virtual std::string status() const = 0;
};

} // namespace host
