// The host's reader of panel configurations over any text: it answers or names the line it
// cannot read, and never crashes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "host/core/panel_config.h"
#include "tests/fuzz/harness.h"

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
            if (g.width < 0 || g.height < 0)
                fuzz::fail("the panel configuration reader",
                           "gauge " + g.gauge + " accepted with a negative size");
    int id = 0;
    host::windowIdFromText(text, id);
    return 0;
}
