// A whole panel configuration flown in the reference host: its windows with their placed
// gauges, the simulator's variables and our model of its answers, and the frame loop.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "host/core/dib.h"
#include "host/core/host.h"
#include "host/core/panel_config.h"
#include "host/core/sim_model.h"
#include "host/core/value_source.h"

namespace host {

class Cockpit {
  public:
    struct PlacedGauge {
        GaugeLine line;
        std::unique_ptr<Placement> placement;
    };
    struct Window {
        WindowConfig config;
        bool open = false;
        std::vector<PlacedGauge> gauges;
        std::unique_ptr<Image> background; // file=, null if none or unreadable
    };

    // Places every gauge of the configuration. moduleName is the name the lines use before
    // '!' (the module file's name without its extension, compared without case). On error
    // nothing is loaded, and error names the file, line and problem.
    static std::unique_ptr<Cockpit> create(Module& module, const std::string& moduleName,
                                           const PanelConfig& config, std::string& error);
    ~Cockpit();
    // The configuration read again into this running cockpit. The simulator's variables, our
    // model and every gauge whose line names the same gauge with the same parameter text in the
    // same window go on as they were (a moved or resized one takes its new box); the gauges
    // gone are killed, the new ones placed and installed where their window is open. Windows
    // keep their open state by number; a new one opens as its visible= says. On error nothing
    // changes.
    bool replace(const std::string& moduleName, const PanelConfig& config, std::string& error);

    // The variables the gauges read; the key events and window calls they send reach our
    // model and the window requests through the cockpit's own listener, which nobody else
    // can remove.
    Sim& sim() { return sim_; }
    const Sim& sim() const { return sim_; }

    // Installs the gauges of the windows that start visible.
    void start();
    // One frame of the given length: the model moves, then pre-update and element updates of
    // the gauges of every open window. Window changes asked for during the frame follow it.
    void frame(double seconds);
    void stop();

    void openWindow(int id);
    void closeWindow(int id);
    void toggleWindow(int id);
    Window* window(int id);
    std::vector<Window>& windows() { return windows_; }

    // The n-th placement (from 1) of a gauge on the panel, or null.
    PlacedGauge* find(const std::string& gauge, int occurrence = 1);
    // Sends a mouse event to a placed gauge at gauge pixel (x, y); false if nothing took it.
    bool mouse(PlacedGauge& gauge, int x, int y, uint32_t flags);
    // A held button's event at (toX, toY) to the area the press at (fromX, fromY) hit.
    bool drag(PlacedGauge& gauge, int fromX, int fromY, int toX, int toY, uint32_t flags);

    // A source of values over our model's (a recorded or live feed), or null: it writes its
    // tokens after the model's step of each frame and hears each key event after the model.
    void setValueSource(std::shared_ptr<ValueSource> source) { source_ = std::move(source); }
    const std::shared_ptr<ValueSource>& valueSource() const { return source_; }

    const std::string& configFile() const { return file_; }
    Module& module() const { return module_; }
    // The configuration's warnings and those of the placed gauges' boxes, "file:line: ...".
    const std::vector<std::string>& warnings() const { return warnings_; }
    // What the user should be told: key events the aircraft refused, and each window id the
    // module asked for that the panel lacks (once per id), oldest first.
    const std::vector<std::string>& notices() const { return notices_; }

  private:
    // What the module sends, heard for the cockpit.
    class Ears final : public SimListener {
      public:
        explicit Ears(Cockpit& cockpit) : cockpit_(cockpit) {}
        void keyEvent(Sim&, const KeyEvent& e) override { cockpit_.keyEvent(e); }
        void windowCall(Sim&, int32_t id) override {
            cockpit_.windowRequests_.push_back({windowToggle, id});
        }

      private:
        Cockpit& cockpit_;
    };

    Cockpit(Module& module) : module_(module), model_(sim_) { sim_.addListener(ears_); }
    // Places the configuration's windows, taking for each line the running gauge kept returns
    // (null: placed anew); the running ones are taken only once every line has placed.
    using Kept = std::function<PlacedGauge*(int window, const GaugeLine& line)>;
    bool place(const std::string& moduleName, const PanelConfig& config, const Kept& kept,
               std::string& error);
    void keyEvent(const KeyEvent& e);
    void show(Window& w);
    void hide(Window& w);
    void applyWindowRequests();

    Module& module_;
    Sim sim_;
    Ears ears_{*this};
    SimModel model_;
    std::shared_ptr<ValueSource> source_;
    std::vector<Window> windows_;
    std::deque<std::pair<WindowChange, int>> windowRequests_; // (change, window id)
    std::set<int> missingWindows_;
    std::vector<std::string> notices_;
    std::string file_;
    std::vector<std::string> warnings_;
};

} // namespace host
