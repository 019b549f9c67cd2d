// gaugehost run PANEL.cfg SCENARIO: a scripted flight over a panel, with pictures, the key
// events and optionally the sound written to the output folder.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <thread>

#include "host/commands/cli.h"
#include "host/commands/feed_option.h"
#include "host/commands/interrupt.h"
#include "host/commands/quiet_sound.h"
#include "host/core/event_log.h"
#include "host/core/scenario.h"
#include "host/core/whole_file.h"
#include "host/render/snapshot.h"
#include "host/render/sound_recording.h"

namespace host::cli {

namespace {

namespace fs = std::filesystem;

struct RunOptions {
    std::vector<std::string> words;
    std::string panel, scenario, module;
    std::string out = "out";
    bool sound = false, quiet = false;
    FeedOptions feed;
};

int run(RunOptions& o) {
    ModuleAndNames words{"", o.words, {}};
    if (!takeWords("run", words, {"PANEL.cfg", "SCENARIO"}, false))
        return exitUsage;
    o.panel = words.names[0];
    o.scenario = words.names[1];
    const fs::path out = o.out;
    // Ctrl-C ends the flight after the frame it is in, with what was flown written whole.
    catchInterrupts();
    std::string error;
    PanelConfig config;
    if (!readPanelConfig(o.panel, config, error))
        return fail(error);
    Scenario scenario;
    if (!readScenario(o.scenario, scenario, error))
        return fail(error);
    std::error_code ec;
    fs::create_directories(out, ec);
    if (ec)
        return fail("cannot create " + out.string() + ": " + ec.message());
    // The sound is rendered frame by frame, as fast as the flight runs.
    SoundRecording recording;
    if (o.sound)
        SoundRecording::requestLoopback();

    std::unique_ptr<Module> module;
    std::unique_ptr<Cockpit> cockpit;
    if (int status = placePanel(config, o.module, module, cockpit); status != 0)
        return status;
    if (!checkScenario(scenario, *cockpit, error))
        return fail(error);
    if (int status = attachFeed(o.feed, *cockpit); status != 0)
        return status;
    // Said once, after every error that would stop the flight.
    if (!o.sound && soundDeviceMissing())
        warn("no sound device could be opened: the gauges play no sound");

    BitmapCache bitmaps(*module);
    EventLog events(cockpit->sim(), [&o](const std::string& line) {
        if (!o.quiet)
            std::cout << line;
    });
    std::vector<std::string> pictures;
    size_t noticesLogged = 0, leftOutLogged = 0;
    double now = 0;
    PlayOptions options;
    options.stop = interrupted;
    const auto started = std::chrono::steady_clock::now();
    options.afterFrame = [&](double time) {
        now = time;
        // A live feed comes in real time: so does the flight over it.
        if (o.feed.live())
            std::this_thread::sleep_until(started + std::chrono::duration<double>(time));
        events.frame(time);
        for (; noticesLogged < cockpit->notices().size(); ++noticesLogged)
            events.note(time, cockpit->notices()[noticesLogged]);
        if (o.sound)
            recording.renderTo(time);
    };
    options.snapshot = [&](const std::string& name, std::string& why) {
        std::vector<Picture> shots = dayAndNight(out / name);
        bool written = writeSnapshot(bitmaps, *cockpit, shots, why);
        for (; leftOutLogged < bitmaps.leftOut().size(); ++leftOutLogged)
            events.note(now, bitmaps.leftOut()[leftOutLogged]);
        if (!written)
            return false;
        for (const Picture& p : shots)
            pictures.push_back(p.file);
        return true;
    };
    bool ok = playScenario(*cockpit, scenario, options, error);
    // What was sent up to a failure or an interrupt is logged too; the file is written in
    // binary, the same bytes on every platform.
    std::ostringstream log;
    events.write(log);
    if (!writeWholeFile((out / "events.log").string(), log.str(), error))
        return fail(error);
    cockpit.reset();
    if (!ok)
        return fail(error);
    if (o.sound && !recording.write((out / "sound.wav").string(), error))
        return fail(error);
    char cut[64] = "";
    if (interrupted())
        std::snprintf(cut, sizeof cut, " (interrupted at %.2f s)", now);
    if (o.sound && !recording.rendered())
        warn("the module's mixer gave no loopback device: sound.wav holds silence");
    warnMissingBitmaps(bitmaps);
    std::cout << "\nFlight done: " << scenario.file << " over " << config.file << cut << "\n";
    for (const std::string& p : pictures)
        std::cout << "  picture " << p << "\n";
    std::cout << "  key events " << (out / "events.log").string() << "\n";
    if (o.sound)
        std::cout << "  sound " << (out / "sound.wav").string() << "\n";
    if (interrupted()) {
        std::cout.flush();
        fail("interrupted: the flight is written as far as it went");
        return exitInterrupted;
    }
    return 0;
}

} // namespace

Run addRun(Options& options) {
    auto o = std::make_shared<RunOptions>();
    options.words(o->words);
    addModuleOption(options, o->module);
    options.value("--out", "DIR", o->out, "the output folder (default: out)");
    options.flag("--sound", o->sound, "records what the gauges play to sound.wav");
    options.flag("--quiet", o->quiet, "prints no key events on the console");
    addFeedOptions(options, o->feed);
    return [o] { return run(*o); };
}

} // namespace host::cli
