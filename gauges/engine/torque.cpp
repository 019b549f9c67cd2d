// Torque: torque pressure of one engine, a long needle for hundreds of psi and a short one for
// thousands. Reads token tokenTorque1 (moved to the placed engine at install). Sends no key events.
#include "model/definitions.h"
#include "module/catalogue.h"
#include "params/engine_remap.h"

static FailureRecord torqueFailures[] = {{failElectrical, 1}, {failEngine, 0}, {}};

// -1 and 0 share the zero mark: negative torque leaves the needles at zero.
static NonlinearityRow torqueHundredsScale[] = {{154, 35, -1}, {154, 35, 0}, {154, 274, 0.08333}};
static NonlinearityRow torqueThousandsScale[] = {{154, 35, -1}, {154, 35, 0}, {40, 154, 1.25}};

static StaticImage torqueCover = {
    .h = {.kind = kindStaticImage,
          .bitmapId = bitmapTorqueBezel,
          .gauge = &torqueGauge,
          .imageFlags = imagePlain},
};
static ElementHeader* torqueShortChildren[] = {&torqueCover.h, nullptr};

static Needle torqueShortNeedle = {
    .h = {.kind = kindNeedle,
          .bitmapId = bitmapTorqueShortNeedle,
          .x = 154,
          .y = 154,
          .pivotX = 17,
          .pivotY = 17,
          .gauge = &torqueGauge,
          .children = torqueShortChildren,
          .failures = torqueFailures,
          .imageFlags = imageMovingPanelLit},
    .source = token(tokenTorque1),
    .table = torqueThousandsScale,
    .tableRows = 3,
};
static ElementHeader* torqueLongChildren[] = {&torqueShortNeedle.h, nullptr};

static Needle torqueLongNeedle = {
    .h = {.kind = kindNeedle,
          .bitmapId = bitmapTorqueLongNeedle,
          .x = 154,
          .y = 154,
          .pivotX = 14,
          .pivotY = 14,
          .gauge = &torqueGauge,
          .children = torqueLongChildren,
          .failures = torqueFailures,
          .imageFlags = imageMovingPanelLit},
    .source = token(tokenTorque1),
    .table = torqueHundredsScale,
    .tableRows = 3,
};
static ElementHeader* torqueFaceChildren[] = {&torqueLongNeedle.h, nullptr};

static StaticImage torqueFace = {
    .h = {.kind = kindStaticImage,
          .bitmapId = bitmapTorqueFace,
          .gauge = &torqueGauge,
          .children = torqueFaceChildren,
          .imageFlags = imagePanelLit},
};
static ElementHeader* torqueRoot[] = {&torqueFace.h, nullptr};

static MouseArea torqueMouse[] = KESTOVAR_TOOLTIP_ONLY_MOUSE(43888);

GaugeHeader torqueGauge = {
    .version = headerVersion,
    .name = "Torque",
    .rootList = torqueRoot,
    .widthMm = 100,
    .mouseTable = torqueMouse,
    .service = engineGaugeService,
};
