// What the studio's server asks of the system, in each platform's own form
// (server_posix.cpp, server_win32.cpp).
#pragma once

#include <atomic>
#include <string>

namespace host::studio {

// From now on an interrupt (Ctrl-C, SIGTERM; on Windows also Ctrl-Break and closing the console)
// only sets STOP. A broken connection is an error of its own call, never a signal.
void stopOnInterrupt(std::atomic<bool>& stop);
// Opens URL in the desktop's browser; false with why when none could be started.
bool openBrowser(const std::string& url, std::string& error);

} // namespace host::studio
