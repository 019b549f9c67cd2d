// The sound layer over the recording mixer, linked directly so that the tests can reset
// soundEnabled and make the mixer fail. Wave resources come from the built module's table.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>

#include "platform/platform_sound.h"
#include "platform/posix/riff.h"
#include "resources/wave_manifest.h"
#include "sound/gauge_sound.h"
#include "sound/sound.h"
#include "tests/recording_mixer.h"
#include "tests/support.h"

namespace {

using recording_mixer::Call;

// A slot value the layer never makes: shows whether an operation touched the slot.
void* const untouched = reinterpret_cast<void*>(0x5a5a5a5a);

// Fixture for the layer tests. It holds the module, the host window and one empty device and
// buffer slot, and its open and load helpers record what they create so that TearDown can release
// it even after a test has stopped halfway.
class SoundLayer : public ::testing::Test {
  protected:
    void* module = testing_support::module().handle();
    HostWindow window = findHostWindow();
    SoundDevice device = nullptr;
    SoundBuffer buffer = nullptr;

    // Some tests call this again between cases, because a failing case leaves sound off. It resets
    // the flag and the recorder but neither the slots nor the lists of made objects, so a slot
    // overwritten by the next case is still released in TearDown.
    void SetUp() override {
        soundEnabled = 1;
        recording_mixer::clear();
        recording_mixer::holdPlaying(false);
    }
    // A failure leaves its objects behind on purpose; they go here so that the shared OpenAL
    // device closes for the next test.
    void TearDown() override {
        // Buffers go before the devices they were loaded on, the same order the tests use when
        // they release by hand.
        for (SoundBuffer b : madeBuffers)
            platform::releaseBuffer(b);
        for (SoundDevice d : madeDevices)
            platform::releaseDevice(d);
        recording_mixer::holdPlaying(false);
        // Checked after the releases, so a device that went into no list and was left open fails
        // the test that made it.
        ASSERT_EQ(recording_mixer::devicesOpen(), 0);
    }

    // Records any non-null slot without looking for the untouched marker as load does. That holds
    // because createSoundDevice sets the slot to null when it fails, even with sound already off.
    int32_t open(SoundDevice* slot) {
        int32_t result = createSoundDevice(window, slot);
        if (*slot != nullptr)
            madeDevices.push_back(*slot);
        return result;
    }
    // Loads onto the fixture's own device, so open(&device) has to come first. With sound off
    // loadWaveResource leaves the slot as it was, so the untouched marker must be kept out of the
    // list: it is no real buffer to release.
    int32_t load(uint16_t id, SoundBuffer* slot) {
        int32_t result = loadWaveResource(window, &device, slot, id, module);
        if (*slot != nullptr && *slot != untouched)
            madeBuffers.push_back(*slot);
        return result;
    }
    // A device and WAVE 10 in it.
    void openAndLoadClick() {
        // A failed ASSERT returns from this helper only, not from the calling test.
        ASSERT_EQ(open(&device), 1);
        // A load answers with the number of sample bytes, 3828 for this wave, and not with a plain
        // 1.
        ASSERT_EQ(load(waveSwitchClick, &buffer), 3828);
        // Drops the open and load events, so that a test's log starts with its own calls.
        recording_mixer::clear();
    }
    // What a failing call on the fixture's buffer must leave behind: sound off for the whole layer
    // and the slot set to null.
    void expectSoundOff() {
        EXPECT_EQ(soundEnabled, 0);
        EXPECT_EQ(buffer, nullptr);
    }

