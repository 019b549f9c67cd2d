#include "host/commands/interrupt.h"

#include <csignal>

namespace host::cli {

namespace {

volatile std::sig_atomic_t caught = 0;

void onInterrupt(int signal) {
    caught = 1;
    // The next one takes the system's way.
    std::signal(signal, SIG_DFL);
}

} // namespace

void catchInterrupts() {
    std::signal(SIGINT, onInterrupt);
    std::signal(SIGTERM, onInterrupt);
}

bool interrupted() {
    return caught != 0;
}

} // namespace host::cli
