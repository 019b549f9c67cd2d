// Scripted flights: timed steps played against a cockpit at a fixed frame rate.
//
//   # comment
//   TIME set TOKEN VALUE            set a variable (by id or name, see token_value.h)
//   TIME ramp TOKEN VALUE SECONDS   move a variable linearly to VALUE over SECONDS
//   TIME click GAUGE[#N] X Y        left click at gauge pixel (X, Y) of the N-th placement
//   TIME rightclick GAUGE[#N] X Y   right click
//   TIME drag GAUGE[#N] X Y         the pointer dragged to (X, Y)
//   TIME open WINDOW | close WINDOW | toggle WINDOW    a panel window, by name or id
//   TIME snapshot NAME              pictures of the open windows, by day and by night
//   TIME end                        the flight ends
//
// TIME is in seconds from the start; steps at the same time run in file order, before that
// time's frame.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "host/core/cockpit.h"
#include "host/core/frame_rate.h"

namespace host {

enum class StepAction { set, ramp, click, rightClick, drag, open, close, toggle, snapshot, end };
// The word a scenario writes for the action.
const char* actionName(StepAction action);

// One step, read and checked once; each action uses the fields its line gives.
struct ScenarioStep {
    int line = 0;
    double time = 0;
    StepAction action = StepAction::end;
    int32_t token = 0;    // set, ramp
    double value = 0;     // set, ramp: the value, or the ramp's end value
    double seconds = 0;   // ramp: its length
    std::string gauge;    // click, rightclick, drag: the gauge as written, GAUGE[#N]
    std::string name;     //   the gauge's name; snapshot: the pictures' name
    int occurrence = 1;   //   which placement of it, from 1
    int32_t x = 0, y = 0; //   gauge pixels
    std::string window;   // open, close, toggle: the window as written
    int windowId = 0;     //   and its id
};

struct Scenario {
    std::string file;
    std::vector<ScenarioStep> steps;
    double end = 0;
};

// The longest flight a scenario may run: a day of simulated time.
constexpr double longestFlightSeconds = 24 * 3600;

bool parseScenario(const std::string& text, const std::string& file, Scenario& scenario,
                   std::string& error);
bool readScenario(const std::string& path, Scenario& scenario, std::string& error);
// Checks the steps against the cockpit they will be played on: every placement a mouse step
// names is on the panel and its point inside the gauge, every window is on the panel. False,
// with error naming the file and line, for the first that is not.
bool checkScenario(const Scenario& scenario, Cockpit& cockpit, std::string& error);

struct PlayOptions {
    double frameRate = framesPerSecond;
    // Called for each snapshot step with its name, after that time's frame; false, with error
    // saying why, stops the flight.
    std::function<bool(const std::string& name, std::string& error)> snapshot;
    // Called after every frame with the time reached.
    std::function<void(double)> afterFrame;
    // Asked after every frame and its snapshots: true ends the flight there, as an end step.
    std::function<bool()> stop;
};

// Carries a scenario out frame by frame, for a host that runs the frames itself.
class ScenarioPlayer {
  public:
    ScenarioPlayer(const Scenario& scenario, double frameRate)
        : scenario_(scenario), dt_(1.0 / frameRate) {}
    // The steps due by the frame at time now, then the ramps; snapshot steps are added to
    // snapshots. A step that cannot be carried out returns false with error naming its line.
    bool beforeFrame(Cockpit& cockpit, double now, std::vector<const ScenarioStep*>& snapshots,
                     std::string& error);
    // After the frame at time now: true once an end step ran or the last step is behind.
    bool ended(double now) const { return ended_ || now > scenario_.end + dt_; }
    // How many steps have been carried out, in the scenario's order.
    size_t stepsDone() const { return next_; }

  private:
    struct Ramp {
        int32_t token;
        double from, to, start, length;
    };
    const Scenario& scenario_;
    double dt_;
    size_t next_ = 0;
    bool ended_ = false;
    std::vector<Ramp> ramps_;
};

// Checks the scenario against the cockpit, then plays it; a step that cannot be carried out
// (an unknown gauge, a snapshot with no window open) stops the flight with error naming the
// file and line.
bool playScenario(Cockpit& cockpit, const Scenario& scenario, const PlayOptions& options,
                  std::string& error);

} // namespace host
