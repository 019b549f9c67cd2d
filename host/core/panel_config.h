// The host's panel configuration: [WindowNN] sections, each with its size and gauge lines
// "gaugeNN=Module!Gauge, x, y, w, h, parameter text".
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace host {

// Cairo's pictures end at 32767 pixels a side: no window or gauge box may reach beyond.
constexpr int maxPicturePixels = 32767;
// Far more gauges than any real panel holds (the shipped one has under a hundred).
constexpr int maxPanelGauges = 1000;
// The placement check tells this many of its warnings and counts the rest.
constexpr size_t maxPlacementWarnings = 50;

struct GaugeLine {
    int line = 0;
    std::string module; // as written before the '!'
    std::string gauge;
    int x = 0, y = 0, width = 0, height = 0; // width or height 0: the gauge's own size
    std::string parameters;
};

// A key the host does not use, kept as written (the simulator reads more than we do).
struct ConfigEntry {
    int line = 0;
    std::string key; // lower case
    std::string value;
};

struct ConfigSection {
    int line = 0;
    std::string name; // as written between the brackets
    std::vector<ConfigEntry> entries;
};

struct WindowConfig {
    int number = 0; // NN of [WindowNN]
    int line = 0;   // of the section header
    std::string title;
    int id = 0; // the panel window id the key events and window services name
    int width = 0, height = 0;
    bool visible = true;
    std::string background; // file=, relative to the configuration's folder; empty if none
    int position = -1;      // position=0..8, where the simulator docks the window; -1 if none
    double sizeRatio = 0;   // window_size_ratio, 0 if none
    std::vector<GaugeLine> gauges;
    std::vector<ConfigEntry> otherKeys;
};

struct PanelConfig {
    std::string file;
    std::vector<WindowConfig> windows;
    std::vector<ConfigSection> otherSections; // [VIEWS] and the like, for the simulator
    std::vector<std::string> warnings;        // "file:line: warning: ..."
};

// Reads a configuration. On error returns false with "file:line: problem" in error.
bool readPanelConfig(const std::string& path, PanelConfig& config, std::string& error);
bool parsePanelConfig(const std::string& text, const std::string& file, PanelConfig& config,
                      std::string& error);

// The background's path as the host opens it: beside the configuration unless absolute.
std::string backgroundPath(const PanelConfig& config, const WindowConfig& window);

// Warns, into config.warnings, of every gauge that stands outside its window or overlaps an
// earlier one of the same window: a pilot could not see or click what lies beneath.
// nativeSize gives a line's gauge size in pixels where the line gives none (false: unknown).
using NativeSize = std::function<bool(const GaugeLine&, int& width, int& height)>;
void checkPlacements(PanelConfig& config, const NativeSize& nativeSize);

// The window id of a panel name such as MAIN_PANEL, or of a number.
bool windowIdFromText(const std::string& text, int& id);
// The panel name of a window id, or null for an id without one.
const char* panelName(int id);

} // namespace host
