// RMI and RMI_Switch: the radio magnetic indicator, whose thin VOR arrow follows the receiver the
// switch selects, and the two-position source switch.
// Reads tokens tokenHeading (heading), tokenAdfBearing (ADF bearing), tokenNav1Bearing and
// tokenNav1Status (bearing and status word of the receiver selected with the switch up),
// tokenNav2Bearing and tokenNav2Status (the same with the switch down). Sends no key event.
#include "gauges/common/two_position_switch.h"
#include "model/definitions.h"
#include "model/host_access.h"
#include "module/catalogue.h"

static double KESTOVAR_CALL rmiAdfPointer(ElementHeader* element);
static double KESTOVAR_CALL rmiVorArrow(ElementHeader* element);
static double KESTOVAR_CALL rmiSwitchPicture(ElementHeader* element);
static int32_t KESTOVAR_CALL rmiSwitchClick(MousePoint* point, uint32_t flags);

// ---- RMI definitions ----

static FailureRecord rmiCardFailures[] = {{failElectrical, 1}, {failHeadingGyro, 0}, {}};
static FailureRecord rmiAdfFailures[] = {{failElectrical, 1}, {failAdf, 0}, {failAvionics, 0}, {}};
static FailureRecord rmiVorFailures[] = {
    {failElectrical, 1}, {failRadio1, 0}, {failAvionics, 0}, {}};

// Bearings from the nose: 0 straight up, 180 straight down.
static NonlinearityRow rmiBearingScale[] = {{150, 50, 0}, {150, 250, 180}};

static StaticImage rmiBezel = {
    .h = {.kind = kindStaticImage,
          .bitmapId = bitmapRmiBezel,
          .gauge = &rmiGauge,
          .imageFlags = imagePlain},
};
static ElementHeader* rmiVorChildren[] = {&rmiBezel.h, nullptr};

static Needle rmiVorNeedle = {
    .h = {.kind = kindNeedle,
          .bitmapId = bitmapRmiVorArrow,
          .x = 150,
          .y = 150,
          .pivotX = 115,
          .pivotY = 8,
          .gauge = &rmiGauge,
          .children = rmiVorChildren,
          .failures = rmiVorFailures,
          .imageFlags = imageMovingPanelLit},
    .source =
        token(tokenNav1Bearing), // rewritten by the callback to the selected receiver's bearing
    .table = rmiBearingScale,
    .tableRows = 2,
    .callback = rmiVorArrow,
};
static ElementHeader* rmiAdfChildren[] = {&rmiVorNeedle.h, nullptr};

static Needle rmiAdfNeedle = {
    .h = {.kind = kindNeedle,
          .bitmapId = bitmapRmiAdfPointer,
          .x = 150,
          .y = 150,
          .pivotX = 0,
          .pivotY = 16,
          .gauge = &rmiGauge,
          .children = rmiAdfChildren,
          .failures = rmiAdfFailures,
          .imageFlags = imageMovingPanelLit},
    .source = token(tokenAdfBearing),
    .table = rmiBearingScale,
    .tableRows = 2,
    .callback = rmiAdfPointer,
};
static ElementHeader* rmiCardChildren[] = {&rmiAdfNeedle.h, nullptr};

static Sprite rmiCard = {
    .h = {.kind = kindSprite,
          .bitmapId = bitmapRmiCompassCard,
          .pivotX = 150,
          .pivotY = 150,
          .gauge = &rmiGauge,
          .children = rmiCardChildren,
          .failures = rmiCardFailures,
          .imageFlags = imageMovingPanelLit},
    .xScale = 1,
    .yScale = 1,
    .angleSource = token(tokenHeading),
    .angleScale = 1,
    .hostFloat1 = 1.0f,
    .hostFloat2 = 1.0f,
};
static ElementHeader* rmiFaceChildren[] = {&rmiCard.h, nullptr};

static StaticImage rmiFace = {
    .h = {.kind = kindStaticImage,
          .bitmapId = bitmapRmiFace,
          .gauge = &rmiGauge,
          .children = rmiFaceChildren,
          .imageFlags = imagePanelLit},
};
static ElementHeader* rmiRoot[] = {&rmiFace.h, nullptr};

static MouseArea rmiMouse[] = {
    parentBegin(0),
    tooltipText("RMI (ADF ==>,VORs -->)"),
    parentEnd(),
    tableEnd(),
};

GaugeHeader rmiGauge = {
    .version = headerVersion,
    .name = "RMI",
    .rootList = rmiRoot,
    .widthMm = 100,
    .mouseTable = rmiMouse,
};

// ---- RMI_Switch definitions ----

static GaugeSound rmiSwitchSound;
constinit static IconGauge rmiSwitch = iconGauge(&rmiSwitch, &rmiSwitchGauge,
                                                 {.face = bitmapRmiSwitchBase,
                                                  .icon = bitmapRmiSwitchLeverUp,
                                                  .states = 2,
                                                  .callback = rmiSwitchPicture});

static MouseArea rmiSwitchMouse[] = {
    parentBegin(0),
    tooltipText("RMI switch"),
    clickArea({0, 0, 36, 60}, cursorHand, flagsClick, rmiSwitchClick),
    parentEnd(),
    tableEnd(),
};

GaugeHeader rmiSwitchGauge = {
    .version = headerVersion,
    .name = "RMI_Switch",
    .rootList = rmiSwitch.root,
    .widthMm = 30,
    .mouseTable = rmiSwitchMouse,
    .service = switchSoundService<&rmiSwitchSound>,
};

// ---- state ----

// 1: switch up (550 and 46), 0: down (59 and 55). Survives installs and kills.
static int32_t rmiVorSelect = 1;

// A status word with this bit gives no bearing: the arrow parks.
constexpr uint32_t receiverNoBearing = 0x80;
constexpr double parkedBearing = 90;

// ---- callbacks ----

static double KESTOVAR_CALL rmiAdfPointer(ElementHeader* element) {
    auto* needle = reinterpret_cast<Needle*>(element);
    needle->source.token = tokenAdfBearing;
    return needle->source.value;
}

// The host looked up the value by the token id standing before this call, so a new selection
// shows one update late unless the receiver parks the arrow.
static double KESTOVAR_CALL rmiVorArrow(ElementHeader* element) {
    auto* needle = reinterpret_cast<Needle*>(element);
    uint32_t status;
    if (rmiVorSelect != 0) {
        needle->source.token = tokenNav1Bearing;
        status = readUintVar(tokenNav1Status);
    } else {
        needle->source.token = tokenNav2Bearing;
        status = readUintVar(tokenNav2Status);
    }
    if ((status & receiverNoBearing) != 0)
        return parkedBearing;
    return needle->source.value;
}

static double KESTOVAR_CALL rmiSwitchPicture(ElementHeader*) {
    return rmiVorSelect != 0 ? 0 : 1;
}

static int32_t KESTOVAR_CALL rmiSwitchClick(MousePoint*, uint32_t) {
    rmiVorSelect = rmiVorSelect == 0 ? 1 : 0;
    clickGaugeSound(&rmiSwitchSound);
    return 0;
}
