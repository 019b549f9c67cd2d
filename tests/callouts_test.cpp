// The radio altimeter's height call-outs over the recording mixer, frame by frame: the buffers
// loaded only with "s1", which call-out starts in which frame, and the full descent.
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "host/core/frame_rate.h"
#include "model/tokens.h"
#include "resources/wave_manifest.h"
#include "tests/recording_mixer.h"
#include "tests/support.h"

namespace {

using Waves = std::vector<uint16_t>;

constexpr double metres(double feet) {
    return feet / 3.28084;
}
// Token 65: metres per second times 256.
constexpr double verticalSpeedToken(double feetPerMinute) {
    return metres(feetPerMinute) / 60 * 256;
}

// The waves started since the last clear, in order.
Waves played() {
    Waves waves;
    for (const auto& e : recording_mixer::events())
        if (e.kind == recording_mixer::Kind::play)
            waves.push_back(e.wave);
    return waves;
}

constexpr uint16_t fixedWaves[] = {waveCallOut2500, waveCallOut1000, waveCallOut500, waveCallOut400,
                                   waveCallOut300,  waveCallOut200,  waveCallOut100, waveCallOut50,
                                   waveCallOut40,   waveCallOut30,   waveCallOut20,  waveCallOut10};
constexpr uint16_t decisionWave = waveCallOutMinimums;

class CallOutTest : public HostTest {
  protected:
    host::Placement* alt = nullptr;
    host::Placement* power = nullptr;

