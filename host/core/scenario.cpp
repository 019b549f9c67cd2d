#include "host/core/scenario.h"

#include "host/core/text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

namespace host {

namespace {

const std::map<std::string, size_t> argumentCounts = {
    {"set", 2},  {"ramp", 3},  {"click", 3},  {"rightclick", 3}, {"drag", 3},
    {"open", 1}, {"close", 1}, {"toggle", 1}, {"snapshot", 1},   {"end", 0},
};

} // namespace

bool parseScenario(const std::string& text, const std::string& file, Scenario& scenario,
                   std::string& error) {
    scenario = Scenario{};
    scenario.file = file;
    std::istringstream in(text);
    std::string raw;
    int lineNumber = 0;
    auto fail = [&](const std::string& problem) {
        error = file + ":" + std::to_string(lineNumber) + ": " + problem;
        scenario.steps.clear();
        return false;
    };
    while (std::getline(in, raw)) {
        ++lineNumber;
        size_t hash = raw.find('#');
        // '#' starts a comment except inside a GAUGE#N reference.
        while (hash != std::string::npos && hash > 0 &&
               !std::isspace(static_cast<unsigned char>(raw[hash - 1])))
            hash = raw.find('#', hash + 1);
        std::istringstream words(raw.substr(0, hash));
        std::vector<std::string> w;
        for (std::string word; words >> word;)
            w.push_back(word);
        if (w.empty())
            continue;
        ScenarioStep step;
        step.line = lineNumber;
        if (!parseDouble(w[0], step.time) || step.time < 0)
            return fail("bad time \"" + w[0] + "\"");
        if (w.size() < 2)
            return fail("missing action");
        step.action = w[1];
        auto count = argumentCounts.find(step.action);
        if (count == argumentCounts.end())
            return fail("unknown action \"" + step.action + "\"");
        step.args.assign(w.begin() + 2, w.end());
        if (step.args.size() != count->second)
            return fail(step.action + " takes " + std::to_string(count->second) + " arguments");
        double number = 0;
        int integer = 0;
        if (step.action == "set" || step.action == "ramp") {
            if (!parseInt(step.args[0], integer) || integer <= 0)
                return fail("bad token \"" + step.args[0] + "\"");
            for (size_t i = 1; i < step.args.size(); ++i)
                if (!parseDouble(step.args[i], number))
                    return fail("bad number \"" + step.args[i] + "\"");
        }
        if (step.action == "click" || step.action == "rightclick" || step.action == "drag")
            for (size_t i = 1; i < 3; ++i)
                if (!parseInt(step.args[i], integer))
                    return fail("bad coordinate \"" + step.args[i] + "\"");
        if (step.action == "snapshot" &&
            step.args[0].find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789-_") !=
                std::string::npos)
            return fail("snapshot names use a-z, 0-9, '-' and '_' only");
        scenario.end = std::max(scenario.end, step.time);
        scenario.steps.push_back(step);
    }
    std::stable_sort(scenario.steps.begin(), scenario.steps.end(),
                     [](const ScenarioStep& a, const ScenarioStep& b) { return a.time < b.time; });
    return true;
}

bool readScenario(const std::string& path, Scenario& scenario, std::string& error) {
    std::string text;
    return readTextFile(path, text, error) && parseScenario(text, path, scenario, error);
}

bool ScenarioPlayer::beforeFrame(Cockpit& cockpit, double now, std::vector<std::string>& snapshots,
                                 std::string& error) {
    auto fail = [&](const ScenarioStep& s, const std::string& problem) {
        error = scenario_.file + ":" + std::to_string(s.line) + ": " + problem;
        return false;
    };
    while (next_ < scenario_.steps.size() && scenario_.steps[next_].time <= now + dt_ / 2) {
        const ScenarioStep& s = scenario_.steps[next_++];
        const auto& a = s.args;
        if (s.action == "set") {
            cockpit.sim.set(std::atoi(a[0].c_str()), std::strtod(a[1].c_str(), nullptr));
        } else if (s.action == "ramp") {
            int32_t token = std::atoi(a[0].c_str());
            double length = std::strtod(a[2].c_str(), nullptr);
            ramps_.push_back({token, cockpit.sim.get(token), std::strtod(a[1].c_str(), nullptr),
                              now, std::max(length, dt_)});
        } else if (s.action == "click" || s.action == "rightclick" || s.action == "drag") {
            std::string name = a[0];
            int occurrence = 1;
            size_t hash = name.find('#');
            if (hash != std::string::npos) {
                if (!parseInt(name.substr(hash + 1), occurrence) || occurrence < 1)
                    return fail(s, "bad placement number in \"" + name + "\"");
                name = name.substr(0, hash);
            }
            Cockpit::PlacedGauge* g = cockpit.find(name, occurrence);
            if (g == nullptr)
                return fail(s, "no placement " + a[0] + " on the panel");
            uint32_t flags = s.action == "click"        ? mouseLeftClick
                             : s.action == "rightclick" ? mouseRightClick
                                                        : mouseLeftDrag;
            cockpit.mouse(*g, std::atoi(a[1].c_str()), std::atoi(a[2].c_str()), flags);
        } else if (s.action == "open" || s.action == "close" || s.action == "toggle") {
            int id = 0;
            if (!windowIdFromText(a[0], id) || cockpit.window(id) == nullptr)
                return fail(s, "no panel window " + a[0]);
            if (s.action == "open")
                cockpit.openWindow(id);
            else if (s.action == "close")
                cockpit.closeWindow(id);
            else
                cockpit.toggleWindow(id);
        } else if (s.action == "snapshot") {
            snapshots.push_back(a[0]);
        } else if (s.action == "end") {
            ended_ = true;
        }
    }
    for (const Ramp& r : ramps_) {
        double t = std::clamp((now - r.start) / r.length, 0.0, 1.0);
        if (now >= r.start)
            cockpit.sim.set(r.token, r.from + (r.to - r.from) * t);
    }
    std::erase_if(ramps_, [&](const Ramp& r) { return now >= r.start + r.length; });
    return true;
}

bool playScenario(Cockpit& cockpit, const Scenario& scenario, const PlayOptions& options,
                  std::string& error) {
    const double dt = 1.0 / options.frameRate;
    ScenarioPlayer player(scenario, options.frameRate);
    std::vector<std::string> snapshots;
    cockpit.start();
    for (long frame = 0;; ++frame) {
        double now = frame * dt;
        snapshots.clear();
        if (!player.beforeFrame(cockpit, now, snapshots, error)) {
            cockpit.stop();
            return false;
        }
        cockpit.frame(dt);
        if (options.afterFrame)
            options.afterFrame(now + dt);
        for (const std::string& name : snapshots)
            if (options.snapshot)
                options.snapshot(name);
        if (player.ended(now))
            break;
    }
    cockpit.stop();
    return true;
}

} // namespace host
