#include "host/core/event_log.h"

#include <algorithm>
#include <cstdio>

#include "host/core/sim_model.h"

namespace host {

void EventLines::take(double now,
                      const std::function<void(const std::string& line, bool repeat)>& out) {
    std::vector<KeyEvent> batch;
    for (; taken_ < sim_.keyEvents.size(); ++taken_) {
        const KeyEvent& e = sim_.keyEvents[taken_];
        const EventRule* rule = eventRule(e.id);
        char line[256];
        std::snprintf(line, sizeof line, "%8.2f  key event %d value %d  %s\n", now, e.id, e.value,
                      rule != nullptr ? rule->meaning : "(not in our model)");
        out(line, std::find(previous_.begin(), previous_.end(), e) != previous_.end());
        batch.push_back(e);
    }
    previous_.swap(batch);
}

} // namespace host
