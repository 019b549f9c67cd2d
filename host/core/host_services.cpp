/*
 * Fills the one table of function pointers through which a gauge module calls the host. Each
 * service forwards its arguments to the simulator that activeSim names at that moment, so a call
 * has an effect only while the pointer is set, as an ActiveSim object does for its scope. With no
 * active simulator a service does nothing and still answers 1.
 */
#include "host/core/host_services.h"

#include <cstring>

namespace host::services {

Sim* activeSim = nullptr;

namespace {

int32_t KESTOVAR_CALL serviceLookupVar(SimVar* var) {
    if (activeSim != nullptr) {
        activeSim->deliver(*var);
        if (activeSim->recordLookups)
            activeSim->lookups.insert(var->token);
    }
    return 1;
}

int32_t KESTOVAR_CALL serviceTriggerKeyEvent(int32_t id, int32_t value) {
    if (activeSim != nullptr)
        activeSim->sendKeyEvent(id, value);
    return 1;
}

int32_t KESTOVAR_CALL serviceToggleWindow(int32_t windowId) {
    if (activeSim != nullptr)
        activeSim->toggleWindow(windowId);
    return 1;
}

// Room beyond the last entry the module uses; every other entry stays null.
struct ServiceTable {
    HostServices services;
    void* tail[24];
};

ServiceTable serviceTable = [] {
    ServiceTable table;
    std::memset(&table, 0, sizeof table);
    table.services.toggleWindow = serviceToggleWindow;
    table.services.triggerKeyEvent = serviceTriggerKeyEvent;
    table.services.lookupVar = serviceLookupVar;
    return table;
}();

} // namespace

HostServices* table() {
    return &serviceTable.services;
}

} // namespace host::services
