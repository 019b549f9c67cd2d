// The flaps: Flaps_Switch, a spring-centred three-position switch, and Flaps_Position, the flap
// dial from UP to DOWN.
// Tokens read: tokenFlapHandle flap handle setting (watched for changes by the switch),
// tokenFlapPosition flap position (0 up to 16382 fully down). Key events: keyFlapsUp and
// keyFlapsDown stand in the switch's click areas; the host sends them itself.
//
// The module only animates the switch: pushed up while the setting decreases, down while it
// increases, held for a few drawings after the last change. The needle follows the flap
// position through a first-order lag.
#include "gauges/common/icon_gauge.h"
#include "gauges/systems/motion_watch.h"
#include "model/key_events.h"
#include "module/catalogue.h"

constexpr double flapNeedleGain = 0.125; // each drawing closes an eighth of the gap

// Switch icon states.
constexpr double flapSwitchCentred = 0, flapSwitchUp = 1, flapSwitchDown = 2;

static double KESTOVAR_CALL flapSwitchLever(ElementHeader* element);
static double KESTOVAR_CALL flapNeedle(ElementHeader* element);

// ---- definitions ----

constinit static IconGauge flapsSwitch = iconGauge(&flapsSwitch, &flapsSwitchGauge,
                                                   {.face = bitmapFlapsSwitchPlate,
                                                    .icon = bitmapFlapsSwitchLeverCentred,
                                                    .states = 3,
                                                    .y = 35,
                                                    .token = tokenFlapHandle,
                                                    .callback = flapSwitchLever});
static MouseArea flapsSwitchMouse[] = {
    parentBegin(43901),
    keyArea({9, 14, 60, 50}, cursorDownArrow, flagsClickRepeat, keyFlapsUp),
    keyArea({9, 64, 60, 50}, cursorUpArrow, flagsClickRepeat, keyFlapsDown),
    parentEnd(),
    tableEnd(),
};

static FailureRecord flapNeedleFailures[] = {{failElectrical, 0}, {}};
static NonlinearityRow flapScale[] = {
    {118, 221, 16382}, {100, 202, 14560}, {83, 165, 10920}, {88, 98, 5460}, {119, 59, 0},
};

static StaticImage flapsPositionBezel = {
    .h = {.kind = kindStaticImage,
          .bitmapId = bitmapFlapsPositionBezel,
          .gauge = &flapsPositionGauge,
          .imageFlags = imagePlain},
};
static ElementHeader* flapsPositionNeedleChildren[] = {&flapsPositionBezel.h, nullptr};

static Needle flapsPositionNeedle = {
    .h = {.kind = kindNeedle,
          .bitmapId = bitmapFlapsPositionNeedle,
          .x = 184,
          .y = 140,
          .pivotX = 5,
          .pivotY = 4,
          .gauge = &flapsPositionGauge,
          .children = flapsPositionNeedleChildren,
          .failures = flapNeedleFailures,
          .imageFlags = imageMovingPanelLit},
    .source = token(tokenFlapPosition),
    .table = flapScale,
    .tableRows = 5,
    .callback = flapNeedle,
};
static ElementHeader* flapsPositionFaceChildren[] = {&flapsPositionNeedle.h, nullptr};

static StaticImage flapsPositionFace = {
    .h = {.kind = kindStaticImage,
          .bitmapId = bitmapFlapsPositionFace,
          .gauge = &flapsPositionGauge,
          .children = flapsPositionFaceChildren,
          .imageFlags = imagePanelLit},
};
static ElementHeader* flapsPositionRoot[] = {&flapsPositionFace.h, nullptr};
static MouseArea flapsPositionMouse[] = KESTOVAR_TOOLTIP_ONLY_MOUSE(43812);

GaugeHeader flapsSwitchGauge = {
    .version = headerVersion,
    .name = "Flaps_Switch",
    .rootList = flapsSwitch.root,
    .widthMm = 40,
    .mouseTable = flapsSwitchMouse,
};
GaugeHeader flapsPositionGauge = {
    .version = headerVersion,
    .name = "Flaps_Position",
    .rootList = flapsPositionRoot,
    .widthMm = 100,
    .mouseTable = flapsPositionMouse,
};

// ---- globals: from module load on, never reset ----

static double flapNeedleValue = 0;
static double flapSwitchLastSetting = 0;
static int32_t flapSwitchUpCount = 0;
static int32_t flapSwitchDownCount = 0;

// ---- callbacks ----

static double KESTOVAR_CALL flapNeedle(ElementHeader* element) {
    double position = needleValue(element);
    flapNeedleValue = flapNeedleGain * position + (1 - flapNeedleGain) * flapNeedleValue;
    return flapNeedleValue;
}

// A falling setting pushes the lever up, a rising one down.
static double KESTOVAR_CALL flapSwitchLever(ElementHeader* element) {
    watchMotion(iconValue(element), &flapSwitchLastSetting, &flapSwitchDownCount,
                &flapSwitchUpCount);
    if (flapSwitchUpCount > 0)
        return flapSwitchUp;
    if (flapSwitchDownCount > 0)
        return flapSwitchDown;
    return flapSwitchCentred;
}
