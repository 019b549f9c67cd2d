// The one route of what the module sends: every listener hears each key event and window call in
// the order it was added, and a listener added later (a test's, a recorder's) never cuts the
// cockpit's model off.
#include <string>
#include <vector>

#include "host/core/cockpit.h"
#include "model/key_events.h"
#include "model/tokens.h"
#include "tests/support.h"

namespace {

// The tests follow key events and window calls from a Sim to its listeners. Recorders write tagged
// lines into one shared vector, so the order between listeners can be read off as well as the
// order of the calls. The second test sets a short-lived listener beside a cockpit's own model and
// judges by the token value the toggles leave behind.
struct Recorder final : host::SimListener {
    // Held by reference, so the vector must be declared before the recorders and outlive them.
    std::vector<std::string>& heard;
    std::string name;
    Recorder(std::vector<std::string>& heard, std::string name)
        : heard(heard), name(std::move(name)) {}
    void keyEvent(host::Sim&, const host::KeyEvent& e) override {
        heard.push_back(name + " key " + std::to_string(e.id));
    }
    void windowCall(host::Sim&, int32_t id) override {
        heard.push_back(name + " window " + std::to_string(id));
    }
};

} // namespace

TEST(HostKeyRoute, EveryListenerHearsInTurnUntilItIsRemoved) {
    host::Sim sim;
    std::vector<std::string> heard;
    Recorder first(heard, "first"), second(heard, "second");
    sim.addListener(first);
    sim.addListener(second);
    sim.sendKeyEvent(65751, 0);
    sim.toggleWindow(75);
    sim.removeListener(first);
    sim.sendKeyEvent(65752, 0);
    EXPECT_EQ(heard,
              (std::vector<std::string>{"first key 65751", "second key 65751", "first window 75",
                                        "second window 75", "second key 65752"}));
    // The two are 65751 and 65752: the window call is not counted among the key events.
    EXPECT_EQ(sim.keyEvents.size(), 2u) << "what was sent is kept whoever hears it";
}

TEST(HostKeyRoute, AnotherListenerLeavesTheCockpitsModelAnswering) {
    host::PanelConfig config;
    std::string error;
    ASSERT_TRUE(host::parsePanelConfig("[Window00]\nsize_mm=100,100\n"
                                       "gauge00=Kestovar!Landing_Lights_Switch, 0, 0\n",
                                       "route.cfg", config, error))
        << error;
    auto cockpit = host::Cockpit::create(testing_support::module(), "Kestovar", config, error);
    ASSERT_NE(cockpit, nullptr) << error;
    std::vector<std::string> heard;
    {
        // The listener hears only while this block lasts, so of the three toggles sent to the
        // cockpit it records the first alone.
        host::KeyEventListener test(cockpit->sim(), [&](host::Sim&, const host::KeyEvent& e) {
            heard.push_back(std::to_string(e.id));
        });
        cockpit->sim().sendKeyEvent(keyLandingLightsToggle, 0);
    }
    cockpit->sim().sendKeyEvent(keyLandingLightsToggle, 0);
    cockpit->sim().sendKeyEvent(keyLandingLightsToggle, 0);
    EXPECT_EQ(heard, std::vector<std::string>{std::to_string(keyLandingLightsToggle)});
    // The light starts at 0 and goes 1, 0, 1. Had the extra listener kept the first toggle from
    // the model, the remaining two would have ended at 0.
    EXPECT_EQ(cockpit->sim().get(tokenLandingLights), 1) << "three toggles, all answered";
}