    void SetUp() override {
        if (!recording_mixer::active())
            GTEST_SKIP() << "no recording mixer on this platform";
        recording_mixer::holdPlaying(false);
        power = &place("Radio_Alt_Switch");
        alt = &place("Radio_Altimeter", "s1");
        sim.set(tokenNavSupply, 28);
        sim.set(tokenDecisionHeight,
                metres(2000)); // out of the way of the fixed heights tried here
        // The previous altitude and the vertical-speed filter are module globals left by
        // earlier tests; a hostile reading of 1e308 decays by 0.9 a frame, so it takes some
        // 7000 frames at level flight to leave the filter within a thousandth of a foot a minute.
        sim.set(tokenVerticalSpeed, 0);
        for (int i = 0; i < 7000; ++i)
            alt->service(servicePreUpdate);
        alt->service(14);
        switchTo(true);
        recording_mixer::finishPlaying();
    }
    void TearDown() override {
        recording_mixer::holdPlaying(false);
        HostTest::TearDown();
    }
    void switchTo(bool on) {
        panel.frame();
        if ((viewOf(*power, bitmapRadioAltSwitchLampLit).value == 0) != on)
            power->click(45, 45);
        panel.frame();
        ASSERT_EQ(viewOf(*power, bitmapRadioAltSwitchLampLit).value, on ? 0 : -1);
    }
    // Holds the aircraft at a height long enough for the filtered vertical speed to settle.
    void hold(double feet, double feetPerMinute) {
        sim.set(tokenRadioAltitude, metres(feet));
        sim.set(tokenVerticalSpeed, verticalSpeedToken(feetPerMinute));
        alt->service(14); // the previous altitude becomes the current one
        for (int i = 0; i < 120; ++i)
            panel.frame();
        recording_mixer::clear();
    }
    // One frame at a new height; the waves it started.
    Waves step(double feet, double feetPerMinute) {
        recording_mixer::clear();
        sim.set(tokenRadioAltitude, metres(feet));
        sim.set(tokenVerticalSpeed, verticalSpeedToken(feetPerMinute));
        panel.frame();
        return played();
    }
};

TEST_F(CallOutTest, WhichCallOutStartsInAFrame) {
    struct Case {
        const char* what;
        double from, to, feetPerMinute;
        Waves waves;
    } cases[] = {
        {"through 500 descending", 600, 480, -1500, {waveCallOut500}},
        {"through 500, level", 600, 480, 0, {}},
        {"through 500, climbing", 600, 480, 1500, {}},
        {"down onto 500 exactly", 600, 500, -1500, {waveCallOut500}},
        {"400 and 300 in one frame", 450, 250, -1500, {waveCallOut400}},
        {"through 1000", 1100, 900, -1500, {waveCallOut1000}},
        {"climb through 500", 480, 600, 1500, {}},
        {"upward through 500 while the speed says descent", 480, 600, -1500, {}},
        {"between call-outs", 480, 410, -1500, {}},
        // The descent each needs: 100 ft/min for the high ones, 50, then 10 for the low ones.
        {"2500 at 90 ft/min", 2600, 2400, -90, {}},
        {"2500 at 110 ft/min", 2600, 2400, -110, {waveCallOut2500}},
        {"500 at 40 ft/min", 600, 480, -40, {}},
        {"500 at 60 ft/min", 600, 480, -60, {waveCallOut500}},
        {"10 at 9 ft/min", 15, 5, -9, {}},
        {"10 at 11 ft/min", 15, 5, -11, {waveCallOut10}},
        {"to the ground from 45", 45, 0, -1500, {waveCallOut40}},
    };
    for (const Case& c : cases) {
        hold(c.from, c.feetPerMinute);
        EXPECT_EQ(step(c.to, c.feetPerMinute), c.waves) << c.what;
    }
}

TEST_F(CallOutTest, DecisionHeightCallTakesTheFrame) {
    sim.set(tokenDecisionHeight, metres(200));
    hold(210, -1500);
    EXPECT_EQ(step(190, -1500), Waves{decisionWave});
    EXPECT_EQ(step(170, -1500), Waves{}) << "the 200-ft call was passed in the last frame";
    sim.set(tokenDecisionHeight, metres(150));
    hold(160, -1500);
    EXPECT_EQ(step(140, -1500), Waves{decisionWave});
    EXPECT_EQ(step(90, -1500), Waves{waveCallOut100}) << "100 ft is next";
    // At a decision height of 0 the call comes at touchdown, ahead of the fixed ones.
    sim.set(tokenDecisionHeight, 0);
    hold(45, -1500);
    EXPECT_EQ(step(0, -1500), Waves{decisionWave});
}

TEST_F(CallOutTest, SilentWithoutSupplyPowerOrOption) {
    sim.set(tokenNavSupply, 19.9);
    hold(600, -1500);
    EXPECT_EQ(step(480, -1500), Waves{}) << "supply below 20";
    sim.set(tokenNavSupply, 20);
    hold(600, -1500);
    EXPECT_EQ(step(480, -1500), Waves{waveCallOut500}) << "supply at 20";

    switchTo(false);
    hold(600, -1500);
    EXPECT_EQ(step(480, -1500), Waves{}) << "switched off";
    panel.frame();
    EXPECT_EQ(viewOf(*alt, bitmapRadioAltimeterPointer).value, 0) << "the pointer rests at 0";
    switchTo(true);

    // A second placement without the option turns the call-outs off for the module.
    place("Radio_Altimeter", "s2");
    hold(600, -1500);
    EXPECT_EQ(step(480, -1500), Waves{}) << "installed with s2";
}

TEST_F(CallOutTest, NotAgainWhileItsOwnRecordingPlays) {
    recording_mixer::holdPlaying(true);
    hold(510, -1500);
    EXPECT_EQ(step(490, -1500), Waves{waveCallOut500});
    step(510, -1500);
    EXPECT_EQ(step(490, -1500), Waves{}) << "still playing";
    EXPECT_EQ(step(390, -1500), Waves{waveCallOut400}) << "another call-out may overlap";
    recording_mixer::finishPlaying();
    step(510, -1500);
    EXPECT_EQ(step(490, -1500), Waves{waveCallOut500});
}

TEST_F(CallOutTest, ServiceFourteenForgetsThePreviousAltitude) {
    hold(600, -1500);
    sim.set(tokenRadioAltitude, metres(480));
    alt->service(14);
    EXPECT_EQ(step(480, -1500), Waves{});
}

// One reading of the vertical speed that is not a number must not leave the filter stuck for
// good: silent (NaN, +infinity) or calling at level flight (-infinity).
TEST_F(CallOutTest, ABadVerticalSpeedReadingDoesNotSilenceTheCallOuts) {
    constexpr double infinity = std::numeric_limits<double>::infinity();
    const double badReadings[] = {std::nan(""), infinity, -infinity};
    for (double bad : badReadings) {
        hold(600, -1500);
        sim.set(tokenVerticalSpeed, bad);
        panel.frame();
        hold(600, -1500);
        EXPECT_EQ(step(480, -1500), Waves{waveCallOut500}) << "after a reading of " << bad;
        hold(600, 0);
        EXPECT_EQ(step(480, 0), Waves{}) << "level, after a reading of " << bad;
    }
}

// Descending at 1500 ft/min from 2600 ft to the ground at 18 frames a second, with the filter
// starting from level flight: every call-out once, in height order, the decision height's in
// its place.
TEST_F(CallOutTest, FullDescentCallsEveryHeightOnce) {
    sim.set(tokenDecisionHeight, metres(150));
    hold(2600, 0);
    double feet = 2600;
    Waves heard;
    while (feet > 0) {
        feet = std::max(0.0, feet - 1500 * host::frameSeconds / 60);
        Waves w = step(feet, -1500);
        EXPECT_LE(w.size(), 1u) << "at most one new call-out a frame";
        heard.insert(heard.end(), w.begin(), w.end());
    }
    Waves onTheGround;
    for (int i = 0; i < 36; ++i) {
        Waves w = step(0, 0);
        onTheGround.insert(onTheGround.end(), w.begin(), w.end());
    }
    EXPECT_TRUE(onTheGround.empty());
    EXPECT_EQ(heard,
              (Waves{waveCallOut2500, waveCallOut1000, waveCallOut500, waveCallOut400,
                     waveCallOut300, waveCallOut200, decisionWave, waveCallOut100, waveCallOut50,
                     waveCallOut40, waveCallOut30, waveCallOut20, waveCallOut10}));
}

// Install and kill, with nothing else sounding: one device, thirteen buffers at -5 dB, all of
// them released before the device; none of it without "s1".
class CallOutSoundLife : public HostTest {
  protected:
    void SetUp() override {
        if (!recording_mixer::active())
            GTEST_SKIP() << "no recording mixer on this platform";
        recording_mixer::clear();
    }
};

TEST_F(CallOutSoundLife, InstallLoadsThirteenBuffersOnlyWithS1) {
    struct Case {
        const char* text;
        bool loads;
    } cases[] = {{"", false},  {"s2", false},      {"s10", false}, {"s", false},
                 {"s1", true}, {"x9 s1 b4", true}, {"#s1", false}, {"s1.0", true}};
    std::vector<std::string> loaded = {"open", "load " + std::to_string(decisionWave)};
    std::vector<std::string> released;
    for (uint16_t w : fixedWaves) {
        loaded.push_back("load " + std::to_string(w));
        released.push_back("release " + std::to_string(w));
    }
    released.push_back("release " + std::to_string(decisionWave));
    released.push_back("close");

    for (const Case& c : cases) {
        recording_mixer::clear();
        host::Placement& alt = place("Radio_Altimeter", c.text);
        if (!c.loads) {
            EXPECT_TRUE(recording_mixer::events().empty()) << "'" << c.text << "'";
            alt.kill();
            EXPECT_TRUE(recording_mixer::events().empty()) << "'" << c.text << "'";
            continue;
        }
        EXPECT_EQ(recording_mixer::log(), loaded) << c.text;
        for (uint16_t w : fixedWaves) {
            recording_mixer::Source source;
            ASSERT_TRUE(recording_mixer::sourceOf(w, &source));
            EXPECT_NEAR(source.gain, 0.5623, 1e-3) << "wave " << w << " at -5 dB";
        }
        recording_mixer::clear();
        alt.kill();
        EXPECT_EQ(recording_mixer::log(), released) << c.text;
        EXPECT_EQ(recording_mixer::buffersAlive(), 0);
    }
}

// The call-outs share one device and thirteen buffers for every placement: a second install
// releases what the first opened instead of losing it.
TEST_F(CallOutSoundLife, ASecondPlacementLeavesNothingOpen) {
    int buffers = recording_mixer::buffersAlive();
    host::Placement& first = place("Radio_Altimeter", "s1");
    host::Placement& second = place("Radio_Altimeter", "s1");
    EXPECT_EQ(recording_mixer::loads(decisionWave), 2);
    EXPECT_EQ(recording_mixer::releases(decisionWave), 1);
    EXPECT_EQ(recording_mixer::buffersAlive(), buffers + 13);
    first.kill();
    second.kill();
    EXPECT_EQ(recording_mixer::buffersAlive(), buffers);
}

} // namespace
