// On Windows the gauges are given no DirectSound, as on Linux no OpenAL device: every command
// but run --sound, which gives them the host's recording one, and the studio, which gives them
// the system's.
#include "host/commands/quiet_sound.h"

#include "host/render/directsound_entry.h"

namespace host::cli {

void quietSoundLibraries() {}

void silenceGauges() {
    giveNoDirectSound();
}

bool soundForTheStudio() {
    giveSystemDirectSound();
    return false;
}

bool soundDeviceMissing() {
    return false;
}

} // namespace host::cli
