// The host's panel service table, which the module calls back through free functions: each
// acts on the simulator of the placement that is calling into the module.
#pragma once

#include "host/core/host.h"
#include "model/records.h"

namespace host::services {

// The table whose address goes into the module's ImportTable.
HostServices* table();

// The simulator the services act on while the host calls into the module.
extern Sim* activeSim;
struct ActiveSim {
    explicit ActiveSim(Sim& sim) : previous(activeSim) { activeSim = &sim; }
    ~ActiveSim() { activeSim = previous; }
    ActiveSim(const ActiveSim&) = delete;
    ActiveSim& operator=(const ActiveSim&) = delete;
    Sim* previous;
};

} // namespace host::services
