// How long the reference host takes for one frame of the whole shipped panel, and for one
// picture of it: the figures that say whether the bench keeps up with 18 frames a second; and
// how many times faster than real time the sample flight runs with its sound recorded.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <unistd.h>
#include <utility>
#include <vector>

#include "host/core/cockpit.h"
#include "host/core/frame_rate.h"
#include "host/core/scenario.h"
#include "host/render/cockpit_picture.h"
#include "host/render/panel_render.h"
#include "host/render/sound_recording.h"

namespace {

struct Fixture {
    std::unique_ptr<host::Module> module;
    std::unique_ptr<host::Cockpit> cockpit;

    explicit Fixture(bool started = true) {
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
        if (started)
            cockpit->start();
    }
};

void panelFrame(benchmark::State& state) {
    Fixture f;
    for (auto _ : state)
        f.cockpit->frame(host::frameSeconds);
    state.SetItemsProcessed(state.iterations());
    f.cockpit->stop();
}
BENCHMARK(panelFrame)->Unit(benchmark::kMicrosecond);

// Draws every window of the cockpit once, each into a surface of its own, at a scale (as the
// fly window does on a large screen): into the kept surfaces, cleared, where there are any (as
// the fly window keeps its own), else into new ones.
void drawAllWindows(host::Cockpit& cockpit, host::BitmapCache& bitmaps,
                    const host::RenderOptions& options, int scale,
                    const std::vector<cairo_surface_t*>& kept) {
    size_t i = 0;
    for (const auto& w : cockpit.windows()) {
        cairo_surface_t* s =
            i < kept.size() ? kept[i++]
                            : cairo_image_surface_create(CAIRO_FORMAT_RGB24, w.config.width * scale,
                                                         w.config.height * scale);
        cairo_t* cr = cairo_create(s);
        if (!kept.empty()) {
            cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
            cairo_paint(cr);
            cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        }
        cairo_scale(cr, scale, scale);
        host::drawWindow(cr, bitmaps, w, options);
        cairo_destroy(cr);
        if (kept.empty())
            cairo_surface_destroy(s);
    }
}

// The drawing alone, every gauge drawn anew: the bitmaps (and their night copies) are decoded
// before the timed loop. Arguments: night (0 or 1), scale (1 or 2), kept (1: into surfaces made
// once; 0: into new ones, whose fresh pages the system must supply and clear).
void cockpitPicture(benchmark::State& state) {
    Fixture f;
    host::BitmapCache bitmaps(*f.module);
    f.cockpit->frame(host::frameSeconds);
    host::RenderOptions options;
    options.night = state.range(0) != 0;
    int scale = static_cast<int>(state.range(1));
    std::vector<cairo_surface_t*> kept;
    if (state.range(2) != 0)
        for (const auto& w : f.cockpit->windows())
            kept.push_back(cairo_image_surface_create(CAIRO_FORMAT_RGB24, w.config.width * scale,
                                                      w.config.height * scale));
    drawAllWindows(*f.cockpit, bitmaps, options, scale, kept);
    for (auto _ : state)
        drawAllWindows(*f.cockpit, bitmaps, options, scale, kept);
    for (cairo_surface_t* s : kept)
        cairo_surface_destroy(s);
    f.cockpit->stop();
}
BENCHMARK(cockpitPicture)
    ->ArgNames({"night", "scale", "kept"})
    ->ArgsProduct({{0, 1}, {1, 2}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

// The floor the picture is measured against: copying every window's finished picture, byte for
// byte, into a surface of the same size. Argument: scale (1 or 2).
void cockpitCopy(benchmark::State& state) {
    Fixture f;
    int scale = static_cast<int>(state.range(0));
    std::vector<std::pair<cairo_surface_t*, cairo_surface_t*>> pictures;
    for (const auto& w : f.cockpit->windows()) {
        int width = w.config.width * scale, height = w.config.height * scale;
        pictures.emplace_back(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height),
                              cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height));
    }
    for (auto _ : state) {
        for (auto [from, to] : pictures) {
            cairo_surface_flush(to);
            std::memcpy(cairo_image_surface_get_data(to), cairo_image_surface_get_data(from),
                        static_cast<size_t>(cairo_image_surface_get_stride(from)) *
                            cairo_image_surface_get_height(from));
            cairo_surface_mark_dirty(to);
            benchmark::DoNotOptimize(cairo_image_surface_get_data(to));
        }
    }
    for (auto [from, to] : pictures) {
        cairo_surface_destroy(from);
        cairo_surface_destroy(to);
    }
    f.cockpit->stop();
}
BENCHMARK(cockpitCopy)->ArgName("scale")->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// Copies of a picture's bytes into a surface of its size that take as long as a given time: the
// picture's cost against its floor.
double inCopies(cairo_surface_t* picture, double seconds, int pictures) {
    int height = cairo_image_surface_get_height(picture);
    size_t bytes = static_cast<size_t>(cairo_image_surface_get_stride(picture)) * height;
    cairo_surface_t* to = cairo_image_surface_create(
        CAIRO_FORMAT_RGB24, cairo_image_surface_get_width(picture), height);
    constexpr int copies = 200;
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < copies; ++i) {
        cairo_surface_flush(to);
        std::memcpy(cairo_image_surface_get_data(to), cairo_image_surface_get_data(picture), bytes);
        cairo_surface_mark_dirty(to);
        benchmark::DoNotOptimize(cairo_image_surface_get_data(to));
    }
    double copy = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    cairo_surface_destroy(to);
    return seconds / pictures / (copy / copies);
}

