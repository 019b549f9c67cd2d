// The host's reader of panel configurations over any text, and what follows a configuration
// that reads: the placement check, the cockpit placed from it (every gauge line made one of the
// module's gauges) and the layout of its windows. Each answers or names the line it cannot read,
// and never crashes; the layout keeps every window inside its picture.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "host/core/cockpit.h"
#include "host/core/panel_config.h"
#include "host/render/panel_render.h"
#include "tests/fuzz/harness.h"

namespace {

void layOut(host::PanelConfig& config, size_t seed) {
    for (host::WindowConfig& w : config.windows) {
        w.background.clear(); // the fuzzer's paths name files of this machine
        for (host::GaugeLine& g : w.gauges) {
            g.module = "Kestovar";
            g.gauge = fuzz::gaugeAt(static_cast<uint32_t>(std::hash<std::string>{}(g.gauge))).name;
        }
    }
    std::string error;
    auto cockpit = host::Cockpit::create(fuzz::module(), "Kestovar", config, error);
    if (cockpit == nullptr)
        fuzz::fail("the cockpit", "a panel of the module's gauges refused: " + error);
    for (auto which : {host::Windows::open, host::Windows::every}) {
        int wrap = static_cast<int>(seed % 5000);
        host::CockpitLayout layout = host::layoutCockpit(*cockpit, which, wrap);
        for (const host::WindowSlot& s : layout.slots) {
            int64_t right = int64_t(s.x) + s.window->config.width;
            int64_t bottom = int64_t(s.y) + host::windowTitleHeight() + s.window->config.height;
            if (s.x < 0 || s.y < 0 || right > layout.width || bottom > layout.height)
                fuzz::fail("the cockpit layout",
                           "window " + std::to_string(s.window->config.number) +
                               " outside the picture of " + std::to_string(layout.width) + "x" +
                               std::to_string(layout.height));
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    host::PanelConfig config;
    std::string error;
    if (!host::parsePanelConfig(text, "fuzz.cfg", config, error)) {
        if (error.rfind("fuzz.cfg:", 0) != 0)
            fuzz::fail("the panel configuration reader", "a failure without its place: " + error);
        return 0;
    }
    for (const host::WindowConfig& w : config.windows)
        for (const host::GaugeLine& g : w.gauges)
            if (g.width < 0 || g.height < 0 || g.x > host::maxPicturePixels ||
                g.y > host::maxPicturePixels || g.width > host::maxPicturePixels ||
                g.height > host::maxPicturePixels)
                fuzz::fail("the panel configuration reader",
                           "gauge " + g.gauge + " accepted beyond what a picture holds");
    int id = 0;
    host::windowIdFromText(text, id);

    // The check with sizes of its own where a line gives none, some of them huge.
    size_t before = config.warnings.size();
    host::PanelConfig checked = config;
    host::checkPlacements(checked, [&](const host::GaugeLine& g, int& width, int& height) {
        width = g.line % 7 == 0 ? host::maxPicturePixels : g.line * 13 % 400;
        height = g.line * 29 % 400;
        return g.line % 5 != 0;
    });
    if (checked.warnings.size() > before + host::maxPlacementWarnings + 1)
        fuzz::fail("the placement check", "more warnings than it tells");
    layOut(config, size);
    return 0;
}
