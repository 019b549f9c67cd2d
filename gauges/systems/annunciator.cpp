// Annunciator: 26 legend lamps in two columns, engine 1 on the left and engine 2 on the right,
// and a lamp-test switch that lights every lamp for 36 evaluations of the switch.
// Tokens read: tokenOilPressure1 / tokenOilPressure2 engine 1 / 2 oil pressure (pounds per square
// foot), tokenTurbineTemperature1 / tokenTurbineTemperature2 engine 1 / 2 turbine temperature
// (degrees Rankine), tokenIcing icing state (a whole number), tokenOutsideTemperature the icing
// lamp's temperature. No key events.
#include "gauges/common/icon_gauge.h"
#include "gauges/common/lamp.h"
#include "model/host_access.h"
#include "model/units.h"
#include "module/catalogue.h"

constexpr double oilPressureLow = 4320; // 30 psi in pounds per square foot
constexpr double overheatCelsius = 800;
constexpr double icingTemperature = 2;
constexpr int32_t lampTestLength = 36; // evaluations of the test switch

static double KESTOVAR_CALL testOnlyLamp(ElementHeader* element);
static double KESTOVAR_CALL oilLamp(ElementHeader* element);
static double KESTOVAR_CALL overheatLamp(ElementHeader* element);
static double KESTOVAR_CALL icingLamp(ElementHeader* element);
static double KESTOVAR_CALL lampTestSwitch(ElementHeader* element);
static int32_t KESTOVAR_CALL lampTestClick(MousePoint* point, uint32_t flags);

// ---- definitions ----

static FailureRecord annunciatorFailures[] = {{failElectrical, 0}, {}};

// Drawing order: the right column bottom to top, then the left column bottom to top.
static constexpr LampRow annunciatorLampRows[] = {
    {bitmapAnnunciatorStallWarn, 63, 413, 0, testOnlyLamp},
    {bitmapAnnunciatorOxygen, 63, 379, 0, testOnlyLamp},
    {bitmapAnnunciatorRadome, 63, 346, 0, testOnlyLamp},
    {bitmapAnnunciatorBayDoor, 63, 313, 0, testOnlyLamp},
    {bitmapAnnunciatorCabinAlt, 63, 279, 0, testOnlyLamp},
    {bitmapAnnunciatorBusTie, 63, 245, 0, testOnlyLamp},
    {bitmapAnnunciatorRInverter, 63, 211, 0, testOnlyLamp},
    {bitmapAnnunciatorRFuelLow, 63, 177, 0, testOnlyLamp},
    {bitmapAnnunciatorRHyd, 63, 143, 0, testOnlyLamp},
    {bitmapAnnunciatorRGen, 63, 110, 0, testOnlyLamp},
    {bitmapAnnunciatorRFuelPress, 63, 76, 0, testOnlyLamp},
    {bitmapAnnunciatorROvht, 63, 43, tokenTurbineTemperature2, overheatLamp},
    {bitmapAnnunciatorREngOil, 63, 9, tokenOilPressure2, oilLamp},
    {bitmapAnnunciatorFire, 7, 413, 0, testOnlyLamp},
    {bitmapAnnunciatorApDisc, 7, 379, 0, testOnlyLamp},
    {bitmapAnnunciatorPitotHeat, 7, 346, 0, testOnlyLamp},
    {bitmapAnnunciatorIce, 7, 313, tokenIcing, icingLamp},
    {bitmapAnnunciatorDoor, 7, 279, 0, testOnlyLamp},
    {bitmapAnnunciatorBattHot, 7, 245, 0, testOnlyLamp},
    {bitmapAnnunciatorLInverter, 7, 211, 0, testOnlyLamp},
    {bitmapAnnunciatorLFuelLow, 7, 177, 0, testOnlyLamp},
    {bitmapAnnunciatorLHyd, 7, 143, 0, testOnlyLamp},
    {bitmapAnnunciatorLGen, 7, 110, 0, testOnlyLamp},
    {bitmapAnnunciatorLFuelPress, 7, 76, 0, testOnlyLamp},
    {bitmapAnnunciatorLOvht, 7, 43, tokenTurbineTemperature1, overheatLamp},
    {bitmapAnnunciatorLEngOil, 7, 9, tokenOilPressure1, oilLamp},
};

// State 0 shows the switch held at test, state 1 at rest.
static Icon annunciatorTestSwitch = {
    .h = {.kind = kindIcon,
          .bitmapId = bitmapAnnunciatorTestHeld,
          .x = 49,
          .y = 462,
          .gauge = &annunciatorGauge,
          .failures = annunciatorFailures,
          .imageFlags = lampFlags},
    .hostScale = 1.0,
    .states = 2,
    .callback = lampTestSwitch,
};

constinit static LampChain<26> annunciatorLamps =
    lampChain(&annunciatorLamps, &annunciatorGauge, annunciatorLampRows, annunciatorFailures,
              &annunciatorTestSwitch.h);
static ElementHeader* annunciatorFaceChildren[] = {&annunciatorLamps.lamps[0].h, nullptr};

// The unlit legends are painted on the face.
static StaticImage annunciatorFace = {
    .h = {.kind = kindStaticImage,
          .bitmapId = bitmapAnnunciatorFace,
          .gauge = &annunciatorGauge,
          .children = annunciatorFaceChildren,
          .imageFlags = imagePlain},
};
static ElementHeader* annunciatorRoot[] = {&annunciatorFace.h, nullptr};

static MouseArea annunciatorMouse[] = {
    parentBegin(43788),
    clickArea({42, 458, 30, 40}, cursorHand, flagsClickRepeat, lampTestClick),
    parentEnd(),
    tableEnd(),
};

GaugeHeader annunciatorGauge = {
    .version = headerVersion,
    .name = "Annunciator",
    .rootList = annunciatorRoot,
    .widthMm = 50,
    .mouseTable = annunciatorMouse,
};

// ---- globals: from module load on, never reset ----

static int32_t annunciatorTestActive = 0;
static int32_t annunciatorTestCount = 0;

// ---- callbacks ----

static int32_t KESTOVAR_CALL lampTestClick(MousePoint*, uint32_t) {
    annunciatorTestCount = lampTestLength; // a click during a test starts it again
    return 0;
}

static double KESTOVAR_CALL lampTestSwitch(ElementHeader*) {
    if (annunciatorTestCount > 0) {
        annunciatorTestActive = 1;
        --annunciatorTestCount;
    }
    if (annunciatorTestCount == 0) {
        annunciatorTestActive = 0;
        return 1;
    }
    return 0;
}

static double KESTOVAR_CALL testOnlyLamp(ElementHeader*) {
    return lamp(annunciatorTestActive != 0);
}

static double KESTOVAR_CALL oilLamp(ElementHeader* element) {
    return lamp(annunciatorTestActive != 0 || iconValue(element) < oilPressureLow);
}

static double KESTOVAR_CALL overheatLamp(ElementHeader* element) {
    double celsius = celsiusFromRankine(iconValue(element));
    return lamp(annunciatorTestActive != 0 || celsius > overheatCelsius);
}

static double KESTOVAR_CALL icingLamp(ElementHeader* element) {
    double temperature = readVar(tokenOutsideTemperature);
    if (annunciatorTestActive != 0)
        return lamp(true);
    if (iconIntValue(element) != 0)
        return lamp(false);
    return lamp(temperature < icingTemperature);
}
