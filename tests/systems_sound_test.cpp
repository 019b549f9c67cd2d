// Which clicks of the airframe-system gauges sound: every switch click plays its own click once;
// the starter selectors only when they move; the start/stop switch, the gear handle, the flap
// switch and the lamp test never.
#include "model/key_events.h"
#include "sound/gauge_sound.h"
#include "tests/recording_mixer.h"
#include "tests/support.h"

namespace {

class SystemClicks : public HostTest {
  protected:
    void SetUp() override {
        // A skip in SetUp also keeps the test body from running, so the tests may rely on an
        // active recorder.
        if (!recording_mixer::active())
            GTEST_SKIP() << "no recording mixer on this platform";
        recording_mixer::clear();
    }
    // Plays of the switch click caused by fn, and nothing else started meanwhile.
    template <class Fn> int clicksOf(Fn fn) {
        // Drops what was recorded before, such as sounds from earlier steps, so the counts cover
        // fn alone.
        recording_mixer::clear();
        fn();
        int plays = recording_mixer::plays(waveSwitchClick);
        int started = 0;
        // Counts plays of any wave. If this equals the plays of the switch click, nothing else was
        // started: one click plus one other wave would give 2 against 1.
        for (const auto& e : recording_mixer::events())
            started += e.kind == recording_mixer::Kind::play;
        EXPECT_EQ(started, plays) << "another wave played";
        return plays;
    }
};

TEST_F(SystemClicks, EverySwitchClickPlaysItsOwnClickOnce) {
    for (const char* name : {"Panel_Lights_Switch", "Landing_Lights_Switch", "Taxi_Lights_Switch",
                             "Wing_Lights_Switch", "Bomb_Bay_Switch", "Radome_Switch"}) {
        SCOPED_TRACE(name);
        host::Placement& p = place(name);
        EXPECT_EQ(clicksOf([&] { p.click(20, 30); }), 1);
        // No frame is drawn between the two clicks, so each must sound by itself and not wait for
        // a drawing or merge with the other.
        EXPECT_EQ(clicksOf([&] {
                      p.click(20, 30);
                      p.click(20, 30);
                  }),
                  2);
        EXPECT_EQ(clicksOf([&] { panel.frame(); }), 0) << "a drawing plays nothing";
        EXPECT_EQ(clicksOf([&] { p.click(60, 5); }), 0) << "outside the area";
        p.kill();
    }
}

TEST_F(SystemClicks, SelectorsClickOnlyWhenTheyMove) {
    host::Placement& button = place("Starter_Button");
    host::Placement& left = place("Starter_Selector_Left");
    host::Placement& right = place("Starter_Selector_Right");
    EXPECT_EQ(clicksOf([&] { left.click(20, 30); }), 1);
    EXPECT_EQ(clicksOf([&] { right.click(20, 30); }), 0) << "locked out by the left";
    // With the left selector armed, these clicks start engine 1, centre the switch and cut fuel 1.
    // The two key events checked below prove that the clicks took effect although they were
    // silent.
    EXPECT_EQ(clicksOf([&] {
                  button.click(20, 10);
                  button.click(20, 30);
                  button.click(20, 50);
              }),
              0)
        << "the start/stop switch never plays its click";
    EXPECT_EQ(sim.keyEvents,
              (std::vector<host::KeyEvent>{{keyEngine1Start, 0}, {keyFuelLever1Off, 0}}));
    // This click disarms the left selector, which is a move and so sounds; that frees the right
    // one, whose click now sounds too.
    EXPECT_EQ(clicksOf([&] { left.click(20, 30); }), 1);
    EXPECT_EQ(clicksOf([&] { right.click(20, 30); }), 1);
}

TEST_F(SystemClicks, GaugesWithoutASoundNeitherLoadNorPlay) {
    const std::pair<const char*, std::pair<int, int>> clicks[] = {
        {"Gear_Lever", {40, 40}},   {"Gear_Lever", {40, 100}},  {"Flaps_Switch", {30, 30}},
        {"Flaps_Switch", {30, 80}}, {"Annunciator", {50, 470}},
    };
    for (const auto& [name, at] : clicks) {
        SCOPED_TRACE(name);
        // Cleared before the gauge is placed, so that a wave loaded at install would be caught as
        // well.
        recording_mixer::clear();
        host::Placement& p = place(name);
        // The click must hit an area, since a miss would be silent too and prove nothing.
        EXPECT_TRUE(p.click(at.first, at.second));
        panel.frame();
        EXPECT_TRUE(recording_mixer::events().empty());
        p.kill();
    }
}

} // namespace
