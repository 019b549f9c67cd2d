/*
 * Runs the windows and gauges of a panel against one shared variable store. First loading and
 * reloading both go through place(), which builds the new windows aside and swaps them in only
 * when every gauge line has resolved. A frame steps the model, lets the value source write over
 * it, and then updates the gauges of the open windows. Window changes asked for by gauges are
 * queued, because carrying them out installs or kills gauges, and applyWindowRequests() drains the
 * queue once the gauge calls have returned.
 */
#include "host/core/cockpit.h"

#include "host/core/text.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <unordered_map>

namespace host {

// The constructor is private, so make_unique cannot be used. With no kept function every gauge is
// placed anew; none is installed until start().
std::unique_ptr<Cockpit> Cockpit::create(Module& module, const std::string& moduleName,
                                         const PanelConfig& config, std::string& error) {
    std::unique_ptr<Cockpit> cockpit(new Cockpit(module));
    if (!cockpit->place(moduleName, config, nullptr, error))
        return nullptr;
    return cockpit;
}

// Works on local lists until nothing can fail any more. An early return therefore drops only the
// new windows and leaves the members as they were.
bool Cockpit::place(const std::string& moduleName, const PanelConfig& config, const Kept& kept,
                    std::string& error) {
    std::vector<Window> windows;
    std::vector<std::string> warnings;
    // Remembers a running gauge to move over later. The new place is held as indices because both
    // vectors still grow and may move their elements.
    struct Taken {
        size_t window, gauge;
        PlacedGauge* from;
    };
    std::vector<Taken> taken;
    for (const WindowConfig& wc : config.windows) {
        Window w;
        w.config = wc;
        if (!wc.background.empty()) {
            std::string path = backgroundPath(config, wc);
            std::string read, why;
            auto image = std::make_unique<Image>();
            // A background that cannot be read or decoded costs only a warning; the window is
            // still placed, with a null background.
            if (!readRegularFile(path, maxBitmapFileBytes, read, why)) {
                // "path: cannot open" says no more than the warning itself.
                if (why == path + ": cannot open")
                    why = path;
                warnings.push_back(config.file + ":" + std::to_string(wc.line) +
                                   ": warning: cannot open the background " + why);
            } else if (!decodeBitmap(std::vector<uint8_t>(read.begin(), read.end()), *image, why))
                warnings.push_back(config.file + ":" + std::to_string(wc.line) +
                                   ": warning: background " + path + ": " + why);
            else
                w.background = std::move(image);
        }
        for (const GaugeLine& line : wc.gauges) {
            auto where = config.file + ":" + std::to_string(line.line) + ": ";
            if (!sameName(line.module, moduleName)) {
                error = where + "unknown module \"" + line.module + "\"";
                return false;
            }
            GaugeHeader* gauge = module_.find(line.gauge);
            if (gauge == nullptr) {
                error = where + "no gauge named \"" + line.gauge + "\" in " + line.module;
                return false;
            }
            // Only replace() supplies a kept function. A null answer means the line gets a
            // placement of its own.
            PlacedGauge* from = kept != nullptr ? kept(wc.number, line) : nullptr;
            // Both sizes are read before the push, so they are the indices this gauge is about to
            // get: the third gauge of the first window is recorded as 0 and 2.
            if (from != nullptr)
                taken.push_back({windows.size(), w.gauges.size(), from});
            // A kept gauge goes in with a null placement for now. Moving the running one here
            // would rob the old window if a later line failed.
            w.gauges.push_back(
                {line, from != nullptr
                           ? nullptr
                           : std::make_unique<Placement>(module_, sim_, *gauge, line.parameters)});
        }
        windows.push_back(std::move(w));
    }
    // No error return follows, so the running placements can now change hands. Their old entries
    // are left with null pointers.
    for (const Taken& t : taken)
        windows[t.window].gauges[t.gauge].placement = std::move(t.from->placement);
    // Ties each configuration line to its placement, so that the check below can ask for a gauge's
    // size by line number.
    std::unordered_map<int, const Placement*> byLine;
    for (const Window& w : windows)
        for (const PlacedGauge& g : w.gauges)
            byLine.emplace(g.line.line, g.placement.get());
    // The check gets a copy, since the configuration is const here, and the copy's warnings are
    // then read back.
    PanelConfig checked = config;
    checkPlacements(checked, [&](const GaugeLine& line, int& width, int& height) {
        auto found = byLine.find(line.line);
        // Answers false for a line without a placement or a gauge without a known size.
        return found != byLine.end() && rootBitmapSize(module_, *found->second, width, height);
    });
    // The configuration's warnings go ahead of the background warnings gathered above.
    warnings.insert(warnings.begin(), checked.warnings.begin(), checked.warnings.end());
    // Swapped while the old windows still stand, so the new ones have addresses of their own (a
    // kept picture tells windows apart by them); the old go, killing what was not taken, at the
    // end of this call.
    windows_.swap(windows);
    warnings_ = std::move(warnings);
    file_ = config.file;
    return true;
}

// Matches the new lines to the running gauges, lets place() swap the windows, then restores the
// open states and installs what is new. A failed place() returns before any member has changed.
bool Cockpit::replace(const std::string& moduleName, const PanelConfig& config,
                      std::string& error) {
    std::unordered_map<int, bool> wasOpen;
    struct Running {
        int window;
        PlacedGauge* gauge;
        bool taken = false;
    };
    // These pointers lead into the windows running now. A successful place() destroys those
    // windows, so this list must not be used after that call.
    std::vector<Running> running;
    for (Window& w : windows_) {
        wasOpen[w.config.number] = w.open;
        for (PlacedGauge& g : w.gauges)
            running.push_back({w.config.number, &g});
    }
    // The same gauge and parameter text in the same window; of several, one whose box is the
    // same first, else the first in order.
    auto kept = [&](int window, const GaugeLine& line) -> PlacedGauge* {
        Running* found = nullptr;
        for (Running& r : running) {
            const GaugeLine& was = r.gauge->line;
            if (r.taken || r.window != window || was.gauge != line.gauge ||
                was.parameters != line.parameters || !sameName(was.module, line.module))
                continue;
            bool sameBox = was.x == line.x && was.y == line.y && was.width == line.width &&
                           was.height == line.height;
            // The first match stands unless a later one has the same box, which ends the search.
            // With copies running at x 0 and x 100 and otherwise equal boxes, a line at x 100
            // takes the second and a line at x 50 the first.
            if (found == nullptr || sameBox)
                found = &r;
            if (sameBox)
                break;
        }
        if (found == nullptr)
            return nullptr;
        // Without this mark two identical lines would both be given the same gauge, and the second
        // would find its placement already moved away.
        found->taken = true;
        return found->gauge;
    };
    if (!place(moduleName, config, kept, error))
        return false;
    for (Window& w : windows_) {
        auto was = wasOpen.find(w.config.number);
        // Set directly and not through show(), which would install every gauge of the window,
        // including kept ones that are already running.
        w.open = was != wasOpen.end() ? was->second : w.config.visible;
        if (w.open)
            for (PlacedGauge& g : w.gauges)
                if (!g.placement->installed())
                    g.placement->install();
    }
    // Installing may have queued window changes.
    applyWindowRequests();
    return true;
}

void Cockpit::keyEvent(const KeyEvent& e) {
    if (const char* refused = model_.apply(e))
        notices_.push_back(refused);
    // The source hears the event even when the model has refused it.
    if (source_ != nullptr)
        source_->keyEvent(e, sim_);
    // Window events act after the callback that asked for them, as the window service does.
    const EventRule* rule = eventRule(e.id);
    // The rule says whether to open, close or toggle, and the event's value is the window id.
    if (rule != nullptr && rule->action.act == Act::window)
        windowRequests_.push_back({static_cast<WindowChange>(rule->action.a), e.value});
}

Cockpit::~Cockpit() {
    // The gauges are killed while the listener still hears them. It is then removed by hand,
    // because ears_ is destroyed before sim_, which would otherwise hold a dead listener.
    stop();
    sim_.removeListener(ears_);
}

// Does nothing on an open window, so its gauges are not installed twice.
void Cockpit::show(Window& w) {
    if (w.open)
        return;
    w.open = true;
    for (PlacedGauge& g : w.gauges)
        g.placement->install();
}

// The counterpart of show(): a closed window is skipped, so its gauges are not killed again.
void Cockpit::hide(Window& w) {
    if (!w.open)
        return;
    w.open = false;
    for (PlacedGauge& g : w.gauges)
        g.placement->kill();
}

void Cockpit::start() {
    for (Window& w : windows_)
        if (w.config.visible)
            show(w);
    applyWindowRequests();
}

// Does not drain the queue, so a request made while the gauges are being killed cannot reopen a
// window here.
void Cockpit::stop() {
    for (Window& w : windows_)
        hide(w);
}

// Searches by id, not by the number replace() uses to carry open states over. The first match
// wins, and null means the panel has no such window.
Cockpit::Window* Cockpit::window(int id) {
    for (Window& w : windows_)
        if (w.config.id == id)
            return &w;
    return nullptr;
}

void Cockpit::openWindow(int id) {
    if (Window* w = window(id))
        show(*w);
}

void Cockpit::closeWindow(int id) {
    if (Window* w = window(id))
        hide(*w);
}

void Cockpit::toggleWindow(int id) {
    if (Window* w = window(id))
        w->open ? hide(*w) : show(*w);
}

void Cockpit::applyWindowRequests() {
    // Each request is removed before it is acted on. Opening a window installs gauges, which may
    // queue more requests, and the loop handles those in the same call.
    while (!windowRequests_.empty()) {
        auto [change, id] = windowRequests_.front();
        windowRequests_.pop_front();
        if (window(id) == nullptr) {
            // The insertion succeeds only the first time an id is seen, so a gauge that keeps
            // asking adds one notice and not one per request.
            if (missingWindows_.insert(id).second) {
                const char* name = panelName(id);
                notices_.push_back("window " + std::to_string(id) +
                                   (name != nullptr ? std::string(" (") + name + ")" : "") +
                                   " is not on this panel");
            }
            continue;
        }
        if (change == windowOpen)
            openWindow(id);
        else if (change == windowClose)
            closeWindow(id);
        else
            toggleWindow(id);
    }
}

// The order matters: the source writes after the model, so its values win, and the gauges run
// after both and see the result.
void Cockpit::frame(double seconds) {
    model_.advance(seconds);
    if (source_ != nullptr)
        if (std::string notice = source_->frame(seconds, sim_); !notice.empty())
            notices_.push_back(notice);
    // Two separate passes, so every pre-update on the panel is done before the first element
    // updates. Whatever a gauge writes to the store in its pre-update is there for the elements of
    // all the others.
    for (Window& w : windows_)
        if (w.open)
            for (PlacedGauge& g : w.gauges)
                g.placement->preUpdate();
    for (Window& w : windows_)
        if (w.open)
            for (PlacedGauge& g : w.gauges)
                g.placement->updateElements();
    applyWindowRequests();
}

Cockpit::PlacedGauge* Cockpit::find(const std::string& gauge, int occurrence) {
    // The count rises only on a matching name, so occurrence 2 gives the second such gauge in
    // window order. Gauges of closed windows count too.
    int seen = 0;
    for (Window& w : windows_)
        for (PlacedGauge& g : w.gauges)
            if (g.line.gauge == gauge && ++seen == occurrence)
                return &g;
    return nullptr;
}

// A gauge that is not installed takes nothing. The result is saved first, because the queued
// changes may close the very window that was clicked.
bool Cockpit::mouse(PlacedGauge& gauge, int x, int y, uint32_t flags) {
    if (!gauge.placement->installed())
        return false;
    bool taken = gauge.placement->mouse(x, y, flags);
    applyWindowRequests();
    return taken;
}

// Follows the same rules as mouse(): no event without an installed gauge, and window changes only
// after the callback has returned.
bool Cockpit::drag(PlacedGauge& gauge, int fromX, int fromY, int toX, int toY, uint32_t flags) {
    if (!gauge.placement->installed())
        return false;
    bool taken = gauge.placement->drag(fromX, fromY, toX, toY, flags);
    applyWindowRequests();
    return taken;
}

} // namespace host
