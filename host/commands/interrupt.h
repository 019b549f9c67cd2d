// Ctrl-C and SIGTERM during a command that writes as it goes (run): the command finishes the
// frame it is in, writes what it has, and exits with 130, as a shell reports an interrupt.
// A second one ends the program at once; what is on disk is whole either way.
#pragma once

namespace host::cli {

constexpr int exitInterrupted = 130;

// From now on SIGINT and SIGTERM only ask the command to stop.
void catchInterrupts();
// Whether one has come.
bool interrupted();

} // namespace host::cli
