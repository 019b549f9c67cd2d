// The panel's sound recorded as fast as the flight runs, each frame's samples rendered by the
// host and written to a wave file of its own: on Linux the module's mixer mixes into OpenAL
// Soft's loopback device (sound_recording_openal.cpp), on Windows into a DirectSound of the
// host's own (sound_recording_dsound.cpp).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace host {

// Linux: mixes count samples of the module's loopback device at SoundRecording::rate into
// samples: silence while no gauge has a sound device open. False when the module's shared device
// cannot be rendered from (not a loopback device); the samples are silence then.
bool renderLoopback(int16_t* samples, size_t count);

class SoundRecording {
  public:
    // The clicks' own rate: 16-bit mono at 22050 Hz keeps the file a few megabytes long.
    static constexpr int32_t rate = 22050;

    // Asks the module's mixer for a loopback device at our rate (on Windows, gives the module
    // the host's DirectSound); before the module is loaded.
    static void requestLoopback();

    // Renders the mix up to the time reached, in seconds from the start of the recording.
    // Silence while no gauge has a sound device open.
    void renderTo(double seconds);
    // False once the module's shared device could not be rendered from (not a loopback
    // device): the recording is silence there.
    bool rendered() const { return !failed_; }
    const std::vector<int16_t>& samples() const { return samples_; }

    // A plain PCM wave file (format tag 1, 16-bit mono), which every reader opens.
    bool write(const std::string& path, std::string& error) const;

  private:
    std::vector<int16_t> samples_;
    bool failed_ = false;
};

} // namespace host
