// DirectSound prints nothing of its own; what is left is whether it opens.
#include <windows.h>

#include <dsound.h>

#include "host/commands/quiet_sound.h"

namespace host::cli {

void quietSoundLibraries() {}

void silenceGauges() {}

bool soundDeviceMissing() {
    HMODULE dsound = LoadLibraryA("dsound.dll");
    if (dsound == nullptr)
        return false;
    // The entry the module imports: ordinal 1.
    auto create = reinterpret_cast<HRESULT(WINAPI*)(const GUID*, IDirectSound**, IUnknown*)>(
        reinterpret_cast<void*>(GetProcAddress(dsound, MAKEINTRESOURCEA(1))));
    IDirectSound* device = nullptr;
    // As the module asks for it: normal cooperation, on the simulator's window, which gaugehost
    // does not have.
    bool opens = create != nullptr && SUCCEEDED(create(nullptr, &device, nullptr)) &&
                 device != nullptr && SUCCEEDED(device->SetCooperativeLevel(nullptr, DSSCL_NORMAL));
    if (device != nullptr)
        device->Release();
    FreeLibrary(dsound);
    return !opens;
}

} // namespace host::cli
