// HP_Turbine_RPM: high-pressure turbine speed of both engines on one face, a needle each and a
// ten-thousands disc each. Reads tokens tokenHpTurbine1 (engine 1) and tokenHpTurbine2 (engine 2);
// never remapped. Sends no key events.
#include "gauges/common/element_values.h"
#include "model/definitions.h"
#include "module/catalogue.h"

// Shows two engine speeds through one chain of elements: face, disc 2, disc 1, needle 1, needle 2,
// bezel, where each is the single child of the one before. The definitions run the other way,
// innermost first, because a child list needs the address of an element already defined. Both
// needles share one scale, and both discs share this callback, which learns its engine from the
// element passed in. It is declared here because the discs take its address ahead of its body. The
// header names no service, so the gauge prepares nothing at install.
static double KESTOVAR_CALL hpTurbineDisc(ElementHeader* element);

// Shared by both needles and both discs, so a change here affects both engines' indications. The
// empty entry closes the list.
static FailureRecord hpTurbineRpmFailures[] = {{failEngine, 0}, {failElectrical, 2}, {}};

// Half a turn is 5,000 rpm: the needles turn once per 10,000 rpm.
static NonlinearityRow hpTurbineRpmScale[] = {{150, 40, 0}, {150, 260, 26.73797}};

static StaticImage hpTurbineRpmCover = {
    .h = {.kind = kindStaticImage,
          .bitmapId = bitmapHpTurbineBezel,
          .gauge = &hpTurbineRpmGauge,
          .imageFlags = imagePlain},
};
static ElementHeader* hpTurbineRpmNeedle2Children[] = {&hpTurbineRpmCover.h, nullptr};

// Has the same centre, pivot and scale as engine 1's needle, so equal speeds put the two at the
// same angle.
static Needle hpTurbineRpmNeedle2 = {
    .h = {.kind = kindNeedle,
          .bitmapId = bitmapHpTurbineNeedle2,
          .x = 150,
          .y = 150,
          .pivotX = 63,
          .pivotY = 22,
          .gauge = &hpTurbineRpmGauge,
          .children = hpTurbineRpmNeedle2Children,
          .failures = hpTurbineRpmFailures,
          .imageFlags = imageMovingPanelLit},
    .source = token(tokenHpTurbine2),
    .table = hpTurbineRpmScale,
    .tableRows = 2,
};
static ElementHeader* hpTurbineRpmNeedle1Children[] = {&hpTurbineRpmNeedle2.h, nullptr};

static Needle hpTurbineRpmNeedle1 = {
    .h = {.kind = kindNeedle,
          .bitmapId = bitmapHpTurbineNeedle1,
          .x = 150,
          .y = 150,
          .pivotX = 63,
          .pivotY = 22,
          .gauge = &hpTurbineRpmGauge,
          .children = hpTurbineRpmNeedle1Children,
          .failures = hpTurbineRpmFailures,
          .imageFlags = imageMovingPanelLit},
    .source = token(tokenHpTurbine1),
    .table = hpTurbineRpmScale,
    .tableRows = 2,
};
// Moving an element in the chain means changing the child list on either side of it; otherwise
// part of the chain drops out.
static ElementHeader* hpTurbineRpmDisc1Children[] = {&hpTurbineRpmNeedle1.h, nullptr};

// Engine 1's digits are placed mirror-wise, so its disc turns the other way.
static Sprite hpTurbineRpmDisc1 = {
    .h = {.kind = kindSprite,
          .bitmapId = bitmapHpTurbineDisc1,
          .x = 78,
          .y = 105,
          .pivotX = 78,
          .pivotY = 150,
          .gauge = &hpTurbineRpmGauge,
          .children = hpTurbineRpmDisc1Children,
          .failures = hpTurbineRpmFailures,
          .imageFlags = imageMovingPanelLit},
    .xScale = 1,
    .yScale = 1,
    .angleSource = token(tokenHpTurbine1),
    .angleScale = -1.683,
    .hostFloat1 = 1.0f,
    .hostFloat2 = 1.0f,
    .angleCallback = hpTurbineDisc,
};
static ElementHeader* hpTurbineRpmDisc2Children[] = {&hpTurbineRpmDisc1.h, nullptr};

// Uses the same callback as engine 1's disc; the opposite sign of angleScale alone reverses the
// turn. At the callback's upper limit, 53.5 * 1.683 is about 90.04 here and -90.04 there.
static Sprite hpTurbineRpmDisc2 = {
    .h = {.kind = kindSprite,
          .bitmapId = bitmapHpTurbineDisc2,
          .x = 177,
          .y = 105,
          .pivotX = 222,
          .pivotY = 150,
          .gauge = &hpTurbineRpmGauge,
          .children = hpTurbineRpmDisc2Children,
          .failures = hpTurbineRpmFailures,
          .imageFlags = imageMovingPanelLit},
    .xScale = 1,
    .yScale = 1,
    .angleSource = token(tokenHpTurbine2),
    .angleScale = 1.683,
    .hostFloat1 = 1.0f,
    .hostFloat2 = 1.0f,
    .angleCallback = hpTurbineDisc,
};
static ElementHeader* hpTurbineRpmFaceChildren[] = {&hpTurbineRpmDisc2.h, nullptr};

static StaticImage hpTurbineRpmFace = {
    .h = {.kind = kindStaticImage,
          .bitmapId = bitmapHpTurbineFace,
          .gauge = &hpTurbineRpmGauge,
          .children = hpTurbineRpmFaceChildren,
          .imageFlags = imagePanelLit},
};
static ElementHeader* hpTurbineRpmRoot[] = {&hpTurbineRpmFace.h, nullptr};

static MouseArea hpTurbineRpmMouse[] = {
    parentBegin(43809),
    tooltipHelp(12769),
    parentEnd(),
    tableEnd(),
};

GaugeHeader hpTurbineRpmGauge = {
    .version = headerVersion,
    .name = "HP_Turbine_RPM",
    .rootList = hpTurbineRpmRoot,
    .widthMm = 100,
    .mouseTable = hpTurbineRpmMouse,
};

// On the needle's scale, about 9,500 and 10,000 rpm.
static const double discStartSpeed = 50.8;
// Follows from the needle scale, where 26.73797 stands for 5,000 rpm: 53.5 / 26.73797 * 5,000 is
// about 10,004, and 50.8 gives about 9,500. A change to that scale calls for new limits here.
static const double discEndSpeed = 53.5;

// The disc rests at zero up to 9,500 rpm, follows the speed to 10,000 rpm and stops there.
static double KESTOVAR_CALL hpTurbineDisc(ElementHeader* element) {
    // Each disc has its own angle source, so the element decides which engine's speed comes back.
    double speed = spriteAngleValue(element);
    if (speed <= discStartSpeed)
        return 0;
    // Returns the speed itself, not the excess over the start: 50.8 gives 0, 52 gives 52, and 60
    // is held at 53.5.
    return speed < discEndSpeed ? speed : discEndSpeed;
}
