// Scripted flights: timed steps played against a cockpit at a fixed frame rate.
//
//   # comment
//   TIME set TOKEN VALUE            set a variable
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

namespace host {

struct ScenarioStep {
    int line = 0;
    double time = 0;
    std::string action;
    std::vector<std::string> args;
};

struct Scenario {
    std::string file;
    std::vector<ScenarioStep> steps;
    double end = 0;
};

bool parseScenario(const std::string& text, const std::string& file, Scenario& scenario,
                   std::string& error);
bool readScenario(const std::string& path, Scenario& scenario, std::string& error);

struct PlayOptions {
    double frameRate = 18;
    // Called for each snapshot step with its name, after that time's frame.
    std::function<void(const std::string&)> snapshot;
    // Called after every frame with the time reached.
    std::function<void(double)> afterFrame;
};

// Carries a scenario out frame by frame, for a host that runs the frames itself.
class ScenarioPlayer {
  public:
    ScenarioPlayer(const Scenario& scenario, double frameRate)
        : scenario_(scenario), dt_(1.0 / frameRate) {}
    // The steps due by the frame at time now, then the ramps; snapshot steps add their names
    // to snapshots. A step that cannot be carried out returns false with error naming its line.
    bool beforeFrame(Cockpit& cockpit, double now, std::vector<std::string>& snapshots,
                     std::string& error);
    // After the frame at time now: true once an end step ran or the last step is behind.
    bool ended(double now) const { return ended_ || now > scenario_.end + dt_; }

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

// Plays the scenario; a step that cannot be carried out (an unknown gauge, say) stops the
// flight with error naming the file and line.
bool playScenario(Cockpit& cockpit, const Scenario& scenario, const PlayOptions& options,
                  std::string& error);

} // namespace host
