// Interim empty resource table, until the generated assets are embedded.
#include "module/export.h"
#include "platform/embedded_resources.h"

extern "C" KESTOVAR_EXPORT const EmbeddedResource KestovarResources[] = {{nullptr, 0, nullptr, 0}};
