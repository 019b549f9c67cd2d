// The gauge headers in catalogue order (module/catalogue.def), each defined in its gauge's own
// source unit.
#pragma once

#include "model/records.h"

#define KESTOVAR_GAUGE(header) extern GaugeHeader header;
#include "module/catalogue.def"
#undef KESTOVAR_GAUGE
