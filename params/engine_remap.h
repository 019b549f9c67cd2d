// Engine-number remapping. The engine gauges are defined for engine 1; the host numbers its
// engine-dependent tokens, key events and help ids in blocks, one block per engine, so the id for
// engine n is the engine-1 id plus (n - 1) times the block's length (the stride). The parameter
// text picks the engine: "1", else "2", "3", "4", each found before any comment character.
#pragma once

#include <cstdint>

#include "model/records.h"

// The stride of an engine-1 id, or 0 for an id that is not engine-dependent.
int32_t tokenStride(int32_t token);
int32_t keyEventStride(int32_t keyEvent);
int32_t helpIdStride(int32_t helpId);

// The id for the engine that the gauge's parameter text selects.
int32_t remapToken(int32_t token, const GaugeHeader* gauge);
int32_t remapKeyEvent(int32_t keyEvent, const GaugeHeader* gauge);
int32_t remapHelpId(int32_t helpId, const GaugeHeader* gauge);

// Rewrites, in place, every host id of the gauge's definition for its engine: the help ids of
// tooltip entries and the key events of child areas in its mouse table, then the token ids of
// every element of its tree. Done once per install; not undone at kill.
void remapEngineGauge(GaugeHeader* gauge);

// The whole gauge service of an engine gauge: remapEngineGauge at install, nothing else.
void KESTOVAR_CALL engineGaugeService(GaugeHeader* gauge, int32_t code, uint32_t extra);
