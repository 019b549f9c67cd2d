// The module's exported records: the service-table request and the linkage with the catalogue.
#include "module/catalogue.h"
#include "model/host_access.h"
#include "module/export.h"

static void KESTOVAR_CALL moduleInit() {}
static void KESTOVAR_CALL moduleDeinit() {}

// Both records lie next to each other in writable data, ImportTable first; this unit is built
// without top-level reordering to keep them so.
extern "C" {
KESTOVAR_EXPORT __attribute__((aligned(4))) ImportTableRecord ImportTable = {0x0F, nullptr, 0, 0};

KESTOVAR_EXPORT __attribute__((aligned(4))) LinkageRecord Linkage = {
    0x13,
    moduleInit,
    moduleDeinit,
    0,
    0,
    0x900,
    {
#define KESTOVAR_GAUGE(header) &header,
#include "module/catalogue.def"
#undef KESTOVAR_GAUGE
        nullptr,
    },
};
}
