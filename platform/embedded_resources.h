// The resource table embedded in the Linux module: what the Windows module keeps as PE
// resources. The table is exported so that the host can load the bitmaps, as it does from a DLL.
#pragma once

#include <cstdint>

struct EmbeddedResource {
    const char* type; // "BITMAP" or "WAVE"
    int32_t id;
    const uint8_t* data;
    uint32_t size;
};

// Ends with an entry whose type is null.
extern "C" const EmbeddedResource KestovarResources[];
constexpr const char* embeddedResourcesSymbol = "KestovarResources";
