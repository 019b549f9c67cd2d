// The flight's log of what the gauges sent: an event sent again in every following frame is
// one line with its count and time span, on the console as soon as its run ends.
#include <sstream>
#include <string>
#include <vector>

#include "host/core/event_log.h"
#include "model/key_events.h"
#include "tests/support.h"

TEST(HostEventLog, ARunOfFramesCollapsesIntoOneLineInTheOrderItBegan) {
    host::Sim sim;
    std::vector<std::string> console;
    host::EventLog log(sim, [&](const std::string& line) { console.push_back(line); });
    const int audioOff = keyAdfToneOff, lights = keyLandingLightsToggle, unknown = 99999;
    // Each frame: what is sent in it. The ADF's event goes out three frames running, stops,
    // and starts again; two of a kind in one frame are two runs.
    const std::vector<std::vector<int>> frames = {
        {audioOff, lights},           {audioOff}, {audioOff}, {unknown, unknown},
        {audioOff, unknown, unknown},
    };
    for (size_t f = 0; f < frames.size(); ++f) {
        for (int id : frames[f])
            sim.sendKeyEvent(id, 0);
        if (f == 1)
            sim.toggleWindow(50);
        log.frame(0.5 * static_cast<double>(f + 1));
    }
    std::ostringstream out;
    log.write(out);
    EXPECT_EQ(out.str(),
              "    0.50  key event 65836 value 0  ADF audio off (logged only)  (every frame to "
              "1.50: 3 times)\n"
              "    0.50  key event 65751 value 0  landing lights toggled (token 14)\n"
              "    1.00  toggle window 50\n"
              "    2.00  key event 99999 value 0  (not in our model)  (every frame to 2.50: 2 "
              "times)\n"
              "    2.00  key event 99999 value 0  (not in our model)  (every frame to 2.50: 2 "
              "times)\n"
              "    2.50  key event 65836 value 0  ADF audio off (logged only)\n");
    std::vector<std::string> expected = {
        "    0.50  key event 65836 value 0  ADF audio off (logged only)\n",
        "    0.50  key event 65751 value 0  landing lights toggled (token 14)\n",
        "    1.00  toggle window 50\n",
        "    1.50  key event 65836 value 0  ADF audio off (logged only)  (every frame since 0.50: "
        "3 times)\n",
        "    2.00  key event 99999 value 0  (not in our model)\n",
        "    2.00  key event 99999 value 0  (not in our model)\n",
        "    2.50  key event 65836 value 0  ADF audio off (logged only)\n",
        "    2.50  key event 99999 value 0  (not in our model)  (every frame since 2.00: 2 "
        "times)\n",
        "    2.50  key event 99999 value 0  (not in our model)  (every frame since 2.00: 2 "
        "times)\n",
    };
    EXPECT_EQ(console, expected);
}
