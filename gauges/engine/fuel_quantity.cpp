// The four fuel-quantity gauges, one per tank: Fuel_Qty_Left_Main, Fuel_Qty_Left_Aux,
// Fuel_Qty_Right_Main and Fuel_Qty_Right_Aux. Each reads its tank's level token (291, 293,
// 297, 299: a fraction of the full tank times 2^23) for its needle and, at install, its
// capacity token (292, 294, 298, 300: gallons). Sends no key events.
#include "gauges/common/element_values.h"
#include "model/definitions.h"
#include "model/host_access.h"
#include "model/units.h"
#include "module/catalogue.h"

// Mass of each tank when full, kilograms; set at its gauge's install, never reset.
double leftMainFullKg = 0.0;
// While this is 0 the needle callback gives 0 kg whatever the level token reads, because the level
// is multiplied by it.
double leftAuxFullKg = 0.0;
// Written by this tank's service instance and read by its needle instance; both reach it through
// the Tank constant below.
double rightMainFullKg = 0.0;
double rightAuxFullKg = 0.0;

namespace {

// Ties a tank's stored mass to the token it is worked out from. The level token is not part of it:
// the gauge macro takes that separately, so the two have to be kept in step by hand.
struct Tank {
    // Points at one of the globals above, which stay writable although the Tank constants are not.
    double* fullKg;
    // Gives an amount in gallons, unlike the level token, which gives a share of the full tank;
    // the two cannot stand in for each other.
    int32_t capacityToken;
};

// Needs static storage and a compile-time value, since it is passed by reference as a template
// argument.
constexpr Tank leftMainTank = {&leftMainFullKg, tokenLeftMainCapacity};
constexpr Tank leftAuxTank = {&leftAuxFullKg, tokenLeftAuxCapacity};
constexpr Tank rightMainTank = {&rightMainFullKg, tokenRightMainCapacity};
constexpr Tank rightAuxTank = {&rightAuxFullKg, tokenRightAuxCapacity};

// The host's callback signature has no room for a tank, so the tank is a template argument and
// each gauge gets its own instance. The capacity is converted once here, and the needle callback
// then reuses the result; a capacity that changes later is taken up at the next install call.
template <const Tank& tank>
void KESTOVAR_CALL fuelQuantityService(GaugeHeader*, int32_t code, uint32_t) {
    // Other service codes must not reach the code below, so the stored mass stays put between
    // installs.
    if (code != serviceInstall)
        return;
    // A tank the simulator reports empty of capacity keeps the mass it had.
    double gallons = readVar(tank.capacityToken);
    // Strictly above zero, so 0 and negative readings are both passed over. If one install reads
    // 1,000 gallons and the next reads 0, the mass stays at 1,000 times kilogramsPerGallon and the
    // needle goes on working.
    if (gallons > 0)
        *tank.fullKg = gallons * kilogramsPerGallon;
}

// Kilograms in the tank.
template <const Tank& tank> double KESTOVAR_CALL fuelQuantityNeedle(ElementHeader* element) {
    // Full mass times the share that is filled. With 4,000 kg when full and a level at half of
    // fullTankLevel, the result is 4,000 * 0.5 = 2,000 kg. The arithmetic is in double, so the
    // division does not cut the share down to a whole number. Nothing is clamped here; the ends of
    // the gauge's scale table deal with values off the dial.
    return *tank.fullKg * needleValue(element) / fullTankLevel;
}

} // namespace

// One gauge block: face, needle on the level token, bezel; -1 sits a little beyond the zero
// mark and 4700 kg and more stay on the last mark.
#define KESTOVAR_FUEL_QUANTITY_GAUGE(prefix, gaugeName, tank, levelToken)                          \
    static FailureRecord prefix##Failures[] = {{failElectrical, 2}, {failEngine, 0}, {}};          \
    static NonlinearityRow prefix##Scale[] = {                                                     \
        {134, 270, -1}, {106, 261, 0}, {232, 72, 3000}, {188, 265, 4700}, {188, 265, 4800}};       \
    static StaticImage prefix##Cover = {                                                           \
        .h = {.kind = kindStaticImage,                                                             \
              .bitmapId = bitmapFuelQuantityBezel,                                                 \
              .gauge = &prefix##Gauge,                                                             \
              .imageFlags = imagePlain},                                                           \
    };                                                                                             \
    static ElementHeader* prefix##NeedleChildren[] = {&prefix##Cover.h, nullptr};                  \
    static Needle prefix##Needle = {                                                               \
        .h = {.kind = kindNeedle,                                                                  \
              .bitmapId = bitmapFuelQuantityNeedle,                                                \
              .x = 150,                                                                            \
              .y = 150,                                                                            \
              .pivotX = 14,                                                                        \
              .pivotY = 7,                                                                         \
              .gauge = &prefix##Gauge,                                                             \
              .children = prefix##NeedleChildren,                                                  \
              .failures = prefix##Failures,                                                        \
              .imageFlags = imageMovingPanelLit},                                                  \
        .source = token(levelToken),                                                               \
        .table = prefix##Scale,                                                                    \
        .tableRows = 5,                                                                            \
        .callback = fuelQuantityNeedle<tank>,                                                      \
    };                                                                                             \
    static ElementHeader* prefix##FaceChildren[] = {&prefix##Needle.h, nullptr};                   \
    static StaticImage prefix##Face = {                                                            \
        .h = {.kind = kindStaticImage,                                                             \
              .bitmapId = bitmapFuelQuantityFace,                                                  \
              .gauge = &prefix##Gauge,                                                             \
              .children = prefix##FaceChildren,                                                    \
              .imageFlags = imagePanelLit},                                                        \
    };                                                                                             \
    static ElementHeader* prefix##Root[] = {&prefix##Face.h, nullptr};                             \
    static MouseArea prefix##Mouse[] = {parentBegin(0), tooltipText("Fuel quantity"), parentEnd(), \
                                        tableEnd()};                                               \
    GaugeHeader prefix##Gauge = {                                                                  \
        .version = headerVersion,                                                                  \
        .name = gaugeName,                                                                         \
        .rootList = prefix##Root,                                                                  \
        .widthMm = 100,                                                                            \
        .mouseTable = prefix##Mouse,                                                               \
        .service = fuelQuantityService<tank>,                                                      \
    };

// The tank and the level token must belong to the same tank. The tank argument reaches the service
// and the needle callback, while the level token goes into the needle's source alone, so a mixed
// pair still compiles but multiplies one tank's mass by another's level. The prefix names the
// parts and must differ between expansions. When a row is added to or taken from the scale in the
// macro, its tableRows of 5 has to change with it.
KESTOVAR_FUEL_QUANTITY_GAUGE(fuelQtyLeftMain, "Fuel_Qty_Left_Main", leftMainTank,
                             tokenLeftMainLevel)
KESTOVAR_FUEL_QUANTITY_GAUGE(fuelQtyLeftAux, "Fuel_Qty_Left_Aux", leftAuxTank, tokenLeftAuxLevel)
KESTOVAR_FUEL_QUANTITY_GAUGE(fuelQtyRightMain, "Fuel_Qty_Right_Main", rightMainTank,
                             tokenRightMainLevel)
KESTOVAR_FUEL_QUANTITY_GAUGE(fuelQtyRightAux, "Fuel_Qty_Right_Aux", rightAuxTank,
                             tokenRightAuxLevel)
