// The host's panel configuration: [WindowNN] sections, each with its size and gauge lines
// "gaugeNN=Module!Gauge, x, y, w, h, parameter text".
#pragma once

#include <string>
#include <vector>

namespace host {

struct GaugeLine {
    int line = 0;
    std::string module; // as written before the '!'
    std::string gauge;
    int x = 0, y = 0, width = 0, height = 0; // width or height 0: the gauge's own size
    std::string parameters;
};

struct WindowConfig {
    int number = 0; // NN of [WindowNN]
    int line = 0;   // of the section header
    std::string title;
    int id = 0; // the panel window id the key events and window services name
    int width = 0, height = 0;
    bool visible = true;
    std::vector<GaugeLine> gauges;
};

struct PanelConfig {
    std::string file;
    std::vector<WindowConfig> windows;
};

// Reads a configuration. On error returns false with "file:line: problem" in error.
bool readPanelConfig(const std::string& path, PanelConfig& config, std::string& error);
bool parsePanelConfig(const std::string& text, const std::string& file, PanelConfig& config,
                      std::string& error);

// The window id of a panel name such as MAIN_PANEL, or of a number.
bool windowIdFromText(const std::string& text, int& id);

} // namespace host
