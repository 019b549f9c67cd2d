// gaugehost's rendering commands: render one gauge, run a scripted flight over a panel.
#include "host/render/commands.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>

#include "host/render/panel_render.h"
#include "host/render/sound_recording.h"
#include "host/scenario.h"

namespace host {

namespace {

namespace fs = std::filesystem;

// Prints to the error stream and returns 1, so a command can report and leave in one statement; on
// success the commands return 0.
int fail(const std::string& message) {
    std::cerr << "gaugehost: " << message << "\n";
    return 1;
}

} // namespace

std::string defaultModule() {
    // The error_code form does not throw: if the link cannot be read, the module is looked for in
    // the current directory.
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return (ec ? fs::path(".") : self.parent_path()) / "Kestovar.so";
}

// Works through sim_.keyEvents from the position taken_, which stays between calls, so each event
// is handed out once. This holds as long as the list only grows at its end.
void EventLines::take(double now,
                      const std::function<void(const std::string& line, bool repeat)>& out) {
    // Built once, on the first call. Where two rules share an event the later one's meaning stays,
    // and only pointers are kept, so the rules' texts must live on.
    static const std::map<int32_t, const char*> meanings = [] {
        std::map<int32_t, const char*> m;
        for (const EventRule& r : eventRules())
            m[r.event] = r.meaning;
        return m;
    }();
    std::vector<KeyEvent> batch;
    for (; taken_ < sim_.keyEvents.size(); ++taken_) {
        const KeyEvent& e = sim_.keyEvents[taken_];
        auto m = meanings.find(e.id);
        char line[256];
        // The time is padded to eight columns so the lines align: 12.5 prints as three spaces and
        // 12.50.
        std::snprintf(line, sizeof line, "%8.2f  key event %d value %d  %s\n", now, e.id, e.value,
                      m != meanings.end() ? m->second : "(not in our model)");
        // Compared with the previous call's batch alone, so an event sent twice within one call is
        // not a repeat on that account.
        out(line, std::find(previous_.begin(), previous_.end(), e) != previous_.end());
        batch.push_back(e);
    }
    // Swapped even when nothing was sent, so one quiet call makes an event new again: sent in
    // calls 1, 2 and 4, it has repeat false, true, false.
    previous_.swap(batch);
}

int renderCommand(const std::vector<std::string>& args) {
    // gaugehost render MODULE GAUGE OUT.png [--param TEXT] [--set TOKEN=VALUE ...] [--night]
    //                                      [--scale S] [--frames N]
    if (args.size() < 3)
        return fail("usage: gaugehost render MODULE GAUGE OUT.png [--param TEXT] "
                    "[--set TOKEN=VALUE ...] [--night] [--scale S] [--frames N]");
    std::string error;
    auto module = Module::load(args[0], error);
    if (module == nullptr)
        return fail(error);
    GaugeHeader* gauge = module->find(args[1]);
    if (gauge == nullptr)
        return fail("no gauge named \"" + args[1] + "\" in the module");
    Sim sim;
    SimModel model(sim);
    std::string parameters;
    RenderOptions options;
    double scale = 1;
    int frames = 1;
    for (size_t i = 3; i < args.size(); ++i) {
        const std::string& a = args[i];
        // An option that needs a value but stands last matches no branch with hasValue and ends as
        // a bad argument.
        bool hasValue = i + 1 < args.size();
        if (a == "--param" && hasValue) {
            parameters = args[++i];
        } else if (a == "--set" && hasValue) {
            const std::string& s = args[++i];
            size_t eq = s.find('=');
            char* end = nullptr;
            // The number must stop exactly at the equals sign: "12=3.5" gives token 12, while
            // "12x=3" stops at the x and is refused. Without an equals sign the token is 0, which
            // is refused before the null end is compared.
            long token = eq == std::string::npos ? 0 : std::strtol(s.c_str(), &end, 10);
            if (token <= 0 || end != s.c_str() + eq)
                return fail("bad --set \"" + s + "\": expected TOKEN=VALUE");
            double value = std::strtod(s.c_str() + eq + 1, &end);
            // The size test catches "12=", where strtod reads nothing and end already points at
            // the closing zero.
            if (*end != '\0' || eq + 1 == s.size())
                return fail("bad --set \"" + s + "\": expected TOKEN=VALUE");
            sim.set(static_cast<int32_t>(token), value);
        } else if (a == "--night") {
            options.night = true;
        } else if (a == "--scale" && hasValue) {
            scale = std::strtod(args[++i].c_str(), nullptr);
            // Written as a negated range so that NaN, which fails every comparison, is refused
            // too; text that is no number reads as 0 and is also refused.
            if (!(scale > 0 && scale <= 8))
                return fail("bad --scale: expected a number above 0, at most 8");
        } else if (a == "--frames" && hasValue) {
            frames = std::atoi(args[++i].c_str());
            if (frames < 1 || frames > 100000)
                return fail("bad --frames: expected 1 to 100000");
        } else {
            return fail("bad argument \"" + a + "\"");
        }
    }
    // Created after the options are read, so the values from --set are in the simulator before the
    // gauge's first frame.
    Placement placement(*module, sim, *gauge, parameters);
    placement.install();
    for (int f = 0; f < frames; ++f) {
        placement.preUpdate();
        placement.updateElements();
    }
    BitmapCache bitmaps(*module);
    // The result is held rather than returned at once: the placement must still be installed while
    // it is drawn, and kill() has to run after a failure as well.
    bool ok = writeGaugePng(args[2], bitmaps, placement, scale, options, error);
    placement.kill();
    if (!ok)
        return fail(error);
    // Asked for after the drawing, which is what looks bitmaps up. A missing one is a warning and
    // leaves the exit status at 0.
    for (int32_t id : bitmaps.missing())
        std::cerr << "gaugehost: warning: bitmap " << id << " missing from the module\n";
    return 0;
}

int runCommand(const std::vector<std::string>& args) {
    // gaugehost run PANEL.cfg SCENARIO [--module PATH] [--out DIR] [--sound] [--quiet]
    if (args.size() < 2)
        return fail("usage: gaugehost run PANEL.cfg SCENARIO [--module PATH] [--out DIR] "
                    "[--sound] [--quiet]");
    std::string modulePath = defaultModule();
    fs::path out = "out";
    bool sound = false, quiet = false;
    for (size_t i = 2; i < args.size(); ++i) {
        if (args[i] == "--module" && i + 1 < args.size())
            modulePath = args[++i];
        else if (args[i] == "--out" && i + 1 < args.size())
            out = args[++i];
        else if (args[i] == "--sound")
            sound = true;
        else if (args[i] == "--quiet")
            quiet = true;
        else
            return fail("bad argument \"" + args[i] + "\"");
    }
    std::string error;
    // Both input files are read before the output folder is made or the module loaded, so a
    // mistake in either leaves nothing behind.
    PanelConfig config;
    if (!readPanelConfig(args[0], config, error))
        return fail(error);
    Scenario scenario;
    if (!readScenario(args[1], scenario, error))
        return fail(error);
    std::error_code ec;
    // A folder that already exists is no error here, so a second run into it goes ahead.
    fs::create_directories(out, ec);
    if (ec)
        return fail("cannot create " + out.string() + ": " + ec.message());
    // The sound is rendered frame by frame, as fast as the flight runs.
    SoundRecording recording;
    // Requested before the module is loaded, so the request stands by the time any of the module's
    // code runs.
    if (sound)
        SoundRecording::requestLoopback();

    auto module = Module::load(modulePath, error);
    if (module == nullptr)
        return fail(error);
    auto cockpit = Cockpit::create(*module, fs::path(modulePath).stem().string(), config, error);
    if (cockpit == nullptr)
        return fail(error);
    for (const std::string& warning : cockpit->warnings())
        std::cerr << warning << "\n";

    BitmapCache bitmaps(*module);
    std::ofstream log(out / "events.log");
    // Keeps a reference to the cockpit's simulator, so take() must not be called once the cockpit
    // has been reset.
    EventLines events(cockpit->sim);
    size_t windowsLogged = 0;
    std::vector<std::string> pictures;
    PlayOptions options;
    // Both callbacks capture this function's locals by reference and are valid only while it runs;
    // playScenario is done with them before the cockpit goes.
    options.afterFrame = [&](double time) {
        // The console skips what the previous frame sent too.
        events.take(time, [&](const std::string& line, bool repeat) {
            // The log gets every event, repeats included; only the console is thinned out.
            log << line;
            if (!quiet && !repeat)
                std::cout << line;
        });
        // windowsLogged is a position in the list, as taken_ is for key events, so each window
        // call is logged once, after its frame's key events.
        for (; windowsLogged < cockpit->sim.windowCalls.size(); ++windowsLogged)
            log << "  toggle window " << cockpit->sim.windowCalls[windowsLogged] << "\n";
        if (sound)
            recording.renderTo(time);
    };
    options.snapshot = [&](const std::string& name) {
        // One snapshot makes two files from the same state: "climb" gives climb-day.png and
        // climb-night.png. A picture that fails is reported and left out of the closing list, and
        // the flight goes on.
        for (bool night : {false, true}) {
            fs::path file = out / (name + (night ? "-night.png" : "-day.png"));
            RenderOptions ro;
            ro.night = night;
            if (!writeCockpitPng(file.string(), bitmaps, *cockpit, ro, error))
                std::cerr << "gaugehost: " << error << "\n";
            else
                pictures.push_back(file.string());
        }
    };
    bool ok = playScenario(*cockpit, scenario, options, error);
    // The cockpit is closed and the log flushed before the result is looked at, so a failed flight
    // still leaves its events.log complete.
    cockpit.reset();
    log.close();
    if (!ok)
        return fail(error);
    if (sound && !recording.write((out / "sound.wav").string(), error))
        return fail(error);
    // Silence does not fail the run: the file has been written by now and the status stays 0.
    if (sound && !recording.rendered())
        std::cerr << "gaugehost: warning: the module's mixer gave no loopback device: "
                     "sound.wav holds silence\n";
    for (int32_t id : bitmaps.missing())
        std::cerr << "gaugehost: warning: bitmap " << id << " missing from the module\n";
    std::cout << "\nFlight done: " << scenario.file << " over " << config.file << "\n";
    for (const std::string& p : pictures)
        std::cout << "  picture " << p << "\n";
    std::cout << "  key events " << (out / "events.log").string() << "\n";
    if (sound)
        std::cout << "  sound " << (out / "sound.wav").string() << "\n";
    return 0;
}

} // namespace host
