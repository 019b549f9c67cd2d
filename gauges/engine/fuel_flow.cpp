// Fuel_Flow: fuel flow of one engine in kg/h, and a three-drum counter of the fuel it has used
// since the last reset, in tens of kilograms. Reads tokens tokenFuelFlow1 (flow, pounds per hour;
// moved to the placed engine at install), tokenClock (simulation clock, seconds) and
// tokenMainSupply (electrical supply). Sends no key events. The running total lives in the gauge's
// own header, one per placement.
#include "gauges/common/rolling_counter.h"
#include "model/definitions.h"
#include "model/host_access.h"
#include "model/units.h"
#include "module/catalogue.h"
#include "params/engine_remap.h"

static void KESTOVAR_CALL fuelFlowService(GaugeHeader* gauge, int32_t code, uint32_t extra);
static double KESTOVAR_CALL fuelCounterDrum(ElementHeader* element);
static int32_t KESTOVAR_CALL fuelCounterReset(MousePoint* point, uint32_t flags);

static FailureRecord fuelFlowFailures[] = {{failEngine, 0}, {failElectrical, 2}, {}};

// 2976 pounds per hour is 1350 kg/h, the face's 13.5 mark and the needle's stop.
static NonlinearityRow fuelFlowScale[] = {{37, 194, 0}, {260, 195, 2976}, {260, 195, 3000}};

static StaticImage fuelFlowCover = {
    .h = {.kind = kindStaticImage,
          .bitmapId = bitmapFuelFlowBezel,
          .gauge = &fuelFlowGauge,
          .imageFlags = imagePlain},
};
static ElementHeader* fuelFlowNeedleChildren[] = {&fuelFlowCover.h, nullptr};

static Needle fuelFlowNeedle = {
    .h = {.kind = kindNeedle,
          .bitmapId = bitmapFuelFlowNeedle,
          .x = 150,
          .y = 150,
          .pivotX = 0,
          .pivotY = 4,
          .gauge = &fuelFlowGauge,
          .children = fuelFlowNeedleChildren,
          .failures = fuelFlowFailures,
          .imageFlags = imageMovingPanelLit},
    .source = token(tokenFuelFlow1),
    .table = fuelFlowScale,
    .tableRows = 3,
};

// A drum of the counter: its step of kilograms, rolling on over the last kilogram before it.
constexpr MovingImage fuelDrum(int32_t x, double step, double cycle, ElementHeader** children) {
    return counterDrum({.bitmap = bitmapFuelFlowCounterStrip,
                        .x = x,
                        .y = 242,
                        .place = step,
                        .rollZone = 1,
                        .cycle = cycle,
                        .gauge = &fuelFlowGauge,
                        .children = children,
                        .callback = fuelCounterDrum});
}

static ElementHeader* fuelThousandsChildren[] = {&fuelFlowNeedle.h, nullptr};
static MovingImage fuelThousandsDrum = fuelDrum(103, 1000, 10000, fuelThousandsChildren);
static ElementHeader* fuelHundredsChildren[] = {&fuelThousandsDrum.h, nullptr};
static MovingImage fuelHundredsDrum = fuelDrum(136, 100, 1000, fuelHundredsChildren);
static ElementHeader* fuelTensChildren[] = {&fuelHundredsDrum.h, nullptr};
static MovingImage fuelTensDrum = fuelDrum(169, 10, 100, fuelTensChildren);
static ElementHeader* fuelFlowFaceChildren[] = {&fuelTensDrum.h, nullptr};

static StaticImage fuelFlowFace = {
    .h = {.kind = kindStaticImage,
          .bitmapId = bitmapFuelFlowFace,
          .gauge = &fuelFlowGauge,
          .children = fuelFlowFaceChildren,
          .imageFlags = imagePanelLit},
};
static ElementHeader* fuelFlowRoot[] = {&fuelFlowFace.h, nullptr};

static MouseArea fuelFlowMouse[] = {
    parentBegin(43816), parentBegin(43583, {103, 242, 96, 24}), // the counter window
    parentEnd(),        clickArea({247, 239, 53, 53}, cursorHand, flagsClick, fuelCounterReset),
    parentEnd(),        tableEnd(),
};

GaugeHeader fuelFlowGauge = {
    .version = headerVersion,
    .name = "Fuel_Flow",
    .rootList = fuelFlowRoot,
    .widthMm = 100,
    .mouseTable = fuelFlowMouse,
    .service = fuelFlowService,
};

// The header's own doubles; the gauge word holds the selected engine's flow token.
enum { fuelUsedKg = 0, previousClock = 1 };

static const double secondsPerHour = 3600;

static void KESTOVAR_CALL fuelFlowService(GaugeHeader* gauge, int32_t code, uint32_t) {
    if (gauge == nullptr)
        return;
    if (code == serviceInstall) {
        gauge->ownDoubles[previousClock] = readVar(tokenClock);
        gauge->gaugeWord = remapToken(tokenFuelFlow1, gauge);
        remapEngineGauge(gauge);
    } else if (code == servicePreUpdate) {
        double clock = readVar(tokenClock);
        double flow = readVar(gauge->gaugeWord);
        double supply = readVar(tokenMainSupply);
        // Time without supply is lost, not counted later: the clock is taken on every frame.
        if (supply > lowestSupply)
            gauge->ownDoubles[fuelUsedKg] += (clock - gauge->ownDoubles[previousClock]) * flow /
                                             secondsPerHour * kilogramsPerPound;
        gauge->ownDoubles[previousClock] = clock;
    }
}

// One drum: its digit of the fuel used, rolling on to the next digit over the last kilograms
// before its carry.
static double KESTOVAR_CALL fuelCounterDrum(ElementHeader* element) {
    if (element->gauge == nullptr)
        return 0;
    const auto* drum = reinterpret_cast<const MovingImage*>(element);
    return counterDrumPosition(*drum, element->gauge->ownDoubles[fuelUsedKg]);
}

static int32_t KESTOVAR_CALL fuelCounterReset(MousePoint* point, uint32_t) {
    if (point != nullptr && point->gauge != nullptr)
        point->gauge->ownDoubles[fuelUsedKg] = 0.0;
    return 0;
}
