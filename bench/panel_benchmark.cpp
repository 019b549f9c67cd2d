// How long the reference host takes for one frame of the whole shipped panel, and for one
// picture of it: the figures that say whether the bench keeps up with 18 frames a second.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <stdexcept>

#include "host/cockpit.h"
#include "host/render/panel_render.h"

namespace {

struct Fixture {
    std::unique_ptr<host::Module> module;
    std::unique_ptr<host::Cockpit> cockpit;

    Fixture() {
        std::string error;
        module = host::Module::load(KESTOVAR_MODULE_PATH, error);
        if (module == nullptr)
            throw std::runtime_error(error);
        host::PanelConfig config;
        if (!host::readPanelConfig(KESTOVAR_PANEL_DIR "/panel.cfg", config, error))
            throw std::runtime_error(error);
        cockpit = host::Cockpit::create(*module, "Kestovar", config, error);
        if (cockpit == nullptr)
            throw std::runtime_error(error);
        cockpit->start();
    }
};

void panelFrame(benchmark::State& state) {
    Fixture f;
    for (auto _ : state)
        f.cockpit->frame(1.0 / 18);
    state.SetItemsProcessed(state.iterations());
    f.cockpit->stop();
}
BENCHMARK(panelFrame)->Unit(benchmark::kMicrosecond);

void cockpitPicture(benchmark::State& state) {
    Fixture f;
    host::BitmapCache bitmaps(*f.module);
    f.cockpit->frame(1.0 / 18);
    host::RenderOptions options;
    options.night = state.range(0) != 0;
    for (auto _ : state) {
        for (const auto& w : f.cockpit->windows()) {
            cairo_surface_t* s =
                cairo_image_surface_create(CAIRO_FORMAT_RGB24, w.config.width, w.config.height);
            cairo_t* cr = cairo_create(s);
            host::drawWindow(cr, bitmaps, w, options);
            cairo_destroy(cr);
            cairo_surface_destroy(s);
        }
    }
    f.cockpit->stop();
}
BENCHMARK(cockpitPicture)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
