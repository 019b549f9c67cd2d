// The platform layer's handles and the host's window classes, for the layers above it.
#pragma once

namespace platform {

// Opaque to everything above the platform layer.
typedef void* SoundDevice;
typedef void* SoundBuffer;
typedef void* HostWindow;

// The classes of the host's main window: the newer hosts', then the older ones'.
constexpr const char* hostClassNew = "MSCFSMAIN";
constexpr const char* hostClassOld = "FS98MAIN";

} // namespace platform
