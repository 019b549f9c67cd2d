// Our model of the simulator's answer to key events, and of the aircraft systems that move over
// time. It is not the simulator's own model: it is what the reference host does, documented
// row by row in host/README.md, starting from a parked aircraft with electrical power on.
#pragma once

#include <cstdint>
#include <vector>

#include "host/core/host.h"

namespace host {

struct EventRule {
    int32_t event;
    const char* meaning; // what the event does in our model
};

// One row per key event the module sends or names.
const std::vector<EventRule>& eventRules();

class SimModel {
  public:
    // Sets the parked aircraft's variables into sim and attaches the model's key-event handler.
    explicit SimModel(Sim& sim);
    SimModel(const SimModel&) = delete;
    SimModel& operator=(const SimModel&) = delete;
    ~SimModel();

    // Advances the simulation clock (token 604) and everything that moves over time.
    void advance(double seconds);
    void apply(const KeyEvent& event);
    bool knows(int32_t event) const;

  private:
    struct Engine {
        bool starting = false;
        double speed = 0; // low-pressure turbine speed, token 625 / 644 units
    };
    void advanceEngine(int index, double seconds);

    Sim& sim_;
    Engine engines_[2];
    double gearTarget_ = 16384;
    double doorTarget_ = 0;
    double radomeTarget_ = 0;
    int flapHandle_ = 0;
};

// Frequency and code steps in the simulator's binary-coded decimal forms.
uint32_t bcdStepWhole(uint32_t bcd, int step, int lowest, int highest);
uint32_t bcdStepFraction(uint32_t bcd, int step, bool com);
uint32_t bcdStepDigit(uint32_t bcd, int digit, int step, int base);

} // namespace host
