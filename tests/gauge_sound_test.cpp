// The sound life cycle of every gauge that owns a click, through the loaded module and the
// recording mixer: install opens a device and loads the gauge's wave, kill releases the buffer
// and then the device, a second kill does nothing.
#include "model/key_events.h"
#include "resources/wave_manifest.h"
#include "tests/recording_mixer.h"
#include "tests/support.h"

namespace {

struct Sounding {
    const char* gauge;
    uint16_t wave;
};
constexpr Sounding soundingGauges[] = {
    {"Panel_Lights_Switch", waveSwitchClick},
    {"Landing_Lights_Switch", waveSwitchClick},
    {"Taxi_Lights_Switch", waveSwitchClick},
    {"Wing_Lights_Switch", waveSwitchClick},
    {"Prop_Synch_Switch", waveSwitchClick},
    {"Radome_Switch", waveSwitchClick},
    {"Bomb_Bay_Switch", waveSwitchClick},
    {"RMI_Switch", waveSwitchClick},
    {"Radio_Alt_Switch", waveSwitchClick},
    {"Starter_Selector_Left", waveSwitchClick},
    {"Starter_Selector_Right", waveSwitchClick},
    {"Starter_Button", waveSwitchClick},
    {"Autopilot", waveSwitchClick},
    {"Bendix_DME", waveKnobClick},
    {"Kestovar_COM1", waveKnobClick},
    {"Kestovar_COM2", waveKnobClick},
    {"Kestovar_NAV1", waveKnobClick},
    {"Kestovar_NAV2", waveKnobClick},
    {"Kestovar_ADF", waveKnobClick},
    {"Kestovar_XPDR", waveKnobClick},
};

class GaugeSoundLifeCycle : public HostTest {
  protected:
    void SetUp() override {
        if (!recording_mixer::active())
            GTEST_SKIP() << "no recording mixer on this platform";
        recording_mixer::clear();
    }
};

TEST_F(GaugeSoundLifeCycle, EachGaugeOpensLoadsAndReleasesItsOwnSound) {
    int sounding = 0;
    for (const Sounding& s : soundingGauges) {
        recording_mixer::clear();
        // The mixer device opens with the first sound device of the module and closes with the
        // last: a gauge left installed by an earlier test in this process keeps it open.
        bool alone = recording_mixer::devicesOpen() == 0;
        host::Placement& p = place(s.gauge);
        if (recording_mixer::events().empty()) {
            ADD_FAILURE() << s.gauge << " opened no sound at install";
            p.kill();
            continue;
        }
        ++sounding;
        std::string load = "load " + std::to_string(s.wave);
        std::string release = "release " + load.substr(5);
        using Lines = std::vector<std::string>;
        EXPECT_EQ(recording_mixer::log(), (alone ? Lines{"open", load} : Lines{load})) << s.gauge;
        recording_mixer::clear();
        p.kill();
        EXPECT_EQ(recording_mixer::log(), (alone ? Lines{release, "close"} : Lines{release}))
            << s.gauge;
        recording_mixer::clear();
        p.kill();
        EXPECT_TRUE(recording_mixer::events().empty()) << s.gauge << " released twice";
    }
    EXPECT_EQ(sounding, static_cast<int>(std::size(soundingGauges)));
}

// Two gauges each own a device handle and a buffer; the mixer device is shared and closes with
// the last of them.
TEST_F(GaugeSoundLifeCycle, TwoGaugesShareTheMixerDevice) {
    host::Placement& first = place("Panel_Lights_Switch");
    host::Placement& second = place("Bendix_DME");
    ASSERT_EQ(recording_mixer::loads(waveSwitchClick), 1);
    ASSERT_EQ(recording_mixer::loads(waveKnobClick), 1);
    EXPECT_LE(recording_mixer::devicesOpened(), 1);
    EXPECT_EQ(recording_mixer::devicesOpen(), 1);
    int buffers = recording_mixer::buffersAlive();
    first.kill();
    EXPECT_EQ(recording_mixer::devicesOpen(), 1);
    EXPECT_EQ(recording_mixer::buffersAlive(), buffers - 1);
    second.kill();
    EXPECT_EQ(recording_mixer::buffersAlive(), buffers - 2);
}

// A gauge placed twice shares its one sound record: the second install releases what the first
// opened instead of losing it, and nothing stays open once both are gone.
TEST_F(GaugeSoundLifeCycle, ASecondPlacementOfAGaugeLeavesNothingOpen) {
    int buffers = recording_mixer::buffersAlive();
    host::Placement& first = place("Landing_Lights_Switch");
    host::Placement& second = place("Landing_Lights_Switch");
    EXPECT_EQ(recording_mixer::loads(waveSwitchClick), 2);
    EXPECT_EQ(recording_mixer::releases(10), 1);
    EXPECT_EQ(recording_mixer::buffersAlive(), buffers + 1);
    second.click(10, 10);
    EXPECT_EQ(recording_mixer::plays(10), 1);
    first.kill();
    second.kill();
    EXPECT_EQ(recording_mixer::buffersAlive(), buffers);
}

// The first failure switches sound off in every gauge of the module, for good, and the gauges
// go on working. Once it is off, an install opens nothing and a kill still releases what the
// gauge holds.
TEST_F(GaugeSoundLifeCycle, AFailureSilencesEveryGaugeOfTheModule) {
#if !defined(_WIN32)
    std::unique_ptr<host::Module> silenced = testing_support::freshModule();
    ASSERT_NE(silenced, nullptr);
    host::Sim quietSim;
    host::Panel quietPanel{*silenced, quietSim};

    host::Placement& first = quietPanel.place("Panel_Lights_Switch");
    recording_mixer::failNext(recording_mixer::Call::genBuffers);
    first.install();
    EXPECT_EQ(recording_mixer::loads(waveSwitchClick), 0);
    // A later install opens no device and loads nothing.
    int opened = recording_mixer::devicesOpened();
    host::Placement& second = quietPanel.place("Landing_Lights_Switch");
    second.install();
    EXPECT_EQ(recording_mixer::devicesOpened(), opened);
    EXPECT_EQ(recording_mixer::loads(waveSwitchClick), 0);
    EXPECT_TRUE(first.click(20, 30));
    EXPECT_TRUE(second.click(20, 30));
    EXPECT_EQ(quietSim.keyEvents, (std::vector<host::KeyEvent>{{keyPanelLightsToggle, 0},
                                                               {keyLandingLightsToggle, 0}}));
    EXPECT_EQ(recording_mixer::plays(10), 0);
    quietPanel.killAll();
    EXPECT_EQ(recording_mixer::devicesOpen(), 0);

    // The suite's own module still sounds.
    recording_mixer::clear();
    host::Placement& loud = place("Panel_Lights_Switch");
    EXPECT_TRUE(loud.click(20, 30));
    EXPECT_EQ(recording_mixer::plays(10), 1);
#endif
}

// Five install, frame, click and kill cycles of a sounding panel, with a failure at each point
// where sound can fail: nothing stays open after the last kill.
TEST_F(GaugeSoundLifeCycle, NoSoundFailureLeavesAnObjectOpenAfterTheLastKill) {
#if !defined(_WIN32)
    using recording_mixer::Call;
    struct Case {
        const char* what;
        Call fail;
        int after; // calls of it that go through first
    } cases[] = {
        {"device", Call::openDevice, 0},
        {"lock", Call::bufferData, 0},
        {"fifth call-out load", Call::genSources, 4},
        {"play", Call::play, 0},
    };
    for (const Case& c : cases) {
        std::unique_ptr<host::Module> fresh = testing_support::freshModule();
        ASSERT_NE(fresh, nullptr);
        host::Sim freshSim;
        host::Panel freshPanel{*fresh, freshSim};
        freshPanel.place("Radio_Altimeter", "s1");
        host::Placement& sw = freshPanel.place("Panel_Lights_Switch");
        freshPanel.place("Bendix_DME");
        int devices = recording_mixer::devicesOpen(), buffers = recording_mixer::buffersAlive();
        recording_mixer::clear();
        recording_mixer::failNext(c.fail, c.after);
        for (int cycle = 0; cycle < 5; ++cycle) {
            freshPanel.installAll();
            freshPanel.frame();
            sw.click(20, 30);
            freshPanel.killAll();
            EXPECT_EQ(recording_mixer::devicesOpen(), devices) << c.what << ", cycle " << cycle;
            EXPECT_EQ(recording_mixer::buffersAlive(), buffers) << c.what << ", cycle " << cycle;
        }
        EXPECT_LE(recording_mixer::devicesOpened(), 1) << c.what;
    }
#endif
}

} // namespace
