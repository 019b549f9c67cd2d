// The host's own sound libraries kept quiet: on a machine without a sound card OpenAL Soft and
// ALSA print several error lines for every gauge that opens a device (quiet_sound.cpp); Windows
// has nothing to quiet (quiet_sound_win32.cpp).
#pragma once

namespace host::cli {

// Turns OpenAL Soft's logging (unless ALSOFT_LOGLEVEL asks for it) and ALSA's error messages
// off for this process; before any sound device is opened.
void quietSoundLibraries();
// True when the default sound device, the one the gauges open, can be opened.
bool soundDeviceOpens();

} // namespace host::cli
