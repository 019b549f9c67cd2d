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
    // The samples rendered and not yet taken (every one, for a recording nobody takes from).
    const std::vector<int16_t>& samples() const { return samples_; }
    // Moves the samples rendered so far to out, for a face that streams them (the studio) and
    // keeps none itself; rendering goes on from where it was.
    void take(std::vector<int16_t>& out);

    // A plain PCM wave file (format tag 1, 16-bit mono), which every reader opens.
    bool write(const std::string& path, std::string& error) const;

  private:
    // Rendered so far: the samples taken, then those kept.
    size_t renderedCount() const { return taken_ + samples_.size(); }
    std::vector<int16_t> samples_;
    size_t taken_ = 0;
    bool failed_ = false;
};

} // namespace host
