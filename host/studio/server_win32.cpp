#include <windows.h>

#include <objbase.h>
#include <shellapi.h>

#include "host/core/win32_library.h"
#include "host/studio/server_system.h"

namespace host::studio {

namespace {

std::atomic<bool>* stopping = nullptr;

// Called on a thread of the system's; the frame loop sees the flag within a frame.
BOOL WINAPI onConsoleEvent(DWORD) {
    *stopping = true;
    return TRUE;
}

} // namespace

void stopOnInterrupt(std::atomic<bool>& stop) {
    stopping = &stop;
    SetConsoleCtrlHandler(onConsoleEvent, TRUE);
}

bool openBrowser(const std::string& url, std::string& error) {
    // The shell may hand the address to a handler of its own, which needs COM on this thread.
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    std::wstring wide(url.begin(), url.end()); // the address is ASCII: http://ADDR:PORT/
    auto done = reinterpret_cast<INT_PTR>(
        ShellExecuteW(nullptr, L"open", wide.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
    if (done > 32)
        return true;
    error = "cannot open the browser: " + win32::errorText(GetLastError());
    return false;
}

} // namespace host::studio
