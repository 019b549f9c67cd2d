// gaugehost fly PANEL.cfg: the panel in an X11 window, flown in real time with the mouse and
// keys, optionally over a scripted flight.
#include "host/window/fly.h"
#include <cstdlib>

#include "host/commands/cli.h"
#include "host/commands/feed_option.h"
#include "host/core/scenario.h"
#include "host/render/snapshot.h"
#include "host/render/sound_recording.h"
#include "host/window/speaker.h"

namespace host::cli {

namespace {

struct FlyOptions {
    std::vector<std::string> words;
    std::string panel, module, scenario;
    bool night = false;
    FeedOptions feed;
};

int fly(FlyOptions& o) {
    ModuleAndNames words{"", o.words, {}};
    if (!takeWords("fly", words, {"PANEL.cfg"}, false))
        return exitUsage;
    o.panel = words.names[0];
    // The gauges mix into the loopback device; the speaker plays what each frame renders.
    SoundRecording::requestLoopback();
    std::string error;
    PanelConfig config;
    if (!readPanelConfig(o.panel, config, error))
        return fail(error);
    Scenario scenario;
    if (!o.scenario.empty() && !readScenario(o.scenario, scenario, error))
        return fail(error);
    std::string modulePath = o.module.empty() ? defaultModule() : o.module;
    auto module = loadModule(modulePath);
    if (module == nullptr)
        return exitFailure;
    auto cockpit =
        Cockpit::create(*module, std::filesystem::path(modulePath).stem().string(), config, error);
    if (cockpit == nullptr)
        return fail(error);
    // A step that names what the panel lacks is found before the window opens.
    if (!o.scenario.empty() && !checkScenario(scenario, *cockpit, error))
        return fail(error);
    if (int status = attachFeed(o.feed, *cockpit); status != 0)
        return status;
    Speaker speaker;
    // Without a display the window says so instead.
    const char* display = std::getenv("DISPLAY");
    if (display != nullptr && *display != '\0' && !speaker.opened())
        warn("no sound device could be opened: the gauges play no sound");
    BitmapCache bitmaps(*module);
    // A change to panel.cfg or a background is read again while the window stays open.
    PanelReloader reloader(
        {module.get(), std::filesystem::path(modulePath).stem().string(), o.panel});
    reloader.follow(config);
    if (!flyPanel(*cockpit, bitmaps, speaker, o.scenario.empty() ? nullptr : &scenario, o.night,
                  &reloader, error))
        return fail(error);
    warnMissingBitmaps(bitmaps);
    return 0;
}

} // namespace

Run addFly(Options& options) {
    auto o = std::make_shared<FlyOptions>();
    options.words(o->words);
    addModuleOption(options, o->module);
    options.value("--scenario", "FILE", o->scenario, "a scripted flight played in the window");
    options.flag("--night", o->night, "starts by night (the n key switches)");
    addFeedOptions(options, o->feed);
    return [o] { return fly(*o); };
}

} // namespace host::cli
