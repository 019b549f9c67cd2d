// What the gauges sent during a flight, as the lines run and fly print and log: each key event
// with its time and meaning in our model, each window call and each notice of the cockpit; an
// event sent again in every following frame (the ADF's audio event, say) collapses into one
// line with its count and time span.
#pragma once

#include <cstddef>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "host/core/host.h"

namespace host {

class EventLog {
  public:
    // console, if given, gets each line as soon as it can be written: an event when it is
    // first sent, and a line with the count once an every-frame run of it ends.
    explicit EventLog(const Sim& sim, std::function<void(const std::string&)> console = nullptr)
        : sim_(sim), console_(std::move(console)) {}
    // After each frame, with the time it reached: takes what was sent since the last call.
    void frame(double now);
    // A notice of the cockpit (a refused event, a window the panel lacks), logged as it came.
    void note(double now, const std::string& text);
    // Ends every run, with its line on the console.
    void finish();
    // Ends every run and writes the whole log, one line an event or run, in the order they
    // began.
    void write(std::ostream& out);

  private:
    struct Entry {
        bool window; // a window call, else a key event
        KeyEvent event;
        double first, last;
        long count;
        bool open;        // sent in the last frame taken
        std::string note; // a notice, which is never a run
    };
    std::string describe(const Entry& e) const;
    void close(Entry& e);

    const Sim& sim_;
    std::function<void(const std::string&)> console_;
    size_t eventsTaken_ = 0, windowCallsTaken_ = 0;
    std::vector<Entry> entries_;
};

} // namespace host
