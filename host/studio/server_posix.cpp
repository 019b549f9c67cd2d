/*
 * Ends the studio through a flag set by signal handlers, and starts the browser as a separate
 * process.
 */
#include <signal.h>
#include <spawn.h>

#include "host/studio/server_system.h"

extern char** environ;

namespace host::studio {

namespace {

std::atomic<bool>* stopping = nullptr;

void onSignal(int) {
    *stopping = true;
}

} // namespace

void stopOnInterrupt(std::atomic<bool>& stop) {
    // Set before the handlers are installed, since onSignal writes through this pointer and a
    // signal may come at once.
    stopping = &stop;
    signal(SIGINT, onSignal);
    signal(SIGTERM, onSignal);
    signal(SIGPIPE, SIG_IGN);
}

bool openBrowser(const std::string& url, std::string& error) {
    pid_t pid;
    std::string program = "xdg-open";
    char* argv[] = {program.data(), const_cast<char*>(url.c_str()), nullptr};
    // Zero means that the process was started, not that a page was opened.
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) == 0)
        return true;
    error = "cannot start xdg-open";
    return false;
}

} // namespace host::studio
