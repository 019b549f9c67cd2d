// Fuel_Lever_Left and Fuel_Lever_Right: the engines' fuel cut-off levers. Each reads its lever
// token (tokenFuelLever1 engine 1, tokenFuelLever2 engine 2; 0 is cut-off) and sends its cut-off
// event (keyFuelLever1Off, keyFuelLever2Off) or its fuel-on event (keyFuelLever1On,
// keyFuelLever2On). The module remembers which event it sent last, seeded from the simulator at
// install; it does not follow the lever afterwards.
#include "gauges/common/element_values.h"
#include "model/definitions.h"
#include "model/host_access.h"
#include "model/key_events.h"
#include "module/catalogue.h"

// 1: the lever was last put to cut-off.
int32_t fuelLeverLeftOff = 0;
// Twin of the flag above for engine 2. It starts at 0, which reads as fuel-on, and means nothing
// about the real lever until the install call has set it.
int32_t fuelLeverRightOff = 0;

namespace {

// Bundles what one lever needs, so that one service template and one click template can serve both
// gauges.
struct FuelLever {
    // Held by pointer because the constexpr instances below cannot change; the state lives in the
    // globals they point at.
    int32_t* off;
    int32_t token;
    int32_t cutOffEvent;
    int32_t fuelOnEvent;
};

// Has to stay an object with static storage: it is passed to the templates by reference, and a
// template argument must be fixed at compile time.
constexpr FuelLever leftLever = {&fuelLeverLeftOff, tokenFuelLever1, keyFuelLever1Off,
                                 keyFuelLever1On};
constexpr FuelLever rightLever = {&fuelLeverRightOff, tokenFuelLever2, keyFuelLever2Off,
                                  keyFuelLever2On};

// Each lever gets its own instance, so the plain function pointer in the gauge header already
// knows its lever and the GaugeHeader argument can be ignored.
template <const FuelLever& lever>
void KESTOVAR_CALL fuelLeverService(GaugeHeader*, int32_t code, uint32_t) {
    // Token and flag run opposite ways: a token of 0 stores 1, and a reading of 1 stores 0.
    if (code == serviceInstall)
        *lever.off = readVar(lever.token) == 0 ? 1 : 0;
}

// Works from the remembered flag and does not read the token. With the lever at cut-off on install
// the flag is 1; the first click makes it 0 and sends fuel-on, the second makes it 1 and sends
// cut-off.
template <const FuelLever& lever> int32_t KESTOVAR_CALL fuelLeverClick(MousePoint*, uint32_t) {
    *lever.off = *lever.off == 0 ? 1 : 0;
    // Tests the flag after the flip above. Sending before the flip would pick the event of the
    // state being left.
    triggerKeyEvent(*lever.off == 1 ? lever.cutOffEvent : lever.fuelOnEvent, 0);
    return 0;
}

// State 0 while the lever token reads 0 (cut-off), 1 while it reads 1.
double KESTOVAR_CALL fuelLeverHandle(ElementHeader* element) {
    // No threshold or clamp is applied here, so the handle's two pictures rely on the value being
    // 0 or 1.
    return iconValue(element);
}

} // namespace

// Defines the parts from the inside out, because each list takes the address of an element that
// must already exist: handle, slot, root list, mouse table, header. The prefix is pasted into the
// names, so two expansions must not share one. The lever argument feeds the handle's token as well
// as both templates, which keeps picture, click and service on the same lever.
#define KESTOVAR_FUEL_LEVER_GAUGE(prefix, gaugeName, lever)                                        \
    static Icon prefix##Handle = {                                                                 \
        .h = {.kind = kindIcon,                                                                    \
              .bitmapId = bitmapFuelLeverCutOff,                                                   \
              .gauge = &prefix##Gauge,                                                             \
              .imageFlags = imagePlain},                                                           \
        .source = token(lever.token),                                                              \
        .hostScale = 0.0,                                                                          \
        .states = 2,                                                                               \
        .callback = fuelLeverHandle,                                                               \
    };                                                                                             \
    static ElementHeader* prefix##SlotChildren[] = {&prefix##Handle.h, nullptr};                   \
    static StaticImage prefix##Slot = {                                                            \
        .h = {.kind = kindStaticImage,                                                             \
              .bitmapId = bitmapFuelLeverSlot,                                                     \
              .gauge = &prefix##Gauge,                                                             \
              .children = prefix##SlotChildren,                                                    \
              .imageFlags = imagePlain},                                                           \
    };                                                                                             \
    static ElementHeader* prefix##Root[] = {&prefix##Slot.h, nullptr};                             \
    static MouseArea prefix##Mouse[] = {                                                           \
        parentBegin(42521),                                                                        \
        clickArea({0, 0, 72, 45}, cursorHand, flagsClick, fuelLeverClick<lever>),                  \
        parentEnd(),                                                                               \
        tableEnd(),                                                                                \
    };                                                                                             \
    GaugeHeader prefix##Gauge = {                                                                  \
        .version = headerVersion,                                                                  \
        .name = gaugeName,                                                                         \
        .rootList = prefix##Root,                                                                  \
        .widthMm = 72,                                                                             \
        .mouseTable = prefix##Mouse,                                                               \
        .service = fuelLeverService<lever>,                                                        \
    };

// Expanded outside the unnamed namespace so that the gauge header gets external linkage; the other
// objects it defines are static.
KESTOVAR_FUEL_LEVER_GAUGE(fuelLeverLeft, "Fuel_Lever_Left", leftLever)
KESTOVAR_FUEL_LEVER_GAUGE(fuelLeverRight, "Fuel_Lever_Right", rightLever)
