// The host's own sound libraries kept quiet and idle. On a machine without a sound card OpenAL
// Soft and ALSA print several error lines for every gauge that opens a device; on one whose
// default output is a null device, which takes samples as fast as they come, OpenAL Soft's
// mixer thread spins a whole core for as long as a device is open (quiet_sound.cpp). Under
// wine DirectSound prints ALSA's errors alike (quiet_sound_win32.cpp).
#pragma once

namespace host::cli {

// Turns OpenAL Soft's logging (unless ALSOFT_LOGLEVEL asks for it) and ALSA's error messages
// off for this process; before any sound device is opened.
void quietSoundLibraries();
// On Linux asks the gauges' mixer for no sound device at all: they go on silently, as on a
// machine without sound. Every command but run --sound, fly and the studio, which ask for OpenAL
// Soft's loopback device instead (SoundRecording::requestLoopback) and render from it themselves.
// On Windows the module is given no DirectSound (quiet_sound_win32.cpp). Before the module is
// loaded.
void silenceGauges();
// The studio's sound: on Linux OpenAL Soft's loopback device, which mixes only when the session
// renders it, for the page to play (true: the session renders it); on Windows the system's
// DirectSound again, the speakers, as the simulator gives it (where it opens no device the
// gauges go on silently). Before the module is loaded.
bool soundForTheStudio();
// True when the gauges play aloud but their sound device cannot be opened: never, as they are
// given none on either platform.
bool soundDeviceMissing();

} // namespace host::cli
