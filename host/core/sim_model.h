// Our model of the simulator's answer to key events, and of the aircraft systems that move over
// time. It is not the simulator's own model: it is what the reference host does, one row per key
// event, starting from a parked aircraft with electrical power on. host/README.md lists the rows.
#pragma once

#include <cstdint>
#include <span>

#include "host/core/host.h"

namespace host {

// What a key event does to the variable store.
enum class Act : uint8_t {
    none,        // logged only
    toggle,      // token between a (off) and b (on)
    set,         // token = a
    setValue,    // token = event value x a; also (when given) the same
    step,        // token + a, kept within b to c
    stepHeight,  // token + a x (b feet for value 1, c feet for 0), not below 0
    bcdWhole,    // whole MHz of the token + a, b to c round
    bcdFraction, // fraction of the token + a steps, 25 kHz channels when b is 1
    bcdDigit,    // digit b of the token + a, base c, no carry
    adfHundreds, // ADF hundreds + a, 1 to 17 round
    adfDigit,    // ADF digit b (0 units, 1 tens) + a, no carry
    adfTenths,   // ADF tenths + a, 0 to 9 round
    reverse,     // power lever one step further back, into reverse
    gear,        // handle token = a; the legs follow it; refused up with weight on wheels
    travel,      // motion b (a Motion) toward a
    travelFlip,  // motion b toward whichever end it is not heading for
    start,       // engine a (0 or 1) starts
    window,      // panel window of the value: a is a WindowChange; the cockpit's to act on
};

enum Motion : uint8_t { motionDoors, motionRadome, motionCount };
enum WindowChange : uint8_t { windowToggle, windowOpen, windowClose };

struct Action {
    Act act = Act::none;
    int32_t token = 0;
    double a = 0, b = 0, c = 0;
    int32_t also = 0;
};

// Whether the module names the event in a mouse area (the host sends it) or sends it itself.
enum class Sender : uint8_t { callback, area };

struct EventRule {
    int32_t event;
    const char* meaning; // what the event does in our model, as host/README.md lists it
    Action action;
    Sender sender = Sender::callback;
};

// One row per key event the module sends or names, in id order.
std::span<const EventRule> eventRules();
const EventRule* eventRule(int32_t event);

// Token values both our model and the feed write: the flaps' position fully down (token 330) and
// the parking brake set (token 323).
constexpr int32_t flapPositionFull = 16382;
constexpr int32_t parkingBrakeSet = 32767;

// Our model's own variable, outside the simulator's token ids: no gauge reads a yaw damper.
constexpr int32_t yawDamperVariable = 100001;

// The runway a scenario names for a straight-in approach, our model's own variables (a
// scenario sets them with `set`). With a course set, the aircraft's place relative to the
// threshold moves with the airspeed (token 61, as ground speed: no wind) and the gyro heading
// (84); the localizer, glide slope and DME of the runway's ILS follow from it and the altitude
// (74). NAV1 receives that ILS whatever it is tuned to: our model has no other station.
constexpr int32_t runwayCourseVariable = 100002;    // degrees, 1 to 360; 0: no runway
constexpr int32_t runwayDistanceVariable = 100003;  // NM to the threshold along the course
constexpr int32_t runwayOffsetVariable = 100004;    // NM right of the extended centre line
constexpr int32_t runwayElevationVariable = 100005; // feet

class SimModel {
  public:
    // Sets the parked aircraft's variables into sim.
    explicit SimModel(Sim& sim);
    SimModel(const SimModel&) = delete;
    SimModel& operator=(const SimModel&) = delete;

    // Advances the simulation clock (token 604) and everything that moves over time.
    void advance(double seconds);
    // Answers one key event. Returns what a user should be told where the aircraft refuses it
    // (the gear on the ground), or null.
    const char* apply(const KeyEvent& event);

  private:
    struct Engine {
        bool starting = false;
        double speed = 0; // low-pressure turbine speed, token 625 / 644 units
    };
    void advanceEngine(int index, double seconds);
    void advanceApproach(double seconds);

    Sim& sim_;
    Engine engines_[2];
    double targets_[motionCount] = {0, 0};
};

// Frequency and code steps in the simulator's binary-coded decimal forms.
uint32_t bcdStepWhole(uint32_t bcd, int step, int lowest, int highest);
uint32_t bcdStepFraction(uint32_t bcd, int step, bool com);
uint32_t bcdStepDigit(uint32_t bcd, int digit, int step, int base);

} // namespace host
