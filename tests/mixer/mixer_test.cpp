// The sound layer and the module over the platform's real mixer. On Linux OpenAL Soft plays
// through its wave file backend, set up here before the library opens a device, and the played
// click is read back from the file. On Windows (under wine) DirectSound plays on a window of the
// host's class into an ALSA device that records to a file.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "model/key_events.h"
#include "sound/gauge_sound.h"
#include "sound/sound.h"
#include "tests/support.h"

#if defined(_WIN32)
#include <windows.h>
#else
#include <AL/al.h>
#include <AL/alc.h>
#include <unistd.h>
#endif

namespace {

#if defined(_WIN32)

// A top-level window of the class this executable's name selects ("FS98MAIN").
HWND makeHostWindow() {
    WNDCLASSA c = {};
    c.lpfnWndProc = DefWindowProcA;
    c.hInstance = GetModuleHandleA(nullptr);
    c.lpszClassName = platform::hostClassOld;
    RegisterClassA(&c);
    return CreateWindowExA(0, platform::hostClassOld, "host", WS_OVERLAPPEDWINDOW, 0, 0, 64, 64,
                           nullptr, nullptr, c.hInstance, nullptr);
}

// Under wine the test's ALSA device records what DirectSound played into the file named by
// KESTOVAR_PLAYED_FILE (see tests/CMakeLists.txt).
const char* playedFile() {
    return std::getenv("KESTOVAR_PLAYED_FILE");
}

// The bytes of the recording that are not silence; -1 without a recording.
long soundBytesPlayed() {
    std::ifstream in(playedFile(), std::ios::binary);
    if (!in)
        return -1;
    long loud = 0;
    for (std::istreambuf_iterator<char> i(in), end; i != end; ++i)
        loud += *i != 0;
    return loud;
}

class RealMixer : public HostTest {
  protected:
    HWND window = nullptr;
    void SetUp() override {
        window = makeHostWindow();
        ASSERT_NE(window, nullptr);
        if (playedFile() != nullptr)
            std::remove(playedFile());
    }
    void TearDown() override {
        HostTest::TearDown();
        DestroyWindow(window);
    }
    void expectHeard() {
        if (playedFile() == nullptr)
            return;
        EXPECT_GT(soundBytesPlayed(), 1000) << "nothing reached " << playedFile();
    }
};

TEST_F(RealMixer, DirectSoundPlaysTheSwitchClick) {
    EXPECT_EQ(findHostWindow(), static_cast<HostWindow>(window));
    GaugeSound sound = {.module = module.handle(), .window = window};
    ASSERT_EQ(createSoundDevice(sound.window, &sound.device), 1) << "DirectSound did not open";
    ASSERT_EQ(
        loadWaveResource(sound.window, &sound.device, &sound.buffer, waveSwitchClick, sound.module),
        3828);
    uint32_t position = 99;
    EXPECT_EQ(getSoundPosition(&sound.buffer, &position), 1);
    EXPECT_EQ(position, 0u);
    EXPECT_EQ(setSoundVolume(&sound.buffer, 0), 1);
    EXPECT_EQ(playSound(&sound.buffer, 0), 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(isSoundPlaying(&sound.buffer), 0);
    EXPECT_EQ(soundEnabled, 1);
    killGaugeSound(&sound);
    EXPECT_EQ(sound.buffer, nullptr);
    EXPECT_EQ(sound.device, nullptr);
    expectHeard();
}

// Through the module itself: it finds the window, opens DirectSound and plays at the click.
TEST_F(RealMixer, ASwitchClickOfTheModuleIsHeard) {
    host::Placement& sw = place("Panel_Lights_Switch");
    ASSERT_TRUE(sw.click(25, 25));
    EXPECT_EQ(sim.keyEvents, (std::vector<host::KeyEvent>{{keyPanelLightsToggle, 0}}));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    sw.kill();
    expectHeard();
}

#else

// Of this process: the suite's tests may run side by side.
std::string outputFile() {
    return ::testing::TempDir() + "kestovar_mixer_" + std::to_string(getpid()) + ".wav";
}

// OpenAL Soft reads its configuration when it opens its first device. Four sources are enough
// for every test here but the radio altimeter's thirteen call-outs, which fail to load.
constexpr int sourcesLimit = 4;
const bool configured = [] {
    std::string conf =
        ::testing::TempDir() + "kestovar_alsoft_" + std::to_string(getpid()) + ".conf";
    std::ofstream(conf) << "[general]\ndrivers = wave\nchannels = mono\nfrequency = 22050\n"
                        << "sources = " << sourcesLimit << "\n"
                        << "[wave]\nfile = " << outputFile() << "\n";
    setenv("ALSOFT_CONF", conf.c_str(), 1);
    setenv("ALSOFT_DRIVERS", "wave", 1);
    return true;
}();

// The largest sample of the 16-bit wave file OpenAL Soft wrote; -1 without samples.
int loudestSample(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string text(bytes.begin(), bytes.end());
    size_t data = text.find("data");
    if (data == std::string::npos)
        return -1;
    int loudest = 0;
    for (size_t i = data + 8; i + 1 < bytes.size(); i += 2) {
        int s = static_cast<int16_t>(static_cast<uint8_t>(bytes[i]) | bytes[i + 1] << 8);
        loudest = std::max(loudest, std::abs(s));
    }
    return loudest;
}

TEST(RealMixer, OpenAlPlaysTheSwitchClickIntoTheWaveFile) {
    ASSERT_TRUE(configured);
    std::remove(outputFile().c_str());
    GaugeSound sound = {};
    installGaugeSound(&sound, testing_support::module().instanceWord(), waveSwitchClick);
    ASSERT_EQ(soundEnabled, 1) << "OpenAL Soft did not open or the wave did not load";
    EXPECT_EQ(setSoundVolume(&sound.buffer, 0), 1);
    EXPECT_EQ(playSound(&sound.buffer, 0), 1);
    EXPECT_EQ(isSoundPlaying(&sound.buffer), 1);
    // The click lasts 87 ms; the backend writes in real time.
    for (int i = 0; i < 100 && isSoundPlaying(&sound.buffer) == 1; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(isSoundPlaying(&sound.buffer), 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    killGaugeSound(&sound); // the last device handle closes the device and the file
    EXPECT_EQ(soundEnabled, 1);
    EXPECT_GT(loudestSample(outputFile()), 4000);
    std::remove(outputFile().c_str());
}

// Through the loaded module, as gaugehost runs it: the switch's click reaches the output.
class RealMixerPanel : public HostTest {};

TEST_F(RealMixerPanel, ASwitchClickReachesTheWaveFile) {
    ASSERT_TRUE(configured);
    std::remove(outputFile().c_str());
    host::Placement& sw = place("Panel_Lights_Switch");
    ASSERT_TRUE(sw.click(25, 25));
    EXPECT_EQ(sim.keyEvents, (std::vector<host::KeyEvent>{{keyPanelLightsToggle, 0}}));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    sw.kill();
    EXPECT_GT(loudestSample(outputFile()), 4000);
    std::remove(outputFile().c_str());
}

TEST(RealMixer, OpenAlStaysSilentWithoutAPlay) {
    ASSERT_TRUE(configured);
    std::remove(outputFile().c_str());
    GaugeSound sound = {};
    installGaugeSound(&sound, testing_support::module().instanceWord(), waveKnobClick);
    ASSERT_EQ(soundEnabled, 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    killGaugeSound(&sound);
    EXPECT_EQ(loudestSample(outputFile()), 0);
    std::remove(outputFile().c_str());
}

// Sound that fails in OpenAL Soft itself: the fifth call-out finds no source. Every install and
// kill cycle afterwards leaves no device handle open, so the module's OpenAL context is gone
// after the last kill. Run on a copy of the module, whose sound may fall off.
TEST(RealMixer, AFailedCallOutLoadLeavesNoDeviceOpen) {
    ASSERT_TRUE(configured);
    std::unique_ptr<host::Module> fresh = testing_support::freshModule();
    ASSERT_NE(fresh, nullptr);
    host::Sim sim;
    host::Panel panel{*fresh, sim};
    host::Placement& altimeter = panel.place("Radio_Altimeter", "s1");
    for (int cycle = 0; cycle < 5; ++cycle) {
        altimeter.install();
        if (cycle == 0) {
            // The limit holds: the call-outs took every source there is.
            ASSERT_NE(alcGetCurrentContext(), nullptr) << "no device opened";
            ALuint source = 0;
            alGetError();
            alGenSources(1, &source);
            EXPECT_NE(alGetError(), AL_NO_ERROR);
        }
        altimeter.kill();
        EXPECT_EQ(alcGetCurrentContext(), nullptr) << "a device left open, cycle " << cycle;
    }
}

// The other points where OpenAL Soft can make sound fail, through the layer: a device without a
// window fails its cooperative level, and a wave that OpenAL takes no samples of fails to load.
// After five install, click and kill cycles nothing of OpenAL is open.
TEST(RealMixer, NoFailurePointLeavesADeviceOpen) {
    ASSERT_TRUE(configured);
    HostWindow window = findHostWindow();
    std::string odd = ::testing::TempDir() + "kestovar_odd_" + std::to_string(getpid()) + ".wav";
    {
        // 24-bit samples: a format OpenAL is not given.
        std::vector<uint8_t> wave = testing_support::module().resource("WAVE", waveSwitchClick);
        ASSERT_GT(wave.size(), 36u);
        wave[34] = 24;
        std::ofstream(odd, std::ios::binary)
            .write(reinterpret_cast<const char*>(wave.data()),
                   static_cast<std::streamsize>(wave.size()));
    }
    for (bool withWindow : {false, true}) {
        soundEnabled = 1;
        for (int cycle = 0; cycle < 5; ++cycle) {
            GaugeSound sound = {.module = testing_support::module().handle()};
            createSoundDevice(withWindow || cycle > 0 ? window : nullptr, &sound.device);
            loadWaveFile(window, &sound.device, &sound.buffer, odd.c_str());
            loadWaveResource(window, &sound.device, &sound.buffer, waveSwitchClick, sound.module);
            clickGaugeSound(&sound);
            killGaugeSound(&sound);
            EXPECT_EQ(alcGetCurrentContext(), nullptr)
                << (withWindow ? "odd wave" : "no window") << ", cycle " << cycle;
        }
        EXPECT_EQ(soundEnabled, 0);
    }
    soundEnabled = 1;
    std::remove(odd.c_str());
}

#endif

// The wave walk of the platform (WINMM's memory and disk files on Windows) over truncated copies
// of a real wave: each fails cleanly, the whole one loads.
TEST(RealMixerWaveFiles, TruncatedWaveFilesFailCleanly) {
#if defined(_WIN32)
    HostWindow window = makeHostWindow();
#else
    ASSERT_TRUE(configured);
    HostWindow window = findHostWindow();
#endif
    std::vector<uint8_t> wave = testing_support::module().resource("WAVE", waveSwitchClick);
    ASSERT_EQ(wave.size(), 3872u);
    soundEnabled = 1;
    SoundDevice device = nullptr;
    ASSERT_EQ(createSoundDevice(window, &device), 1);
    std::string path = ::testing::TempDir() + "kestovar_truncated.wav";
    // Every cut in the headers, then cuts through the samples.
    std::vector<size_t> cuts;
    for (size_t n = 0; n < 60; ++n)
        cuts.push_back(n);
    for (size_t n = 60; n < wave.size(); n += 251)
        cuts.push_back(n);
    cuts.push_back(wave.size() - 1);
    for (size_t n : cuts) {
        std::ofstream(path, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(wave.data()), static_cast<std::streamsize>(n));
        soundEnabled = 1;
        SoundBuffer buffer = nullptr;
        EXPECT_EQ(loadWaveFile(window, &device, &buffer, path.c_str()), 0) << "cut to " << n;
        EXPECT_EQ(buffer, nullptr);
    }
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(wave.data()),
               static_cast<std::streamsize>(wave.size()));
    soundEnabled = 1;
    SoundBuffer buffer = nullptr;
    EXPECT_EQ(loadWaveFile(window, &device, &buffer, path.c_str()), 3828);
    releaseSoundBuffer(&buffer);
    releaseSoundDevice(&device);
    std::remove(path.c_str());
#if defined(_WIN32)
    DestroyWindow(static_cast<HWND>(window));
#endif
}

} // namespace
