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
    // The extension starts at the last dot: "a.PNG" passes, "a.png.txt" does not. A file named
    // just ".png" has no extension and is refused too.
    std::string ext = std::filesystem::path(file).extension().string();
    return ext.size() == 4 && ext[0] == '.' && std::tolower(ext[1]) == 'p' &&
           std::tolower(ext[2]) == 'n' && std::tolower(ext[3]) == 'g';
}

struct RenderCommandOptions {
    GaugeOptions gauge;
    bool night = false;
    // Kept as text: empty means not given, and then the defaults in render stand.
    std::string scale, frames;
};

int render(RenderCommandOptions& o) {
    std::vector<Setting> settings;
    double scale = 1;
    int frames = 1;
    // Below a tenth a gauge is a few pixels across.
    if (!takeWords("render", o.gauge.words, {"GAUGE", "OUT.png"}, true) ||
        !readSettings(o.gauge.settingTexts, settings) ||
        (!o.scale.empty() && !readNumberOption("--scale", o.scale, 0.1, 8, scale)) ||
        (!o.frames.empty() && !readWholeOption("--frames", o.frames, 1, 100000, frames)))
        return exitUsage;
    // takeWords has succeeded, so both names are there: the gauge first, the picture second.
    const std::string& out = o.gauge.words.names[1];
    std::error_code ec;
    // With ec the test throws nothing: a path that does not exist yet counts as no folder. It
    // comes before the extension test, so a folder called x.png gets this message.
    if (std::filesystem::is_directory(out, ec))
        return usageError("render: " + excerpt(out) +
                          " is a folder: name the picture, ending in .png, inside it");
    if (!hasPngExtension(out))
        return usageError("cannot write " + excerpt(out) +
                          ": render writes PNG pictures only, to a name ending in .png");
    // Declared before the sim, the placement and the bitmaps, so that the module is destroyed
    // after them.
    std::unique_ptr<Module> module;
    GaugeHeader* gauge = nullptr;
    if (int status = openGauge(o.gauge.words, module, gauge); status != 0)
        return status;
    Sim sim;
    SimModel model(sim);
    // Key events sent through the sim reach the model, which can answer them while the frames run.
    KeyEventListener answers(sim, [&model](Sim&, const KeyEvent& e) { model.apply(e); });
    // After the model, which sets its own parked values.
    applySettings(settings, sim);
    Placement placement(*module, sim, *gauge, o.gauge.parameters);
    placement.install();
    // frames is at least 1, so the elements have been updated before the picture is drawn.
    for (int f = 0; f < frames; ++f) {
        placement.preUpdate();
        placement.updateElements();
    }
    BitmapCache bitmaps(*module);
    RenderOptions options;
    options.night = o.night;
    std::string error;
    // The result is held back so that kill() runs after a failed write as well, and not before the
    // placement has been drawn.
    bool ok = writeGaugePng(out, bitmaps, placement, scale, options, error);
    placement.kill();
    if (!ok)
        return fail(error);
    warnMissingBitmaps(bitmaps);
    return 0;
}

} // namespace

Run addRender(Options& options) {
    // Shared by the parser's pointers and the returned function, which keeps it alive after
    // addRender returns.
    auto o = std::make_shared<RenderCommandOptions>();
    addGaugeOptions(options, o->gauge);
    options.flag("--night", o->night, "the night picture");
    options.value("--scale", "S", o->scale, "times the gauge's own size (0.1 to 8)");
    options.value("--frames", "N", o->frames, "frames before the picture (1 to 100000)");
    return [o] { return render(*o); };
}

} // namespace host::cli
