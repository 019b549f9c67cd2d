// gaugehost fly: the panel in an X11 window, flown at 18 frames a second over the simulation
// model, taking the mouse and keys.
#include "host/window/fly.h"
#include "host/core/frame_rate.h"

#include <X11/Xlib.h>
#include <poll.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>

#include "host/core/event_log.h"
#include "host/core/scenario.h"
#include "host/render/snapshot.h"
#include "host/window/fly_window.h"

namespace host {

namespace {

using Clock = std::chrono::steady_clock;

} // namespace

bool flyPanel(Cockpit& cockpit, BitmapCache& bitmaps, Speaker& speaker, const Scenario* scenario,
              bool night, PanelReloader* reloader, std::string& error) {
    const char* displayName = std::getenv("DISPLAY");
    if (displayName == nullptr || *displayName == '\0') {
        error = "no X display: DISPLAY is not set (fly needs an X server; try xvfb-run)";
        return false;
    }
    std::unique_ptr<Display, int (*)(Display*)> display(XOpenDisplay(displayName), XCloseDisplay);
    if (display == nullptr) {
        error = std::string("cannot open the X display \"") + displayName + "\"";
        return false;
    }
    cockpit.start();
    std::unique_ptr<ScenarioPlayer> player;
    if (scenario != nullptr)
        player = std::make_unique<ScenarioPlayer>(*scenario, framesPerSecond);
    long failedSnapshots = 0;
    {
        FlyWindow window(display.get(), cockpit, bitmaps, night);
        // The first picture decodes the bitmaps it draws: before the clock starts, so the
        // simulation does not begin by catching up.
        window.draw();
        auto log = [](const std::string& line) { std::cout << line << std::flush; };
        EventLog events(cockpit.sim(), log);
        size_t noticesShown = 0;
        const double dt = frameSeconds;
        auto start = Clock::now();
        const auto opened = start;
        long drawn = 0;
        long frame = 0;
        for (;;) {
            auto due = start + clockSeconds(frame * dt);
            auto now = Clock::now();
            if (now < due && XPending(display.get()) == 0) {
                pollfd fd{window.connection(), POLLIN, 0};
                auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(due - now);
                poll(&fd, 1, static_cast<int>(wait.count()) + 1);
            }
            if (!window.handleEvents())
                break;
            now = Clock::now();
            window.repeat(now);
            if (reloader != nullptr) {
                std::string problem;
                if (reloader->poll(cockpit, problem)) {
                    window.reset(cockpit);
                    std::cout << "reloaded " << cockpit.configFile() << "\n" << std::flush;
                    window.tell("reloaded " + cockpit.configFile());
                } else if (!problem.empty()) {
                    std::cout << problem << " (the last good panel stays)\n" << std::flush;
                    window.tell(problem);
                }
            }
            if (now < due)
                continue;
            double time = frame * dt;
            std::vector<const ScenarioStep*> snapshots;
            if (player != nullptr && !player->beforeFrame(cockpit, time, snapshots, error)) {
                cockpit.stop();
                return false;
            }
            cockpit.frame(dt);
            speaker.renderTo(time + dt);
            events.frame(time + dt);
            for (; noticesShown < cockpit.notices().size(); ++noticesShown) {
                events.note(time + dt, cockpit.notices()[noticesShown]);
                window.tell(cockpit.notices()[noticesShown]);
            }
            // A snapshot that cannot be written does not end the flight in the window, but the
            // flight then ends as a failure.
            for (const ScenarioStep* step : snapshots)
                if (!reportSnapshot(bitmaps, cockpit, dayAndNight(step->name)))
                    ++failedSnapshots;
            if (player != nullptr && player->ended(time)) {
                std::cout << "Scenario done: " << scenario->file << "\n" << std::flush;
                player.reset();
            }
            ++frame;
            // The simulation keeps to real time; the picture is drawn when there is time for it.
            auto late = Clock::now() - (start + clockSeconds(frame * dt));
            if (late < Clock::duration::zero()) {
                window.draw();
                ++drawn;
            } else if (late > clockSeconds(1)) {
                // Far behind (a stop in a debugger): drop the lost time.
                start = Clock::now() - clockSeconds(frame * dt);
            }
        }
        // Whether the pictures kept up with the simulation's frames on this machine and screen.
        double flown = std::chrono::duration<double>(Clock::now() - opened).count();
        if (flown > 0) {
            char line[128];
            std::snprintf(line, sizeof line,
                          "Drew %ld pictures for %ld frames in %.1f s: %.1f a second\n", drawn,
                          frame, flown, drawn / flown);
            std::cout << line << std::flush;
        }
    }
    cockpit.stop();
    if (failedSnapshots > 0) {
        error =
            std::to_string(failedSnapshots) + " of the scenario's snapshots could not be written";
        return false;
    }
    return true;
}

} // namespace host
