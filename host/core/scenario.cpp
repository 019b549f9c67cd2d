/*
 * Turns a scenario's text into timed steps and plays them against a cockpit. parseScenario picks a
 * row of the action table for each line, lets that row's reader fill the step, and sorts the steps
 * by time. checkScenario then compares them with the actual panel, and playScenario runs the frame
 * loop, in which ScenarioPlayer carries out the steps that are due before each frame. Errors found
 * in a step begin with the scenario's file and line.
 */
#include "host/core/scenario.h"

#include <algorithm>
#include <sstream>

#include "host/core/excerpt.h"
#include "host/core/text.h"
#include "host/core/token_value.h"

namespace host {

namespace {

using Words = std::vector<std::string>;
// Leaves 55 of a file name's 255 bytes for what is added to the name: "-night.png" takes 10.
constexpr size_t maxSnapshotName = 200;
// Reads an action's arguments into the step; false with problem saying what is wrong.
using ReadArguments = bool (*)(const Words& args, ScenarioStep& step, std::string& problem);

// Returns false so that a reader can set the problem and fail in one expression.
bool bad(std::string& problem, const std::string& what) {
    problem = what;
    return false;
}

// The variable by id or name, and its value as token_value.h reads it.
bool readTokenValue(const std::string& name, const std::string& value, ScenarioStep& step,
                    std::string& problem) {
    int id = 0;
    // Only whether the name parses as a number matters here, not the id: it tells
    // parseTokenValueText if the variable was given by name.
    return parseTokenName(name, step.token, problem) &&
           parseTokenValueText(step.token, !parseInt(name, id), value, step.value, problem);
}

bool readNumber(const std::string& text, double& value, std::string& problem) {
    return parseDouble(text, value) || bad(problem, "bad number " + excerpt(text));
}

bool readSet(const Words& a, ScenarioStep& step, std::string& problem) {
    return readTokenValue(a[0], a[1], step, problem);
}

// Zero seconds is accepted: the player stretches such a ramp to one frame.
bool readRamp(const Words& a, ScenarioStep& step, std::string& problem) {
    if (!readTokenValue(a[0], a[1], step, problem) || !readNumber(a[2], step.seconds, problem))
        return false;
    if (step.seconds < 0)
        return bad(problem, "a ramp cannot take negative time (" + a[2] + " s)");
    return true;
}

// "Gauge#2" gives name "Gauge" and occurrence 2; without a '#' the step's default occurrence
// stands. step.gauge keeps the word as written, for messages. Coordinates are only parsed here,
// since their range depends on the bitmap, which checkScenario looks up.
bool readMouse(const Words& a, ScenarioStep& step, std::string& problem) {
    step.gauge = a[0];
    step.name = a[0];
    size_t hash = a[0].find('#');
    if (hash != std::string::npos) {
        if (!parseInt(a[0].substr(hash + 1), step.occurrence) || step.occurrence < 1)
            return bad(problem, "bad placement number in " + excerpt(a[0]));
        step.name = a[0].substr(0, hash);
    }
    for (size_t i = 1; i < 3; ++i) {
        int coordinate = 0;
        if (!parseInt(a[i], coordinate))
            return bad(problem, "bad coordinate " + excerpt(a[i]));
        (i == 1 ? step.x : step.y) = coordinate;
    }
    return true;
}

bool readWindow(const Words& a, ScenarioStep& step, std::string& problem) {
    step.window = a[0];
    return windowIdFromText(a[0], step.windowId) ||
           bad(problem, "no panel window " + excerpt(a[0]));
}

bool readSnapshot(const Words& a, ScenarioStep& step, std::string& problem) {
    // The name becomes part of file names in the output folder, NAME-night.png within the
    // 255 bytes a file name may take.
    if (a[0].size() > maxSnapshotName)
        return bad(problem, "snapshot names are at most " + std::to_string(maxSnapshotName) +
                                " characters (this one has " + std::to_string(a[0].size()) + ")");
    // With no dot or slash a name cannot lead to another folder, and without capitals no two names
    // differ by case alone.
    if (a[0].find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789-_") != std::string::npos)
        return bad(problem, "snapshot names use a-z, 0-9, '-' and '_' only");
    step.name = a[0];
    return true;
}

bool readNothing(const Words&, ScenarioStep&, std::string&) {
    return true;
}

// parseScenario compares the argument count with arguments before it calls read, so the readers
// index their words without a check of their own.
struct ActionRow {
    const char* word;
    StepAction action;
    size_t arguments;
    ReadArguments read;
};

// A new action needs a row here and a case in ScenarioPlayer::beforeFrame. One that names a gauge
// must also be added to isMouse, or its placement is never looked up.
constexpr ActionRow actions[] = {
    {"set", StepAction::set, 2, readSet},
    {"ramp", StepAction::ramp, 3, readRamp},
    {"click", StepAction::click, 3, readMouse},
    {"rightclick", StepAction::rightClick, 3, readMouse},
    {"drag", StepAction::drag, 3, readMouse},
    {"open", StepAction::open, 1, readWindow},
    {"close", StepAction::close, 1, readWindow},
    {"toggle", StepAction::toggle, 1, readWindow},
    {"snapshot", StepAction::snapshot, 1, readSnapshot},
    {"end", StepAction::end, 0, readNothing},
};

bool isMouse(StepAction a) {
    return a == StepAction::click || a == StepAction::rightClick || a == StepAction::drag;
}

// The window a placed gauge stands in, or null.
const Cockpit::Window* windowHolding(Cockpit& cockpit, const Cockpit::PlacedGauge& gauge) {
    // Compares addresses, so gauge must be the cockpit's own object: a copy would be found in no
    // window.
    for (const Cockpit::Window& w : cockpit.windows())
        for (const Cockpit::PlacedGauge& placed : w.gauges)
            if (&placed == &gauge)
                return &w;
    return nullptr;
}

// A window as a scenario names it: its panel name, or its id.
std::string windowName(const Cockpit::Window& w) {
    const char* name = panelName(w.config.id);
    return name != nullptr ? name : std::to_string(w.config.id);
}

} // namespace

const char* actionName(StepAction action) {
    for (const ActionRow& row : actions)
        if (row.action == action)
            return row.word;
    return "?";
}

bool parseScenario(const std::string& text, const std::string& file, Scenario& scenario,
                   std::string& error) {
    scenario = Scenario{};
    scenario.file = file;
    std::istringstream in(text);
    std::string raw;
    int lineNumber = 0;
    // Clears the steps, so that a failed parse leaves no half-read scenario to play.
    auto fail = [&](const std::string& problem) {
        error = file + ":" + std::to_string(lineNumber) + ": " + problem;
        scenario.steps.clear();
        return false;
    };
    while (std::getline(in, raw)) {
        ++lineNumber;
        // In "5 click Gauge#2 10 20 # press" the first '#' follows a letter and is passed over;
        // the second follows a space and cuts the line there. With no comment, hash is npos and
        // substr keeps the whole line.
        size_t hash = raw.find('#');
        // '#' starts a comment except inside a GAUGE#N reference.
        while (hash != std::string::npos && hash > 0 &&
               !std::isspace(static_cast<unsigned char>(raw[hash - 1])))
            hash = raw.find('#', hash + 1);
        std::istringstream words(raw.substr(0, hash));
        Words w;
        for (std::string word; words >> word;)
            w.push_back(word);
        if (w.empty())
            continue;
        ScenarioStep step;
        step.line = lineNumber;
        if (!parseDouble(w[0], step.time) || step.time < 0)
            return fail("bad time " + excerpt(w[0]));
        if (w.size() < 2)
            return fail("missing action");
        const ActionRow* row = std::find_if(std::begin(actions), std::end(actions),
                                            [&](const ActionRow& r) { return w[1] == r.word; });
        if (row == std::end(actions))
            return fail("unknown action " + excerpt(w[1]));
        Words args(w.begin() + 2, w.end());
        if (args.size() != row->arguments)
            return fail(w[1] + " takes " + std::to_string(row->arguments) + " arguments");
        step.action = row->action;
        std::string problem;
        if (!row->read(args, step, problem))
            return fail(problem);
        // A ramp counts up to its end: one of 30 s that starts at 100 reaches 130.
        double reaches = step.time + (step.action == StepAction::ramp ? step.seconds : 0);
        if (reaches > longestFlightSeconds)
            return fail("time " + w[0] + " lies beyond the longest flight, " +
                        std::to_string(static_cast<int>(longestFlightSeconds)) + " s");
        scenario.end = std::max(scenario.end, step.time);
        scenario.steps.push_back(step);
    }
    if (scenario.steps.empty()) {
        error = file + ": holds no steps: a flight needs one at least, such as \"10 end\"";
        return false;
    }
    // Stable, because steps of equal time must keep their order in the file: an open has to come
    // before the click that needs it.
    std::stable_sort(scenario.steps.begin(), scenario.steps.end(),
                     [](const ScenarioStep& a, const ScenarioStep& b) { return a.time < b.time; });
    return true;
}

bool readScenario(const std::string& path, Scenario& scenario, std::string& error) {
    std::string text;
    return readTextFile(path, text, error) && parseScenario(text, path, scenario, error);
}

// Run before the flight, so that a wrong name or point shows up at once and not minutes into it.
// Whether a gauge's window is open depends on the steps played before, so beforeFrame tests that.
bool checkScenario(const Scenario& scenario, Cockpit& cockpit, std::string& error) {
    for (const ScenarioStep& s : scenario.steps) {
        std::string where = scenario.file + ":" + std::to_string(s.line) + ": ";
        if (isMouse(s.action)) {
            Cockpit::PlacedGauge* g = cockpit.find(s.name, s.occurrence);
            if (g == nullptr) {
                error = where + "no placement " + excerpt(s.gauge) + " on the panel";
                return false;
            }
            int width = 0, height = 0;
            // Where the bitmap's size cannot be told the point is let through. In a 100x80 gauge x
            // runs from 0 to 99 and y from 0 to 79.
            if (rootBitmapSize(cockpit.module(), *g->placement, width, height) &&
                (s.x < 0 || s.y < 0 || s.x >= width || s.y >= height)) {
                error = where + std::to_string(s.x) + "," + std::to_string(s.y) + " lies outside " +
                        s.gauge + ", " + std::to_string(width) + "x" + std::to_string(height) +
                        " pixels";
                return false;
            }
        }
        bool windowStep = s.action == StepAction::open || s.action == StepAction::close ||
                          s.action == StepAction::toggle;
        if (windowStep && cockpit.window(s.windowId) == nullptr) {
            error = where + "no panel window " + s.window;
            return false;
        }
    }
    return true;
}

bool ScenarioPlayer::beforeFrame(Cockpit& cockpit, double now,
                                 std::vector<const ScenarioStep*>& snapshots, std::string& error) {
    // Half a frame of tolerance puts a step on the nearest frame: with dt_ 0.05, a step at 0.12
    // runs at 0.10 and one at 0.13 at 0.15. The loop stops at the first step not yet due, which
    // relies on the steps being sorted by time.
    while (next_ < scenario_.steps.size() && scenario_.steps[next_].time <= now + dt_ / 2) {
        const ScenarioStep& s = scenario_.steps[next_++];
        Cockpit::PlacedGauge* g = isMouse(s.action) ? cockpit.find(s.name, s.occurrence) : nullptr;
        const std::string where = scenario_.file + ":" + std::to_string(s.line) + ": ";
        if (isMouse(s.action) && g == nullptr) { // a scenario played unchecked
            error = where + "no placement " + excerpt(s.gauge) + " on the panel";
            return false;
        }
        // A closed window's gauges are not installed: the click would do nothing, and the
        // rest of the flight would run on without what it meant to switch on.
        const Cockpit::Window* w = g != nullptr ? windowHolding(cockpit, *g) : nullptr;
        if (w != nullptr && !w->open) {
            error = where + actionName(s.action) + " " + s.gauge + ": its window " +
                    windowName(*w) + " is closed; open it first";
            return false;
        }
        switch (s.action) {
        case StepAction::set: cockpit.sim().set(s.token, s.value); break;
        case StepAction::ramp:
            // Starts from the value the variable has now, after the earlier steps of this frame.
            // The length is at least one frame, which also keeps the division below from dividing
            // by zero.
            ramps_.push_back(
                {s.token, cockpit.sim().get(s.token), s.value, now, std::max(s.seconds, dt_)});
            break;
        case StepAction::click: cockpit.mouse(*g, s.x, s.y, mouseLeftClick); break;
        case StepAction::rightClick: cockpit.mouse(*g, s.x, s.y, mouseRightClick); break;
        case StepAction::drag: cockpit.mouse(*g, s.x, s.y, mouseLeftDrag); break;
        case StepAction::open: cockpit.openWindow(s.windowId); break;
        case StepAction::close: cockpit.closeWindow(s.windowId); break;
        case StepAction::toggle: cockpit.toggleWindow(s.windowId); break;
        // Only collected here: the caller takes the picture once the frame has run, so it shows
        // what this frame's steps did.
        case StepAction::snapshot: snapshots.push_back(&s); break;
        // Only a flag: the other steps due in this frame, and the ramps, still run.
        case StepAction::end: ended_ = true; break;
        }
    }
    // Ramps write after the steps, so a running ramp overrides a set of the same variable in this
    // frame. From 10 to 20 over 2 s, started at 4, gives t = 0.5 and the value 15 at 5.
    for (const Ramp& r : ramps_) {
        double t = std::clamp((now - r.start) / r.length, 0.0, 1.0);
        if (now >= r.start)
            cockpit.sim().set(r.token, r.from + (r.to - r.from) * t);
    }
    // Erased only after the loop above, so that a finished ramp has written its last value.
    std::erase_if(ramps_, [&](const Ramp& r) { return now >= r.start + r.length; });
    return true;
}

bool playScenario(Cockpit& cockpit, const Scenario& scenario, const PlayOptions& options,
                  std::string& error) {
    // Checked before start(), so a scenario that does not fit the panel never starts the cockpit.
    if (!checkScenario(scenario, cockpit, error))
        return false;
    // frameRate must be above zero.
    const double dt = 1.0 / options.frameRate;
    ScenarioPlayer player(scenario, options.frameRate);
    std::vector<const ScenarioStep*> snapshots;
    cockpit.start();
    bool ok = true;
    for (long frame = 0; ok; ++frame) {
        // Multiplied, not summed up frame by frame, so rounding errors do not pile up over a long
        // flight.
        double now = frame * dt;
        snapshots.clear();
        ok = player.beforeFrame(cockpit, now, snapshots, error);
        if (!ok)
            break;
        cockpit.frame(dt);
        if (options.afterFrame)
            options.afterFrame(now + dt);
        for (const ScenarioStep* s : snapshots) {
            std::string why;
            if (options.snapshot && !options.snapshot(s->name, why)) {
                error = scenario.file + ":" + std::to_string(s->line) + ": snapshot " + s->name +
                        ": " + why;
                ok = false;
                break;
            }
        }
        // Tested after the snapshots, so those of the last frame are still taken. A flight ended
        // by options.stop counts as a success: ok stays true.
        if (player.ended(now) || (options.stop && options.stop()))
            break;
    }
    // Each way out of the loop leads here, so a started cockpit is stopped after a failure too.
    cockpit.stop();
    return ok;
}

} // namespace host