  private:
    // Handles are added and not taken out again, so the lists also name objects that a test has
    // released itself.
    std::vector<SoundBuffer> madeBuffers;
    std::vector<SoundDevice> madeDevices;
};

// The cases fix the order of the tests: a '2' as fourth character gives 4, then a capital C in
// front gives 2, then a '2' as third character gives 3, and anything else gives 1. So "CAB2" is 4
// despite its C, "XY22" is 4 although its third character matches too, and "C22" is 2, not 3.
TEST(HostKind, FromTheExecutablesFileName) {
    struct Case {
        const char* name;
        int32_t kind;
    } cases[] = {
        {"CAB2", 4},
        {"XY22", 4},
        {"CAB3", 2},
        {"XY20", 3},
        {"XY9", 1},
        // Positions beyond the end never match; the tests run in order.
        {"", 1},
        {"C", 2},
        {"ab2", 3},
        {"C22", 2},
        {"c2", 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(hostKindOfName(c.name), c.kind) << c.name;
}

TEST(HostKind, ThisProcessAndItsWindowClass) {
    // "kestovar_sound_tests": no '2' at the fourth or third character, no capital C first.
    EXPECT_EQ(hostKind(), 1);
    // Kind 1 goes with the old window class, so the general search and a direct search for that
    // class must find the same window.
    EXPECT_EQ(findHostWindow(), platform::findTopLevelWindow(platform::hostClassOld));
    EXPECT_NE(findHostWindow(), nullptr);
    // Only a difference is asked for here, so this holds whether or not a window of the new class
    // exists.
    EXPECT_NE(platform::findTopLevelWindow(platform::hostClassNew), findHostWindow());
    EXPECT_EQ(platform::findTopLevelWindow("NOTAHOST"), nullptr);
}

// The directory keeps its closing slash, and the extension starts at the last dot of the name, dot
// included. A dot in a folder does not count: "/a.b/c" has no extension. The drive part stays
// empty for these paths.
TEST(HostPaths, SplitAsOnWindows) {
    struct Case {
        const char* path;
        const char* directory;
        const char* name;
        const char* extension;
    } cases[] = {
        {"/opt/sim/CAB2.exe", "/opt/sim/", "CAB2", ".exe"},
        {"XY9", "", "XY9", ""},
        {"/a.b/c", "/a.b/", "c", ""},
        {"/x/archive.tar.gz", "/x/", "archive.tar", ".gz"},
        {"/x/", "/x/", "", ""},
    };
    for (const Case& c : cases) {
        char drive[platform::pathCapacity], directory[platform::pathCapacity];
        char name[platform::pathCapacity], extension[platform::pathCapacity];
        platform::splitPath(c.path, drive, directory, name, extension);
        EXPECT_STREQ(drive, "") << c.path;
        EXPECT_STREQ(directory, c.directory) << c.path;
        EXPECT_STREQ(name, c.name) << c.path;
        EXPECT_STREQ(extension, c.extension) << c.path;
    }
    // The directory is 402 characters here and the name 400, both longer than a part can hold.
    // Each must be cut to pathCapacity - 1 characters, which leaves room for the terminator.
    std::string longPath = "/" + std::string(400, 'd') + "/" + std::string(400, 'n') + ".e";
    char drive[platform::pathCapacity], directory[platform::pathCapacity];
    char name[platform::pathCapacity], extension[platform::pathCapacity];
    platform::splitPath(longPath.c_str(), drive, directory, name, extension);
    EXPECT_EQ(strlen(directory), platform::pathCapacity - 1);
    EXPECT_EQ(strlen(name), platform::pathCapacity - 1);
}

TEST_F(SoundLayer, HostFolderPathIsTheExecutablesFolderAndTheName) {
    char exe[platform::pathCapacity];
    ASSERT_TRUE(platform::hostExecutablePath(exe));
    // One past the last slash, so the folder keeps the slash and the name can be appended
    // directly.
    std::string folder(exe, strrchr(exe, '/') + 1);
    char path[platform::pathCapacity];
    ASSERT_EQ(hostFolderPath("panel.cfg", path, sizeof path), 1);
    EXPECT_EQ(path, folder + "panel.cfg");

    // Four bytes cannot hold the path. The old text "abc" shows that the failure empties the
    // buffer and does not leave stale or cut-off text in it.
    char small[4] = "abc";
    EXPECT_EQ(hostFolderPath("panel.cfg", small, sizeof small), 0);
    EXPECT_STREQ(small, "");
    EXPECT_EQ(soundEnabled, 0);
    // The buffer is large enough this time. The call fails only because the failure before it has
    // turned sound off.
    EXPECT_EQ(hostFolderPath("panel.cfg", path, sizeof path), 0);
}

// Two handles are distinct but stand for one device in the mixer: the first create opens it and
// the last release closes it. The log therefore has a single open and a single close for two
// creates and two releases.
TEST_F(SoundLayer, DeviceHandlesShareOneMixerDevice) {
    SoundDevice first = nullptr, second = nullptr;
    ASSERT_EQ(open(&first), 1);
    ASSERT_EQ(open(&second), 1);
    EXPECT_NE(first, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(recording_mixer::devicesOpened(), 1);
    releaseSoundDevice(&first);
    EXPECT_EQ(first, nullptr);
    EXPECT_EQ(recording_mixer::devicesOpen(), 1);
    releaseSoundDevice(&second);
    EXPECT_EQ(recording_mixer::log(), (std::vector<std::string>{"open", "close"}));
}

TEST_F(SoundLayer, DeviceFailuresTurnSoundOff) {
    for (Call call : {Call::openDevice, Call::createContext}) {
        // The failure of the previous round turned sound off, and with sound off the call would
        // not reach the injected one.
        soundEnabled = 1;
        device = untouched;
        recording_mixer::failNext(call);
        EXPECT_EQ(open(&device), 0);
        EXPECT_EQ(device, nullptr);
        EXPECT_EQ(soundEnabled, 0);
    }
    // Without a window the cooperative level fails, and the device opened for it is closed.
    soundEnabled = 1;
    // Empties the log so that it shows only the attempt without a window.
    recording_mixer::clear();
    // Called directly because the open helper passes the fixture's window. The log below shows the
    // order: the mixer device is opened first and closed again when the missing window is noticed.
    EXPECT_EQ(createSoundDevice(nullptr, &device), 0);
    EXPECT_EQ(device, nullptr);
    EXPECT_EQ(soundEnabled, 0);
    EXPECT_EQ(recording_mixer::log(), (std::vector<std::string>{"open", "close"}));
}

// A host that asks for a loopback device is never played to aloud: a request naming no usable
// rate, or one this OpenAL cannot serve (the recording mixer has no extensions), opens nothing.
TEST_F(SoundLayer, ALoopbackRequestNeverFallsBackToTheSpeakers) {
    // Only the last request is a well-formed usable rate, and it fails for want of the extension.
    // The others are a word, a number with text after it, a rate that is too low and a negative
    // one.
    for (const char* request : {"fast", "22050Hz", "100", "-22050", "22050"}) {
        setenv("KESTOVAR_SOUND_LOOPBACK", request, 1);
        soundEnabled = 1;
        device = untouched;
        EXPECT_EQ(open(&device), 0) << request;
        EXPECT_EQ(device, nullptr) << request;
        // A null slot alone would not prove silence, since a device could have been opened and
        // closed again. The count rules that out.
        EXPECT_EQ(recording_mixer::devicesOpened(), 0) << request;
    }
    // The loop uses EXPECT and not ASSERT, so a failing request cannot return early and leave the
    // variable set for later tests.
    unsetenv("KESTOVAR_SOUND_LOOPBACK");
}

// Once sound is off nothing new is opened: a device made then would only be lost.
TEST_F(SoundLayer, AfterSoundFellOffNothingOpensOrLoads) {
    // With sound off the two calls treat their slots differently: creating a device writes null
    // into the slot, while loading a wave leaves the slot alone.
    soundEnabled = 0;
    device = untouched;
    EXPECT_EQ(open(&device), 0);
    EXPECT_EQ(device, nullptr);
    buffer = untouched;
    EXPECT_EQ(load(waveSwitchClick, &buffer), 0);
    EXPECT_EQ(buffer, untouched);
    EXPECT_TRUE(recording_mixer::events().empty());
}

// The expected size and rate come from walking the same resource bytes directly, so each manifest
// entry is compared with its own header and not with fixed numbers.
TEST_F(SoundLayer, EveryWaveLoadsItsSampleBytesAtPositionZero) {
    ASSERT_EQ(open(&device), 1);
    for (const WaveEntry& w : waveManifest) {
        SCOPED_TRACE(w.id);
        uint16_t wave = w.id;
        std::vector<uint8_t> riff = testing_support::module().resource("WAVE", wave);
        platform::WaveFormat format{};
        const uint8_t* samples = nullptr;
        uint32_t sampleBytes = 0;
        ASSERT_TRUE(platform::walkWave(riff.data(), static_cast<uint32_t>(riff.size()), &format,
                                       &samples, &sampleBytes));
        SoundBuffer b = nullptr;
        EXPECT_EQ(load(wave, &b), static_cast<int32_t>(sampleBytes));
        ASSERT_NE(b, nullptr);
        // Starts at 99 so that a position of 0 must have been written by the call.
        uint32_t position = 99, frequency = 0;
        EXPECT_EQ(getSoundPosition(&b, &position), 1);
        EXPECT_EQ(position, 0u);
        EXPECT_EQ(getSoundFrequency(&b, &frequency), 1);
        EXPECT_EQ(frequency, format.samplesPerSecond);
        // Exactly one load for the id, so an id listed twice in the manifest would fail here.
        EXPECT_EQ(recording_mixer::loads(wave), 1);
    }
    EXPECT_EQ(soundEnabled, 1);
}

// A failed load with sound on clears the slot, unlike a load with sound already off, which does
// not touch it. The slot starts as untouched in each case to show this.
TEST_F(SoundLayer, LoadFailuresTurnSoundOffAndLeaveNoBuffer) {
    ASSERT_EQ(open(&device), 1);
    struct Case {
        const char* what;
        // When inject is false the fail value is not used. The first case needs no injected
        // failure, because the module has no WAVE 11.
        uint16_t id;
        Call fail;
        bool inject;
    } cases[] = {
        {"no such wave", 11, Call::play, false},
        {"buffer not created", waveSwitchClick, Call::genBuffers, true},
        {"source not created", waveSwitchClick, Call::genSources, true},
        {"samples not taken", waveSwitchClick, Call::bufferData, true},
    };
    for (const Case& c : cases) {
        soundEnabled = 1;
        buffer = untouched;
        if (c.inject)
            recording_mixer::failNext(c.fail);
        EXPECT_EQ(load(c.id, &buffer), 0) << c.what;
        EXPECT_EQ(buffer, nullptr) << c.what;
        EXPECT_EQ(soundEnabled, 0) << c.what;
        // When the source or the samples fail, the mixer buffer may already exist, so the load has
        // to give it back itself.
        EXPECT_EQ(recording_mixer::buffersAlive(), 0) << c.what;
    }
    // A module without the table, and a device slot left empty.
    soundEnabled = 1;
    // Called directly, since the load helper passes the fixture's module and device.
    EXPECT_EQ(loadWaveResource(window, &device, &buffer, waveSwitchClick, nullptr), 0);
    EXPECT_EQ(soundEnabled, 0);
    soundEnabled = 1;
    SoundDevice none = nullptr;
    EXPECT_EQ(loadWaveResource(window, &none, &buffer, waveSwitchClick, module), 0);
    EXPECT_EQ(soundEnabled, 0);
}

TEST_F(SoundLayer, PlayStartsOnceFromTheCurrentPosition) {
    openAndLoadClick();
    // While playing is held, a started sound counts as playing until it is stopped or
    // finishPlaying is called, so the checks do not depend on timing.
    recording_mixer::holdPlaying(true);
    EXPECT_EQ(isSoundPlaying(&buffer), 0);
    EXPECT_EQ(playSound(&buffer, 0), 1);
    EXPECT_EQ(isSoundPlaying(&buffer), 1);
    recording_mixer::Source source;
    ASSERT_TRUE(recording_mixer::sourceOf(waveSwitchClick, &source));
    EXPECT_FALSE(source.looping);
    recording_mixer::finishPlaying();
    EXPECT_EQ(isSoundPlaying(&buffer), 0);

    // The same buffer can be started again after it has finished, and the flag of this call, not
    // that of the first, decides whether it loops.
    EXPECT_EQ(playSound(&buffer, platform::playLooping), 1);
    ASSERT_TRUE(recording_mixer::sourceOf(waveSwitchClick, &source));
    EXPECT_TRUE(source.looping);
    EXPECT_EQ(stopSound(&buffer), 1);
    EXPECT_EQ(isSoundPlaying(&buffer), 0);
    EXPECT_EQ(recording_mixer::plays(waveSwitchClick), 2);
    EXPECT_EQ(soundEnabled, 1);
}

// An empty slot is not a failure: the calls answer 0, but sound stays on and the mixer is not
// reached. The volume of -500 is a valid one, so the 0 comes from the slot alone.
TEST_F(SoundLayer, PlayOnANullSlotDoesNothing) {
    EXPECT_EQ(playSound(&buffer, 0), 0);
    EXPECT_EQ(isSoundPlaying(&buffer), 0);
    EXPECT_EQ(setSoundVolume(&buffer, -500), 0);
    EXPECT_EQ(soundEnabled, 1);
    EXPECT_TRUE(recording_mixer::events().empty());
}

// A mixer failure during a call on a buffer releases that buffer, sets the slot to null and turns
// sound off. Each case runs its call once with the failure and once afterwards.
TEST_F(SoundLayer, CallsOnABufferFailCleanly) {
    struct Case {
        const char* what;
        Call fail;
        // Lambdas without captures convert to this plain function type, so calls with extra
        // arguments fit the same table as isSoundPlaying.
        int32_t (*call)(SoundBuffer*);
    } cases[] = {
        {"play", Call::play, [](SoundBuffer* b) { return playSound(b, 0); }},
        {"status", Call::getSource, isSoundPlaying},
        {"volume", Call::gain, [](SoundBuffer* b) { return setSoundVolume(b, -500); }},
        {"position", Call::getSource,
         [](SoundBuffer* b) {
             uint32_t p;
             return getSoundPosition(b, &p);
         }},
    };
    for (const Case& c : cases) {
        // Turns sound on again after the previous case. Without it openAndLoadClick would fail
        // from the second case on.
        SetUp();
        openAndLoadClick();
        recording_mixer::failNext(c.fail);
        EXPECT_EQ(c.call(&buffer), 0) << c.what;
        expectSoundOff();
        EXPECT_EQ(recording_mixer::buffersAlive(), 0) << c.what << ": the failed buffer is kept";
        // Everything on a buffer answers 0 from now on.
        buffer = untouched;
        // The marker points at no real buffer, so this also shows that with sound off the call
        // returns before it uses what the slot holds.
        EXPECT_EQ(c.call(&buffer), 0) << c.what;
        EXPECT_EQ(buffer, untouched);
        buffer = nullptr;
        // A start that the mixer refused is not counted as a play.
        EXPECT_EQ(recording_mixer::plays(waveSwitchClick), 0) << c.what;
    }
}

// The gain is 10 to the power of volume / 2000: -500 gives 10^-0.25, about 0.56234, and -2000
// gives 10^-1, which is 0.1.
TEST_F(SoundLayer, VolumeIsAttenuationInHundredthsOfADecibel) {
    openAndLoadClick();
    struct Case {
        int32_t volume;
        float gain;
    } cases[] = {{0, 1.0f}, {-500, 0.56234f}, {-2000, 0.1f}, {-10000, 0.00001f}};
    for (const Case& c : cases) {
        // Starts at a value outside the accepted range, so the getter must have overwritten it.
        int32_t back = 1;
        EXPECT_EQ(setSoundVolume(&buffer, c.volume), 1);
        EXPECT_EQ(getSoundVolume(&buffer, &back), 1);
        EXPECT_EQ(back, c.volume);
        recording_mixer::Source source;
        ASSERT_TRUE(recording_mixer::sourceOf(waveSwitchClick, &source));
        // The tolerance scales with the expected gain. A fixed one of 1e-4 would accept a gain of
        // 0 for the last case, where 0.00001 is expected.
        EXPECT_NEAR(source.gain, c.gain, c.gain * 1e-4f) << c.volume;
    }
    // Outside the platform's range, as on Windows.
    EXPECT_EQ(setSoundVolume(&buffer, 1), 0);
    expectSoundOff();
}

TEST_F(SoundLayer, PositionPanAndFrequency) {
    openAndLoadClick();
    uint32_t position = 0, frequency = 0;
    // Not 0, so that the pan of 0 read back must have come from the call.
    int32_t pan = 1;
    EXPECT_EQ(setSoundPosition(&buffer, 1000), 1);
    EXPECT_EQ(getSoundPosition(&buffer, &position), 1);
    EXPECT_EQ(position, 1000u);
    EXPECT_EQ(getSoundPan(&buffer, &pan), 1);
    EXPECT_EQ(pan, 0);
    EXPECT_EQ(setSoundPan(&buffer, -2500), 1);
    EXPECT_EQ(getSoundPan(&buffer, &pan), 1);
    EXPECT_EQ(pan, -2500);
    EXPECT_EQ(setSoundFrequency(&buffer, 44100), 1);
    EXPECT_EQ(getSoundFrequency(&buffer, &frequency), 1);
    EXPECT_EQ(frequency, 44100u);
    recording_mixer::Source source;
    ASSERT_TRUE(recording_mixer::sourceOf(waveSwitchClick, &source));
    // The frequency reaches the mixer as a ratio to the wave's own rate: 44100 / 22050 is 2.
    EXPECT_FLOAT_EQ(source.pitch, 2.0f);
    EXPECT_EQ(setSoundFrequency(&buffer, 0), 1); // back to the wave's own rate
    EXPECT_EQ(getSoundFrequency(&buffer, &frequency), 1);
    EXPECT_EQ(frequency, 22050u);
    EXPECT_EQ(soundEnabled, 1);
    // A position past the samples fails.
    EXPECT_EQ(setSoundPosition(&buffer, 3828), 0);
    expectSoundOff();
}

// No mixer failure is injected here: the value alone must make the call fail, with the same result
// as a mixer failure. The volume of -10001 is one step below the -10000 that the volume test
// accepts.
TEST_F(SoundLayer, ValuesOutsideTheirRangesFail) {
    struct Case {
        const char* what;
        int32_t (*call)(SoundBuffer*);
    } cases[] = {
        {"pan", [](SoundBuffer* b) { return setSoundPan(b, 10001); }},
        {"frequency", [](SoundBuffer* b) { return setSoundFrequency(b, 99); }},
        {"volume", [](SoundBuffer* b) { return setSoundVolume(b, -10001); }},
    };
    for (const Case& c : cases) {
        SetUp();
        openAndLoadClick();
        EXPECT_EQ(c.call(&buffer), 0) << c.what;
        expectSoundOff();
    }
}

TEST_F(SoundLayer, LoadsAWaveFile) {
    std::vector<uint8_t> bytes = testing_support::module().resource("WAVE", waveKnobClick);
    ASSERT_FALSE(bytes.empty());
    std::string path = ::testing::TempDir() + "knob.wav";
    // The stream is a temporary, so the file is written out and closed at the end of this
    // statement, before loadWaveFile reads it.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    ASSERT_EQ(open(&device), 1);
    // This does not go through the load helper, so TearDown does not know the buffer and the test
    // releases it itself.
    int32_t loaded = loadWaveFile(window, &device, &buffer, path.c_str());
    EXPECT_EQ(loaded, 6014);
    if (buffer != nullptr)
        releaseSoundBuffer(&buffer);
    std::remove(path.c_str());
    // The same path once more, now that the file is gone: a missing file turns sound off like
    // other load failures.
    EXPECT_EQ(loadWaveFile(window, &device, &buffer, path.c_str()), 0);
    expectSoundOff();
}

// What a slot holds goes back to the mixer whether sound is on or off.
TEST_F(SoundLayer, ReleaseGoesOnceWhetherSoundIsOnOrOff) {
    for (int32_t enabled : {1, 0}) {
        SetUp();
        openAndLoadClick();
        // Switched only after the load, because with sound off there would be nothing to release.
        soundEnabled = enabled;
        releaseSoundBuffer(&buffer);
        releaseSoundDevice(&device);
        EXPECT_EQ(buffer, nullptr);
        EXPECT_EQ(device, nullptr);
        // The first release set both slots to null, so the second round must do nothing. The log
        // would show a second "release 10" otherwise.
        releaseSoundBuffer(&buffer);
        releaseSoundDevice(&device);
        EXPECT_EQ(recording_mixer::log(), (std::vector<std::string>{"release 10", "close"}))
            << "sound " << (enabled != 0 ? "on" : "off");
    }
}

// Whatever fails first, nothing stays open after the last kill, and nothing is opened once sound
// is off: five install, play and kill cycles of three sounds on a device, the first failing.
TEST_F(SoundLayer, NoFailureLeavesAnObjectOpenAfterTheLastKill) {
    struct Case {
        const char* what;
        std::optional<Call> fail;
        // The count places the failure within the first cycle. For example, genSources with 2 lets
        // two loads through and fails the third, and play with 1 starts the first sound and fails
        // the second.
        int after; // calls of it that go through first
        bool withWindow;
    } cases[] = {
        {"device", Call::openDevice, 0, true},         {"context", Call::createContext, 0, true},
        {"cooperative level", std::nullopt, 0, false}, {"lock", Call::bufferData, 1, true},
        {"third load", Call::genSources, 2, true},     {"play", Call::play, 1, true},
        {"status", Call::getSource, 0, true},
    };
    const uint16_t waves[] = {waveSwitchClick, waveKnobClick, waveCallOut2500};
    for (const Case& c : cases) {
        SetUp();
        for (int cycle = 0; cycle < 5; ++cycle) {
            // The failure is armed in the first cycle only. Later cycles stay silent because sound
            // is off, not because the mixer fails again.
            if (cycle == 0 && c.fail)
                recording_mixer::failNext(*c.fail, c.after);
            SoundDevice d = nullptr;
            SoundBuffer b[std::size(waves)] = {};
            // Results are ignored from here on, as the point is that a caller who checks nothing
            // still leaves nothing open. The helpers are not used, so TearDown would not hide a
            // leaked device but report it.
            createSoundDevice(cycle == 0 && !c.withWindow ? nullptr : window, &d);
            for (size_t i = 0; i < std::size(waves); ++i)
                loadWaveResource(window, &d, &b[i], waves[i], module);
            for (SoundBuffer& one : b) {
                playSound(&one, 0);
                isSoundPlaying(&one);
            }
            for (SoundBuffer& one : b)
                releaseSoundBuffer(&one);
            releaseSoundDevice(&d);
            EXPECT_EQ(recording_mixer::devicesOpen(), 0) << c.what << ", cycle " << cycle;
            EXPECT_EQ(recording_mixer::buffersAlive(), 0) << c.what << ", cycle " << cycle;
            // The first cycle may open things before its failure. Clearing here makes the final
            // check cover just the four cycles after it.
            if (cycle == 0)
                recording_mixer::clear();
        }
        EXPECT_EQ(soundEnabled, 0) << c.what;
        EXPECT_TRUE(recording_mixer::events().empty()) << c.what << ": opened after the failure";
    }
}

// Install, click and kill of one gauge, as a switch does them.
TEST_F(SoundLayer, GaugeSoundLifeCycle) {
    GaugeSound sound = {};
    // The word that the install call takes in place of a module handle. The checks below show that
    // the module and the window are both filled in from this call.
    uint32_t extra = testing_support::module().instanceWord();
    installGaugeSound(&sound, extra, waveSwitchClick);
    EXPECT_EQ(sound.module, module);
    EXPECT_EQ(sound.window, window);
    EXPECT_NE(sound.device, nullptr);
    EXPECT_NE(sound.buffer, nullptr);
    clickGaugeSound(&sound);
    clickGaugeSound(&sound);
    killGaugeSound(&sound);
    EXPECT_EQ(sound.device, nullptr);
    EXPECT_EQ(sound.buffer, nullptr);
    EXPECT_EQ(sound.module, module); // module and window keep their last values
    // The slots are null after the first kill, so this one adds nothing to the log.
    killGaugeSound(&sound);
    EXPECT_EQ(recording_mixer::log(), (std::vector<std::string>{"open", "load 10", "play 10",
                                                                "play 10", "release 10", "close"}));
    // A second install opens and loads again.
    recording_mixer::clear();
    // The same struct is used again without being zeroed, which works because kill left its device
    // and buffer slots null.
    installGaugeSound(&sound, extra, waveKnobClick);
    killGaugeSound(&sound);
    EXPECT_EQ(recording_mixer::log(),
              (std::vector<std::string>{"open", "load 2190", "release 2190", "close"}));
}

TEST_F(SoundLayer, AGaugeWithoutSoundGoesOnSilently) {
    GaugeSound sound = {};
    recording_mixer::failNext(Call::openDevice);
    installGaugeSound(&sound, testing_support::module().instanceWord(), waveSwitchClick);
    EXPECT_EQ(soundEnabled, 0);
    // The install left an empty buffer slot and sound off, so click and kill need no check by the
    // caller.
    clickGaugeSound(&sound);
    killGaugeSound(&sound);
    EXPECT_EQ(sound.device, nullptr);
    EXPECT_EQ(sound.buffer, nullptr);
    EXPECT_TRUE(recording_mixer::events().empty());
}

} // namespace