// A picture after every frame of the sample flight, kept from one frame to the next as the fly
// window keeps its own, so that only what moved is drawn again; the flight's first picture, which
// decodes the bitmaps, is not counted. Arguments: night (0 or 1), scale (1 or 2). Counters:
// ms_a_picture, and copies: that time in copies of the picture's bytes.
void cockpitPictureFlying(benchmark::State& state) {
    std::string error;
    host::Scenario scenario;
    if (!host::readScenario(KESTOVAR_PANEL_DIR "/sample_flight.txt", scenario, error))
        throw std::runtime_error(error);
    host::RenderOptions render;
    render.night = state.range(0) != 0;
    double scale = static_cast<double>(state.range(1));
    double seconds = 0, copies = 0;
    long pictures = 0;
    for (auto _ : state) {
        Fixture f(false);
        host::BitmapCache bitmaps(*f.module);
        host::CockpitPicture picture(bitmaps);
        host::PictureView view;
        view.scale = scale;
        double flown = 0;
        long drawn = -1;
        host::PlayOptions options;
        options.afterFrame = [&](double) {
            host::CockpitLayout layout = host::layoutCockpit(*f.cockpit, host::Windows::every);
            auto start = std::chrono::steady_clock::now();
            picture.update(layout, view, static_cast<int>(layout.width * scale),
                           static_cast<int>(layout.height * scale), render);
            auto took = std::chrono::steady_clock::now() - start;
            if (++drawn > 0)
                flown += std::chrono::duration<double>(took).count();
        };
        if (!host::playScenario(*f.cockpit, scenario, options, error))
            throw std::runtime_error(error);
        state.SetIterationTime(flown);
        seconds += flown;
        pictures += drawn;
        copies += inCopies(picture.surface(), flown, static_cast<int>(drawn));
    }
    state.counters["ms_a_picture"] = seconds * 1000 / pictures;
    state.counters["copies"] = copies / state.iterations();
}
BENCHMARK(cockpitPictureFlying)
    ->ArgNames({"night", "scale"})
    ->ArgsProduct({{0, 1}, {1, 2}})
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

// The first picture of a run: every bitmap it draws decoded from the module, by day and night.
void firstPictureDecoding(benchmark::State& state) {
    Fixture f;
    f.cockpit->frame(host::frameSeconds);
    for (auto _ : state) {
        host::BitmapCache bitmaps(*f.module);
        for (bool night : {false, true}) {
            host::RenderOptions options;
            options.night = night;
            drawAllWindows(*f.cockpit, bitmaps, options, 1, {});
        }
    }
    f.cockpit->stop();
}
BENCHMARK(firstPictureDecoding)->Unit(benchmark::kMillisecond);

// One snapshot file of the cockpit by day, drawn beforehand: the PNG encoding and writing alone.
void snapshotPngWrite(benchmark::State& state) {
    Fixture f;
    host::BitmapCache bitmaps(*f.module);
    f.cockpit->frame(host::frameSeconds);
    host::CockpitLayout layout = host::layoutCockpit(*f.cockpit);
    cairo_surface_t* picture =
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, layout.width, layout.height);
    cairo_t* cr = cairo_create(picture);
    host::drawCockpit(cr, bitmaps, layout, {});
    cairo_destroy(cr);
    std::string path = "/tmp/kestovar_bench_" + std::to_string(getpid()) + ".png", error;
    for (auto _ : state) {
        // writePng releases the surface it writes.
        if (!host::writePng(cairo_surface_reference(picture), path, error))
            state.SkipWithError(error.c_str());
    }
    std::remove(path.c_str());
    cairo_surface_destroy(picture);
    f.cockpit->stop();
}
BENCHMARK(snapshotPngWrite)->Unit(benchmark::kMillisecond);

// The sample flight without its snapshots, its sound rendered after every frame as
// `gaugehost run --sound` does. x_realtime: the flight's seconds per second taken.
void sampleFlightWithSound(benchmark::State& state) {
    std::string error;
    host::Scenario scenario;
    if (!host::readScenario(KESTOVAR_PANEL_DIR "/sample_flight.txt", scenario, error))
        throw std::runtime_error(error);
    double flown = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Fixture f(false); // each flight from a parked aircraft
        state.ResumeTiming();
        host::SoundRecording recording;
        host::PlayOptions options;
        options.afterFrame = [&](double time) { recording.renderTo(time); };
        if (!host::playScenario(*f.cockpit, scenario, options, error))
            throw std::runtime_error(error);
        flown += recording.samples().size() / double(host::SoundRecording::rate);
        if (!recording.rendered())
            state.SkipWithError("the module's mixer gave no loopback device");
    }
    state.counters["x_realtime"] = benchmark::Counter(flown, benchmark::Counter::kIsRate);
}
BENCHMARK(sampleFlightWithSound)->Unit(benchmark::kSecond)->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    // Every cockpit here mixes into a loopback device: nothing is played aloud.
    host::SoundRecording::requestLoopback();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
