#include "host/core/event_log.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "host/core/sim_model.h"

namespace host {

void EventLines::take(double now,
                      const std::function<void(const std::string& line, bool repeat)>& out) {
    static const std::map<int32_t, const char*> meanings = [] {
        std::map<int32_t, const char*> m;
        for (const EventRule& r : eventRules())
            m[r.event] = r.meaning;
        return m;
    }();
    std::vector<KeyEvent> batch;
    for (; taken_ < sim_.keyEvents.size(); ++taken_) {
        const KeyEvent& e = sim_.keyEvents[taken_];
        auto m = meanings.find(e.id);
        char line[256];
        std::snprintf(line, sizeof line, "%8.2f  key event %d value %d  %s\n", now, e.id, e.value,
                      m != meanings.end() ? m->second : "(not in our model)");
        out(line, std::find(previous_.begin(), previous_.end(), e) != previous_.end());
        batch.push_back(e);
    }
    previous_.swap(batch);
}

} // namespace host
