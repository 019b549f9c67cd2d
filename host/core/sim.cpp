// The simulator's variable store and what the module sends through it.
#include "host/core/host.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "model/tokens.h"

namespace host {

static_assert(std::ranges::all_of(tokenTable,
                                  [](const TokenRow& row) {
                                      return row.id >= 0 && row.id < Sim::directTokens;
                                  }),
              "every token the module reads has a flat slot");

Sim::Sim() {
    for (const TokenRow& row : tokenTable)
        slots_[row.id].integer = row.type == valueInteger;
}

double Sim::get(int32_t token) const {
    if (direct(token))
        return slots_[token].value;
    auto found = otherValues_.find(token);
    return found == otherValues_.end() ? 0.0 : found->second;
}

int32_t Sim::getWord(int32_t token) const {
    // The store holds doubles; out-of-range or non-finite values saturate rather than overflow
    // the conversion.
    double value = get(token);
    if (!std::isfinite(value))
        return 0;
    return value >= 2147483647.0    ? INT32_MAX
           : value <= -2147483648.0 ? INT32_MIN
                                    : static_cast<int32_t>(value);
}

void Sim::deliver(SimVar& var) const {
    if (var.token == 0)
        return;
    if (isIntegerToken(var.token)) {
        // Only the first four bytes change; the rest stay as the module set them.
        int32_t i = getWord(var.token);
        std::memcpy(&var.value, &i, sizeof i);
    } else {
        var.value = get(var.token);
    }
}

void Sim::sendKeyEvent(int32_t id, int32_t value) {
    const KeyEvent event{id, value};
    keyEvents.push_back(event);
    // By index: a listener may add another as it hears.
    for (size_t i = 0; i < listeners_.size(); ++i)
        listeners_[i]->keyEvent(*this, event);
}

void Sim::toggleWindow(int32_t windowId) {
    windowCalls.push_back(windowId);
    for (size_t i = 0; i < listeners_.size(); ++i)
        listeners_[i]->windowCall(*this, windowId);
}

} // namespace host
