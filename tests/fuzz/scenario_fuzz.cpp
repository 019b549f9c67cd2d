// The host's reader of scripted flights over any text: it answers or names the line it cannot
// read, and what it accepts can be played (finite times from 0 on).
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "host/core/scenario.h"
#include "tests/fuzz/harness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    host::Scenario scenario;
    std::string error;
    if (!host::parseScenario(text, "fuzz.txt", scenario, error)) {
        if (error.rfind("fuzz.txt:", 0) != 0)
            fuzz::fail("the scenario reader", "a failure without its place: " + error);
        return 0;
    }
    if (!std::isfinite(scenario.end) || scenario.end < 0)
        fuzz::fail("the scenario reader", "an end at " + std::to_string(scenario.end));
    for (const host::ScenarioStep& s : scenario.steps)
        if (!std::isfinite(s.time) || s.time < 0)
            fuzz::fail("the scenario reader",
                       "line " + std::to_string(s.line) + " at " + std::to_string(s.time));
    return 0;
}
