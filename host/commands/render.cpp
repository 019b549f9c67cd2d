// gaugehost render [MODULE] GAUGE OUT.png: one gauge after a few frames over the simulation
// model's parked aircraft, as a PNG.
#include "host/render/render.h"
#include <cctype>
#include <filesystem>

#include "host/commands/cli.h"
#include "host/core/sim_model.h"
#include "host/render/snapshot.h"

namespace host::cli {

namespace {

bool hasPngExtension(const std::string& file) {
    std::string ext = std::filesystem::path(file).extension().string();
    return ext.size() == 4 && ext[0] == '.' && std::tolower(ext[1]) == 'p' &&
           std::tolower(ext[2]) == 'n' && std::tolower(ext[3]) == 'g';
}

struct RenderCommandOptions {
    ModuleAndNames words;
    std::string parameters;
    std::vector<Setting> settings;
    bool night = false;
    double scale = 1;
    int frames = 1;
};

int render(RenderCommandOptions& o) {
    std::unique_ptr<Module> module;
    GaugeHeader* gauge = nullptr;
    if (int status = openGauge(o.words, 2, module, gauge); status != 0)
        return status;
    const std::string& out = o.words.names[1];
    if (!hasPngExtension(out))
        return usageError("cannot write " + out +
                          ": render writes PNG pictures only, to a name "
                          "ending in .png");
    Sim sim;
    SimModel model(sim);
    sim.onKeyEvent = [&model](Sim&, const KeyEvent& e) { model.apply(e); };
    // After the model, which sets its own parked values.
    applySettings(o.settings, sim);
    Placement placement(*module, sim, *gauge, o.parameters);
    placement.install();
    for (int f = 0; f < o.frames; ++f) {
        placement.preUpdate();
        placement.updateElements();
    }
    BitmapCache bitmaps(*module);
    RenderOptions options;
    options.night = o.night;
    std::string error;
    bool ok = writeGaugePng(out, bitmaps, placement, o.scale, options, error);
    placement.kill();
    if (!ok)
        return fail(error);
    warnMissingBitmaps(bitmaps);
    return 0;
}

} // namespace

Run addRender(CLI::App& program) {
    auto o = std::make_shared<RenderCommandOptions>();
    CLI::App* command =
        program.add_subcommand("render", "draws one gauge to a PNG picture after a few frames");
    addModuleAndNames(*command, o->words, "GAUGE OUT.png", 2);
    command->add_option("--param", o->parameters, "the placement's parameter text")
        ->type_name("TEXT");
    addSetOption(*command, o->settings);
    command->add_flag("--night", o->night, "the night picture");
    // Below a tenth a gauge is a few pixels across.
    command->add_option("--scale", o->scale, "times the gauge's own size (0.1 to 8)")
        ->check(CLI::TypeValidator<double>(""))
        ->check(CLI::Range(0.1, 8.0))
        ->type_name("S");
    command->add_option("--frames", o->frames, "frames before the picture (1 to 100000)")
        ->check(CLI::TypeValidator<int>(""))
        ->check(CLI::Range(1, 100000))
        ->type_name("N");
    return [o] { return render(*o); };
}

} // namespace host::cli
