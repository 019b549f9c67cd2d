// Parameter texts: a gauge placed with any text is installed, drawn, clicked in every area and
// killed. Input: the gauge's name, a line break, then the text. An input whose first line names
// no gauge picks one by the sum of its bytes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "tests/fuzz/harness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string input(reinterpret_cast<const char*>(data), size);
    size_t lineEnd = input.find('\n');
    std::string name = input.substr(0, lineEnd);
    std::string text = lineEnd == std::string::npos ? "" : input.substr(lineEnd + 1);
    GaugeHeader* gauge = fuzz::module().find(name);
    if (gauge == nullptr) {
        uint32_t sum = 0;
        for (unsigned char c : input)
            sum += c;
        gauge = &fuzz::gaugeAt(sum);
        text = input;
    }
    host::Sim sim;
    host::Panel panel{fuzz::module(), sim};
    host::Placement& placement = panel.place(gauge->name, text);
    placement.install();
    panel.frame();
    for (auto [x, y] : fuzz::areaCentres(placement)) {
        placement.click(x, y);
        placement.rightClick(x, y);
    }
    panel.frame();
    fuzz::checkSent(sim, {gauge->name}, "a placement with a parameter text");
    panel.killAll();
    fuzz::checkNothingOpen("a placement with a parameter text");
    return 0;
}
