/*
 * Reads the key events and window calls that pile up in Sim and turns them into log entries,
 * merging what is repeated frame after frame into one entry with a count. The two taken counters
 * remember how far each list was read, so frame must be called once per simulated frame: a call
 * with nothing new sent ends every open run. The console hears of an entry when it begins and
 * again when a run of two or more ends, while write prints each entry once.
 */
#include "host/core/event_log.h"

#include <cstdio>

#include "host/core/sim_model.h"

namespace host {

// The note is tested first: a notice is stored with window false and an empty event, and would
// otherwise read as a key event.
std::string EventLog::describe(const Entry& e) const {
    if (!e.note.empty())
        return "note: " + e.note;
    char text[256];
    if (e.window) {
        std::snprintf(text, sizeof text, "toggle window %d", e.event.id);
    } else {
        const EventRule* rule = eventRule(e.event.id);
        std::snprintf(text, sizeof text, "key event %d value %d  %s", e.event.id, e.event.value,
                      rule != nullptr ? rule->meaning : "(not in our model)");
    }
    return text;
}

// An entry sent once was already printed when it began, so it gets no closing line.
void EventLog::close(Entry& e) {
    e.open = false;
    if (e.count < 2 || !console_)
        return;
    char line[320];
    std::snprintf(line, sizeof line, "%8.2f  %s  (every frame since %.2f: %ld times)\n", e.last,
                  describe(e).c_str(), e.first, e.count);
    console_(line);
}

void EventLog::frame(double now) {
    // The runs sent in the last frame; each goes on if the same is sent once more in this one.
    std::vector<size_t> open;
    // Gathered before anything is added, and as indices, since push_back below may move the
    // entries.
    for (size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].open)
            open.push_back(i);
    std::vector<bool> goesOn(open.size(), false);
    auto take = [&](bool window, const KeyEvent& event) {
        // A run takes at most one event a frame. An event sent twice in one frame makes two
        // entries; if the next frame sends it once, the first goes on and the second ends.
        for (size_t k = 0; k < open.size(); ++k) {
            Entry& run = entries_[open[k]];
            if (!goesOn[k] && run.window == window && run.event == event) {
                goesOn[k] = true;
                run.last = now;
                ++run.count;
                return;
            }
        }
        entries_.push_back({window, event, now, now, 1, true, {}});
    };
    size_t firstNew = entries_.size();
    for (; eventsTaken_ < sim_.keyEvents.size(); ++eventsTaken_)
        take(false, sim_.keyEvents[eventsTaken_]);
    // A window call carries no value, so a fixed 0 lets the same comparison serve both lists.
    for (; windowCallsTaken_ < sim_.windowCalls.size(); ++windowCallsTaken_)
        take(true, {sim_.windowCalls[windowCallsTaken_], 0});
    // Runs that ended are told before what is new.
    for (size_t k = 0; k < open.size(); ++k)
        if (!goesOn[k])
            close(entries_[open[k]]);
    for (size_t i = firstNew; console_ && i < entries_.size(); ++i) {
        char line[300];
        std::snprintf(line, sizeof line, "%8.2f  %s\n", now, describe(entries_[i]).c_str());
        console_(line);
    }
}

void EventLog::note(double now, const std::string& text) {
    // Stored as not open, so that frame cannot extend it and finish passes over it.
    entries_.push_back({false, {}, now, now, 1, false, text});
    if (console_) {
        char line[64];
        std::snprintf(line, sizeof line, "%8.2f  ", now);
        console_(line + describe(entries_.back()) + "\n");
    }
}

// close clears the open mark, so a second call, as from write, prints nothing again.
void EventLog::finish() {
    for (Entry& e : entries_)
        if (e.open)
            close(e);
}

void EventLog::write(std::ostream& out) {
    finish();
    for (const Entry& e : entries_) {
        char line[320];
        if (e.count > 1)
            std::snprintf(line, sizeof line, "%8.2f  %s  (every frame to %.2f: %ld times)\n",
                          e.first, describe(e).c_str(), e.last, e.count);
        else
            std::snprintf(line, sizeof line, "%8.2f  %s\n", e.first, describe(e).c_str());
        out << line;
    }
}

} // namespace host
