// gaugehost fly's sound under Xvfb: what the gauges play reaches ALSA's default output at the
// clock's pace, and whatever that output does (takes samples as fast as they come, as a null
// device does, or does not open at all) the window closes panel windows and quits promptly.
#if defined(GAUGEHOST_PATH)

#include "host/core/frame_rate.h"
#include "tests/fly_session.h"

namespace {

constexpr double rate = 22050; // mono 16-bit samples a second

class FlySound : public FlyWindow {
  protected:
    // What fly said on standard error of the sound: the sound libraries' own messages are
    // kept off it (the sanitizers' leak report may follow).
    std::string soundErrors() {
        std::string err = readAll(dir / "err.txt");
        EXPECT_EQ(err.find("ALSA lib"), std::string::npos) << err;
        EXPECT_EQ(err.find("AL lib"), std::string::npos) << err;
        return err.substr(0, err.find("---")); // LeakSanitizer's report of suppressions
    }
    double since(std::chrono::steady_clock::time_point start) {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    // Closes and reopens the second panel window (its COM head releases and loads its sound),
    // clicks the landing-lights switch, then quits: the flight must end within two seconds.
    void closeAndQuit() {
        for (int i = 0; i < 4; ++i)
            ASSERT_TRUE(xdotool("mousemove 4 4 key 2"));
        ASSERT_TRUE(xdotool("mousemove " + at("Landing_Lights_Switch", 35, 55) + " click 1"));
        ASSERT_TRUE(waitForText(dir / "out.txt", "landing lights", 10s));
        ASSERT_TRUE(xdotool("mousemove 4 4 key q"));
        auto asked = std::chrono::steady_clock::now();
        EXPECT_EQ(waitFor(gaugehost, 2s), 0) << "q did not end the flight within 2 s";
        gaugehost = -1;
        EXPECT_LT(since(asked), 2.0);
    }
};

} // namespace

TEST_F(FlySound, ASwitchClickIsPlayedAtTheClocksPace) {
    NEEDS_XVFB();
    // ALSA's file plugin over a null device takes the samples as fast as they come, and keeps
    // them.
    const fs::path played = dir / "played.raw";
    std::ofstream(dir / "asound-file.conf")
        << "pcm.!default { type file slave.pcm { type null } "
        << "file \"" << played.string() << "\" format \"raw\" }\n";
    auto launched = std::chrono::steady_clock::now();
    ASSERT_TRUE(
        startFlying("1024x768x24", {}, {"ALSA_CONFIG_PATH=" + (dir / "asound-file.conf").string()}))
        << readAll(dir / "out.txt");
    ASSERT_TRUE(xdotool("mousemove " + at("Landing_Lights_Switch", 35, 55) + " click 1"));
    ASSERT_TRUE(waitForText(dir / "out.txt", "landing lights", 10s));
    std::this_thread::sleep_for(1500ms);
    quit();
    double atMost = since(launched);
    // The frames flown, which a loaded machine may leave behind the clock.
    std::string out = readAll(dir / "out.txt");
    size_t drew = out.find(" pictures for ");
    ASSERT_NE(drew, std::string::npos) << out;
    double flown = std::stod(out.substr(drew + 14)) / host::framesPerSecond;
    EXPECT_EQ(soundErrors(), "");

    std::ifstream in(played, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    double seconds = bytes.size() / 2 / rate;
    // Every frame's samples, and never more than the flight's time and the fifth of a second
    // kept ahead of the clock.
    EXPECT_LE(seconds, atMost + 0.25);
    EXPECT_GE(seconds, flown - 0.25);
    int loudest = 0;
    for (size_t i = 0; i + 1 < bytes.size(); i += 2)
        loudest = std::max(loudest,
                           std::abs(int(int16_t(uint8_t(bytes[i]) | uint8_t(bytes[i + 1]) << 8))));
    EXPECT_GT(loudest, 1000) << "the switch's click is heard";
}

TEST_F(FlySound, ANullDeviceKeepsNobodyWaiting) {
    NEEDS_XVFB();
    ASSERT_TRUE(startFlying()) << readAll(dir / "out.txt"); // ALSA's null device
    std::this_thread::sleep_for(1s);
    closeAndQuit();
    EXPECT_EQ(soundErrors(), "");
}

TEST_F(FlySound, WithoutASoundDeviceItSaysSoOnceAndFliesOn) {
    NEEDS_XVFB();
    std::ofstream(dir / "asound-none.conf") << "";
    ASSERT_TRUE(
        startFlying("1024x768x24", {}, {"ALSA_CONFIG_PATH=" + (dir / "asound-none.conf").string()}))
        << readAll(dir / "out.txt");
    closeAndQuit();
    EXPECT_EQ(soundErrors(),
              "gaugehost: warning: no sound device could be opened: the gauges play no sound\n");
}

#endif
