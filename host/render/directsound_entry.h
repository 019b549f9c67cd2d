// Windows: which DirectSound the module gets. Its sound layer creates its devices through
// DSOUND.dll's ordinal 1; pointed elsewhere before the module is loaded, that entry gives the
// module the host's recording DirectSound (SoundRecording), none at all, or the system's again.
#pragma once

#include <windows.h>

#include <dsound.h>

namespace host {

using DirectSoundCreate = HRESULT(WINAPI*)(const GUID*, IDirectSound**, IUnknown*);

// False if DSOUND.dll or its entry could not be reached: the module then gets the system's.
bool pointDirectSoundCreateAt(DirectSoundCreate entry);
// The module's devices fail to open: its gauges go on silently, as on a machine without sound.
void giveNoDirectSound();
// The module gets the system's own again: its sound goes to the speakers.
void giveSystemDirectSound();

} // namespace host
