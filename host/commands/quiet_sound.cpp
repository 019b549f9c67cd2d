#include "host/commands/quiet_sound.h"

#include <dlfcn.h>

#include <cstdlib>

#include "host/render/sound_recording.h"

namespace host::cli {

namespace {

// ALSA's error hook, declared as libasound declares it.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int err,
                                  const char* format, ...);
using SetAlsaErrorHandler = int (*)(AlsaErrorHandler handler);

void ignoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

} // namespace

void quietSoundLibraries() {
    // OpenAL Soft reads its log level when it first opens a device.
    setenv("ALSOFT_LOGLEVEL", "0", 0);
    // OpenAL Soft loads libasound itself; the handler set here is the one that library sees.
    // The library stays loaded for the handler's sake.
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
    if (alsa == nullptr)
        return;
    auto set = reinterpret_cast<SetAlsaErrorHandler>(dlsym(alsa, "snd_lib_error_set_handler"));
    if (set != nullptr)
        set(ignoreAlsaError);
}

void silenceGauges() {
    // Names no sample rate: the module's Linux mixer then opens no device.
    setenv("KESTOVAR_SOUND_LOOPBACK", "none", 1);
}

bool soundForTheStudio() {
    SoundRecording::requestLoopback();
    return true;
}

bool soundDeviceMissing() {
    return false;
}

} // namespace host::cli
