// The recording on Linux: the module's mixer mixes into OpenAL Soft's loopback device, rendered
// here frame by frame.
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "host/render/sound_recording.h"

namespace host {

void SoundRecording::requestLoopback() {
    // Read by the module's Linux mixer when it opens its shared device.
    setenv("KESTOVAR_SOUND_LOOPBACK", std::to_string(rate).c_str(), 1);
}

bool renderLoopback(int16_t* samples, size_t count) {
    std::fill(samples, samples + count, int16_t{0});
    // The module makes its shared context current; none while no gauge has a device open.
    ALCcontext* context = alcGetCurrentContext();
    ALCdevice* device = context != nullptr ? alcGetContextsDevice(context) : nullptr;
    if (device == nullptr || count == 0)
        return true;
    auto render =
        reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(device, "alcRenderSamplesSOFT"));
    if (render == nullptr)
        return false;
    alcGetError(device);
    render(device, samples, static_cast<ALCsizei>(count));
    return alcGetError(device) == ALC_NO_ERROR;
}

void SoundRecording::renderTo(double seconds) {
    size_t target = static_cast<size_t>(std::llround(std::max(0.0, seconds) * rate));
    if (target <= renderedCount())
        return;
    size_t from = samples_.size();
    samples_.resize(from + (target - renderedCount()), 0);
    if (!renderLoopback(samples_.data() + from, samples_.size() - from))
        failed_ = true;
}

} // namespace host
