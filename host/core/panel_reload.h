// What fly and the studio share to follow a panel being designed: noticing that its files
// changed on disk, and reading it again into the running cockpit, which stays as it was when
// the new text does not parse.
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "host/core/cockpit.h"

namespace host {

// Files watched by their modification time and size (a missing file is a state too).
class FileWatch {
  public:
    void watch(const std::vector<std::string>& paths);
    // True once for each change seen since the last call that returned true.
    bool changed();

  private:
    struct Seen {
        std::string path;
        long long time = -1, size = -1;
        bool operator==(const Seen&) const = default;
    };
    static Seen look(const std::string& path);
    std::vector<Seen> seen_;
};

// The configuration file and the backgrounds it names: what a reload follows.
std::vector<std::string> panelFiles(const PanelConfig& config);

// The panel's source: its file and the module its lines name.
struct PanelSource {
    Module* module = nullptr;
    std::string moduleName; // as the lines write it before '!'
    std::string path;
};

// Parses text as the panel's configuration and places it over the module. On success the
// previous cockpit (may be null) is stopped and the new one started with the same windows
// open; config receives what was parsed. On failure nothing changes and error has
// "file:line: problem".
std::unique_ptr<Cockpit> rebuildCockpit(const PanelSource& source, const std::string& text,
                                        Cockpit* previous, PanelConfig& config, std::string& error);

// Parses text as the panel's configuration and reads it into the running cockpit
// (Cockpit::replace): the gauges whose line did not change fly on as they were. On failure
// nothing changes and error has "file:line: problem".
bool reloadCockpit(const PanelSource& source, const std::string& text, Cockpit& cockpit,
                   PanelConfig& config, std::string& error);

// Watches the panel's files and reads them again when they change, at most every pollSeconds.
class PanelReloader {
  public:
    explicit PanelReloader(PanelSource source) : source_(std::move(source)) {}
    void follow(const PanelConfig& config) { watch_.watch(panelFiles(config)); }
    // When a file changed: true once the cockpit holds the new text; false with error set
    // ("file:line: ...") when it did not parse or place, false with error empty when nothing
    // changed.
    bool poll(Cockpit& cockpit, std::string& error);
    const PanelSource& source() const { return source_; }
    const PanelConfig& config() const { return config_; }
    static constexpr double pollSeconds = 0.2;

  private:
    PanelSource source_;
    FileWatch watch_;
    PanelConfig config_;
    std::chrono::steady_clock::time_point next_;
};

} // namespace host
