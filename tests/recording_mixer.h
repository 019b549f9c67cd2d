// The recording mixer: a stand-in for OpenAL Soft that records what the module's sound layer
// does with the mixer, so that a test can see which waves were loaded, played and released.
//
// How it works: the test executables define OpenAL's al*/alc* functions themselves (in
// recording_mixer.cpp) and export them, so the Kestovar.so that the tests load binds to these
// instead of the real library. Nothing is heard and no audio device is opened. On Windows the
// module uses DirectSound and nothing is recorded: active() is false there, and a test that
// relies on the recorder skips, e.g.
//
//     if (!recording_mixer::active()) GTEST_SKIP() << "no recording mixer on this platform";
//
// Typical use, in a HostTest:
//
//     recording_mixer::clear();
//     auto& sw = place("Panel_Lights_Switch");                  // opens a device, loads WAVE 10
//     EXPECT_EQ(recording_mixer::loads(waveSwitchClick), 1);
//     sw.click(10, 10);
//     EXPECT_EQ(recording_mixer::plays(waveSwitchClick), 1);    // the click played once
//
// What is counted: a buffer's wave is the module's wave resource whose samples it holds, compared
// byte for byte when the buffer is filled. loads/plays/releases count OpenAL buffers filled,
// sources started, buffers deleted since the last clear(). The module's sound devices share one
// OpenAL device: devicesOpened() counts OpenAL devices opened, which happens when the first gauge
// with sound installs while no other is installed, and the device is closed with the last one.
//
// By default a played sound ends at once (isSoundPlaying answers 0 afterwards). With
// holdPlaying(true) a played sound plays until finishPlaying().
//
// The module's soundEnabled falls to 0 for good at the first failure, so failures are injected
// (failNext) only in the sound layer's own unit tests, which link the layer directly.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace recording_mixer {

// The module's wave whose samples these are, or 0 for none.
uint16_t waveOfSamples(const uint8_t* samples, size_t size);

// Whether the module's mixer calls reach the recorder in this build.
bool active();

// What happened, in order.
enum class Kind { openDevice, closeDevice, load, play, stop, release };
struct Event {
    Kind kind;
    uint32_t buffer; // OpenAL buffer name; 0 for the device events
    uint16_t wave;   // the module's wave in the buffer; 0 for the device events and other samples
    bool operator==(const Event&) const = default;
};
std::vector<Event> events();
// The events as text, e.g. {"open", "load 10", "play 10"}, for readable expectations; a buffer
// that holds none of the module's waves shows as "load other".
std::vector<std::string> log();

// Forgets the events; live devices and buffers stay as they are.
void clear();

int devicesOpened();
int devicesClosed();
int devicesOpen(); // right now
int loads(uint16_t waveId);
int plays(uint16_t waveId);
int releases(uint16_t waveId);
int buffersAlive(); // right now, of any wave

// The state OpenAL holds for the last buffer loaded with that wave (false if none is alive).
struct Source {
    bool playing;
    bool looping;
    float gain;
    float pitch;
    int32_t byteOffset;
};
bool sourceOf(uint16_t waveId, Source* source);

void holdPlaying(bool hold);
void finishPlaying();

// The next call of the function fails (a null device or context, or an OpenAL error), or the
// one after `after` more calls have gone through.
enum class Call {
    openDevice,
    createContext,
    genBuffers,
    genSources,
    bufferData,
    play,
    getSource,
    gain
};
void failNext(Call call, int after = 0);

} // namespace recording_mixer
