// gaugehost fly PANEL.cfg: the panel in an X11 window, flown in real time with the mouse and
// keys, optionally over a scripted flight.
#include "host/window/fly.h"
#include <cstdlib>

#include "host/commands/cli.h"
#include "host/commands/quiet_sound.h"
#include "host/core/scenario.h"
#include "host/render/snapshot.h"

namespace host::cli {

namespace {

struct FlyOptions {
    std::string panel, module, scenario;
    bool night = false;
};

int fly(const FlyOptions& o) {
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
    // Without a display the window says so instead.
    const char* display = std::getenv("DISPLAY");
    if (display != nullptr && *display != '\0' && !soundDeviceOpens())
        warn("no sound device could be opened: the gauges play no sound");
    BitmapCache bitmaps(*module);
    // A change to panel.cfg or a background is read again while the window stays open.
    PanelReloader reloader(
        {module.get(), std::filesystem::path(modulePath).stem().string(), o.panel});
    reloader.follow(config);
    if (!flyPanel(cockpit, bitmaps, o.scenario.empty() ? nullptr : &scenario, o.night, &reloader,
                  error))
        return fail(error);
    warnMissingBitmaps(bitmaps);
    return 0;
}

} // namespace

Run addFly(CLI::App& program) {
    auto o = std::make_shared<FlyOptions>();
    CLI::App* command = program.add_subcommand(
        "fly", "opens the panel in an X11 window, flown in real time with the mouse and keys");
    command->add_option("PANEL.cfg", o->panel, "the panel configuration")->required();
    addModuleOption(*command, o->module);
    command->add_option("--scenario", o->scenario, "a scripted flight played in the window")
        ->type_name("FILE");
    command->add_flag("--night", o->night, "starts by night (the n key switches)");
    return [o] { return fly(*o); };
}

} // namespace host::cli
