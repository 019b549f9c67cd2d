// Runs frames of the whole shipped panel and nothing else, for an instruction count under
// callgrind (bench/frame_instructions.sh): frame_instructions.sh FRAMES.
#include <cstdio>
#include <cstdlib>

#include "host/core/cockpit.h"
#include "host/core/frame_rate.h"

int main(int argc, char** argv) {
    long frames = argc > 1 ? std::atol(argv[1]) : 100;
    std::string error;
    auto module = host::Module::load(KESTOVAR_MODULE_PATH, error);
    host::PanelConfig config;
    if (module == nullptr ||
        !host::readPanelConfig(KESTOVAR_PANEL_DIR "/panel.cfg", config, error)) {
        std::fprintf(stderr, "panel_frames: %s\n", error.c_str());
        return 1;
    }
    auto cockpit = host::Cockpit::create(*module, "Kestovar", config, error);
    if (cockpit == nullptr) {
        std::fprintf(stderr, "panel_frames: %s\n", error.c_str());
        return 1;
    }
    cockpit->start();
    for (long i = 0; i < frames; ++i)
        cockpit->frame(host::frameSeconds);
    cockpit->stop();
    return 0;
}
