// ADI and Standby_Attitude: the main attitude director indicator and the standby gyro.
// Tokens read: tokenPitch pitch and tokenBank bank (degrees), tokenAttitudeBar attitude-bar
// adjustment (-100..100), 792 flight director on (integer), 793 and 794 flight director pitch and
// bank commands, 279 instrument failure and 276 gyro failure (integers); 288 stands in the gyro
// flags only. Key events: none sent by code; the knobs' areas make the host send keyAttitudeBarUp
// (raise tokenAttitudeBar) and keyAttitudeBarDown (lower it).
#include "gauges/common/lamp.h"
#include "model/definitions.h"
#include "model/host_access.h"
#include "model/key_events.h"
#include "module/catalogue.h"

// Defines two gauges that show pitch and bank from the same host variables and share the
// attitude-bar setting, so turning either knob moves the aircraft symbol on both. Each gauge is a
// chain of nested elements from face to bezel and knob, with the moving cards near the start and
// the flags just before the bezel. Callbacks cap the cards' pitch travel, steer or park the two
// command bars, and switch the warning flags; bank and the knob setting go straight from variable
// to element. The callbacks keep no state, so each result depends only on the values read in that
// call.
static double KESTOVAR_CALL adiHorizon(ElementHeader* element);
static double KESTOVAR_CALL adiPitchBar(ElementHeader* element);
static double KESTOVAR_CALL adiBankBar(ElementHeader* element);
static double KESTOVAR_CALL gyroFlag(ElementHeader* element);
static double KESTOVAR_CALL adiComputerFlag(ElementHeader* element);
static double KESTOVAR_CALL standbyPitchLimit(ElementHeader* element);

// ---- ADI ----

static FailureRecord adiGyroFailures[] = {{failAttitude, 0}, {failEngine, 0}, {failVacuum, 0}, {}};

// Right of the centre at -90 and left of it at 90: half a turn for 180 degrees, so the pointer
// turns one degree for each degree of bank.
static NonlinearityRow adiBankScale[] = {{160, 150, -90}, {140, 150, 90}};
// Each end point is listed twice: the knob's stops.
static NonlinearityRow adiTrimKnobScale[] = {
    {15, 243, 100}, {15, 243, 99}, {61, 240, 0}, {64, 285, -99}, {64, 285, -100},
};

// The table takes the knob from the lower right at -100, through the upper right at 0, to the
// upper left at 100, so a rising value turns it counterclockwise.
static Needle adiTrimKnob = {
    .h = {.kind = kindNeedle,
          .bitmapId = bitmapAdiPitchTrimKnob,
          .x = 38,
          .y = 264,
          .pivotX = 34,
          .pivotY = 34,
          .gauge = &adiGauge,
          .failures = adiGyroFailures,
          .imageFlags = imageMoving},
    .source = token(tokenAttitudeBar),
    .table = adiTrimKnobScale,
    .tableRows = 5,
};
static ElementHeader* adiBezelChildren[] = {&adiTrimKnob.h, nullptr};

static StaticImage adiBezel = {
    .h = {.kind = kindStaticImage,
          .bitmapId = bitmapAdiBezel,
          .gauge = &adiGauge,
          .children = adiBezelChildren,
          .imageFlags = imagePlain},
};
static ElementHeader* adiComputerFlagChildren[] = {&adiBezel.h, nullptr};

// Only instrument failure raises this flag, while the gyro flag before it in the chain answers to
// gyro failure as well. Neither icon has a failure list, so the callbacks alone decide what they
// show.
static Icon adiComputerFlagIcon = {
    .h = {.kind = kindIcon,
          .bitmapId = bitmapAdiComputerOffFlag,
          .x = 220,
          .y = 234,
          .gauge = &adiGauge,
          .children = adiComputerFlagChildren,
          .imageFlags = imageMovingPanelLit},
    .source = token(tokenInstrumentFailure),
    .hostScale = 1.0,
    .states = 1,
    .callback = adiComputerFlag,
};
static ElementHeader* adiGyroFlagChildren[] = {&adiComputerFlagIcon.h, nullptr};

static Icon adiGyroFlagIcon = {
    .h = {.kind = kindIcon,
          .bitmapId = bitmapAdiGyroOffFlag,
          .x = 56,
          .y = 33,
          .gauge = &adiGauge,
          .children = adiGyroFlagChildren,
          .imageFlags = imageMovingPanelLit},
    .source = token(tokenGyroFlag),
    .hostScale = 1.0,
    .states = 1,
    .callback = gyroFlag,
};
static ElementHeader* adiRingChildren[] = {&adiGyroFlagIcon.h, nullptr};

static StaticImage adiRing = {
    .h = {.kind = kindStaticImage,
          .bitmapId = bitmapAdiDialRing,
          .gauge = &adiGauge,
          .children = adiRingChildren,
          .imageFlags = imageMovingPanelLit},
};
static ElementHeader* adiBankBarChildren[] = {&adiRing.h, nullptr};

// With a scale of 2, the callback's limit of 15 units gives 30 pixels, and the parked value of -35
// puts the bar 70 pixels left of its rest at x 141.
static Slider adiBankBarSlider = {
    .h = {.kind = kindSlider,
          .bitmapId = bitmapAdiBankCommandBar,
          .x = 141,
          .y = 83,
          .gauge = &adiGauge,
          .children = adiBankBarChildren,
          .imageFlags = imageMovingPanelLit},
    .xScale = 2,
    .xCallback = adiBankBar,
};
static ElementHeader* adiPitchBarChildren[] = {&adiBankBarSlider.h, nullptr};

// With a scale of 3, a difference of ten degrees already reaches the 30-pixel limit; the parked
// value of 20 puts the bar 60 pixels below its rest at y 140.
static Slider adiPitchBarSlider = {
    .h = {.kind = kindSlider,
          .bitmapId = bitmapAdiPitchCommandBar,
          .x = 38,
          .y = 140,
          .gauge = &adiGauge,
          .children = adiPitchBarChildren,
          .imageFlags = imageMovingPanelLit},
    .yScale = 3,
    .yCallback = adiPitchBar,
};
static ElementHeader* adiAircraftChildren[] = {&adiPitchBarSlider.h, nullptr};

// Driven straight by the setting with no callback: 100 gives -26 pixels, which raises the symbol,
// and -100 lowers it by the same amount.
static Slider adiAircraft = {
    .h = {.kind = kindSlider,
          .bitmapId = bitmapAdiMiniatureAircraft,
          .x = 42,
          .y = 140,
          .gauge = &adiGauge,
          .children = adiAircraftChildren,
          .imageFlags = imagePanelLit},
    .ySource = token(tokenAttitudeBar),
    .yScale = -0.26,
};
static ElementHeader* adiBankPointerChildren[] = {&adiAircraft.h, nullptr};

static Needle adiBankPointer = {
    .h = {.kind = kindNeedle,
          .bitmapId = bitmapAdiBankPointer,
          .x = 150,
          .y = 150,
          .pivotX = 106,
          .pivotY = 53,
          .gauge = &adiGauge,
          .children = adiBankPointerChildren,
          .failures = adiGyroFailures,
          .imageFlags = imageMovingPanelLit},
    .source = token(tokenBank),
    .table = adiBankScale,
    .tableRows = 2,
};
static ElementHeader* adiHorizonChildren[] = {&adiBankPointer.h, nullptr};

// Pitch is capped by the callback at 40 degrees, which is 104 pixels at a scale of 2.6. Bank has
// no callback, and its negative scale turns the card against the sign of the bank.
static Sprite adiHorizonCard = {
    .h = {.kind = kindSprite,
          .bitmapId = bitmapAdiHorizonCard,
          .pivotX = 150,
          .pivotY = 150,
          .gauge = &adiGauge,
          .children = adiHorizonChildren,
          .failures = adiGyroFailures,
          .imageFlags = imageMovingPanelLit},
    .ySource = token(tokenPitch),
    .yScale = 2.6,
    .angleSource = token(tokenBank),
    .angleScale = -1,
    .hostFloat1 = 1.0f,
    .hostFloat2 = 0.9f,
    .yCallback = adiHorizon,
};
static ElementHeader* adiFaceChildren[] = {&adiHorizonCard.h, nullptr};

static StaticImage adiFace = {
    .h = {.kind = kindStaticImage,
          .bitmapId = bitmapAdiFace,
          .gauge = &adiGauge,
          .children = adiFaceChildren,
          .imageFlags = imagePanelLit},
};
static ElementHeader* adiRoot[] = {&adiFace.h, nullptr};

// The inner parent moves the origin to 4,230, so the raising half covers x 4 to 38 and the
// lowering half 38 to 72, meeting at the knob's centre. The begin and end entries give the nesting
// by their order, so each parent needs its own end.
static MouseArea adiMouse[] = {
    parentBegin(43789),
    parentBegin(0, {4, 230, 68, 68}),
    keyArea({0, 0, 34, 68}, cursorUpArrow, flagsClickRepeat, keyAttitudeBarUp),
    keyArea({34, 0, 34, 68}, cursorDownArrow, flagsClickRepeat, keyAttitudeBarDown),
    parentEnd(),
    parentEnd(),
    tableEnd(),
};

GaugeHeader adiGauge = {
    .version = headerVersion,
    .name = "ADI",
    .rootList = adiRoot,
    .widthMm = 100,
    .mouseTable = adiMouse,
};

// ---- Standby_Attitude ----

static FailureRecord standbyGyroFailures[] = {
    {failAttitude, 0}, {failEngine, 0}, {failVacuum, 0}, {}};

// Turns toward the right as the value rises, the other way to the ADI's knob.
static NonlinearityRow standbyKnobScale[] = {{222, 223, -100}, {260, 223, 0}, {298, 223, 100}};

// The scale puts 0 straight above the centre at 260,261 and the two ends 45 degrees to either
// side.
static Needle standbyKnob = {
    .h = {.kind = kindNeedle,
          .bitmapId = bitmapStandbyAttitudeKnob,
          .x = 260,
          .y = 261,
          .pivotX = 38,
          .pivotY = 38,
          .gauge = &standbyAttitudeGauge,
          .failures = standbyGyroFailures,
          .imageFlags = imageMovingPanelLit},
    .source = token(tokenAttitudeBar),
    .table = standbyKnobScale,
    .tableRows = 3,
};
static ElementHeader* standbyBezelChildren[] = {&standbyKnob.h, nullptr};

static StaticImage standbyBezel = {
    .h = {.kind = kindStaticImage,
          .bitmapId = bitmapStandbyAttitudeBezel,
          .gauge = &standbyAttitudeGauge,
          .children = standbyBezelChildren,
          .imageFlags = imagePlain},
};
static ElementHeader* standbyFlagChildren[] = {&standbyBezel.h, nullptr};

// Uses the same callback as the ADI's gyro flag, so the same failures raise the flag on both
// gauges.
static Icon standbyGyroFlag = {
    .h = {.kind = kindIcon,
          .bitmapId = bitmapStandbyAttitudeGyroFlag,
          .x = 25,
          .y = 67,
          .gauge = &standbyAttitudeGauge,
          .children = standbyFlagChildren,
          .imageFlags = imageMovingPanelLit},
    .source = token(tokenGyroFlag),
    .hostScale = 1.0,
    .states = 1,
    .callback = gyroFlag,
};
static ElementHeader* standbyAircraftChildren[] = {&standbyGyroFlag.h, nullptr};

static Slider standbyAircraft = {
    .h = {.kind = kindSlider,
          .bitmapId = bitmapStandbyAttitudeAircraftSymbol,
          .x = 22,
          .y = 135,
          .gauge = &standbyAttitudeGauge,
          .children = standbyAircraftChildren,
          .imageFlags = imagePlain},
    .ySource = token(tokenAttitudeBar),
    .yScale = -0.3,
};
static ElementHeader* standbyRingChildren[] = {&standbyAircraft.h, nullptr};

// Has no pitch token, so the shared limit callback holds it at 0: the ring only turns.
static Sprite standbyBankRing = {
    .h = {.kind = kindSprite,
          .bitmapId = bitmapStandbyAttitudeBankRing,
          .x = 13,
          .y = 13,
          .pivotX = 141,
          .pivotY = 142,
          .gauge = &standbyAttitudeGauge,
          .children = standbyRingChildren,
          .failures = standbyGyroFailures,
          .imageFlags = imageMovingPanelLit},
    .yScale = 1,
    .angleSource = token(tokenBank),
    .angleScale = -1,
    .hostFloat1 = 1.0f,
    .hostFloat2 = 1.0f,
    .yCallback = standbyPitchLimit,
};
static ElementHeader* standbyLadderChildren[] = {&standbyBankRing.h, nullptr};

// Shares its bank source, angle scale and pivot with the ring, so the two turn as one; only the
// ladder also has a pitch source. At 1.88 pixels a degree, the 45-degree cap gives 84.6 pixels of
// travel.
static Sprite standbyLadder = {
    .h = {.kind = kindSprite,
          .bitmapId = bitmapStandbyAttitudePitchCard,
          .x = 13,
          .y = 13,
          .pivotX = 141,
          .pivotY = 142,
          .gauge = &standbyAttitudeGauge,
          .children = standbyLadderChildren,
          .failures = standbyGyroFailures,
          .imageFlags = imageMovingPanelLit},
    .ySource = token(tokenPitch),
    .yScale = 1.88,
    .angleSource = token(tokenBank),
    .angleScale = -1,
    .hostFloat1 = 1.0f,
    .hostFloat2 = 1.0f,
    .yCallback = standbyPitchLimit,
};
static ElementHeader* standbyFaceChildren[] = {&standbyLadder.h, nullptr};

static StaticImage standbyFace = {
    .h = {.kind = kindStaticImage,
          .bitmapId = bitmapStandbyAttitudeFace,
          .gauge = &standbyAttitudeGauge,
          .children = standbyFaceChildren,
          .imageFlags = imagePanelLit},
};
static ElementHeader* standbyRoot[] = {&standbyFace.h, nullptr};

// The raising half of this knob is on the right.
static MouseArea standbyMouse[] = {
    parentBegin(43789),
    tooltipText("Standby attitude gyro"),
    keyArea({222, 223, 38, 76}, cursorDownArrow, flagsClickRepeat, keyAttitudeBarDown),
    keyArea({260, 223, 38, 76}, cursorUpArrow, flagsClickRepeat, keyAttitudeBarUp),
    parentEnd(),
    tableEnd(),
};

GaugeHeader standbyAttitudeGauge = {
    .version = headerVersion,
    .name = "Standby_Attitude",
    .rootList = standbyRoot,
    .widthMm = 100,
    .mouseTable = standbyMouse,
};

// ---- callbacks ----

constexpr double adiPitchStop = 40;     // degrees of horizon card travel either way
constexpr double standbyPitchStop = 45; // degrees of pitch ladder travel either way
constexpr double barTravel = 30;        // pixels a steering bar moves at most
// Twice the steering limit, so a parked bar lies beyond any place it can be steered to.
constexpr double pitchBarParked = 60;   // pixels below rest while the flight director is off
constexpr double bankBarParked = 70;    // pixels left of rest while the flight director is off

// Expects low to be no greater than high; with the two reversed, every ordinary number comes back
// as high. A value equal to a limit is returned unchanged, and NaN fails both tests and passes
// through.
static double limited(double value, double low, double high) {
    if (value < low)
        value = low;
    if (value > high)
        value = high;
    return value;
}

static double KESTOVAR_CALL adiHorizon(ElementHeader* element) {
    const Sprite& card = *reinterpret_cast<Sprite*>(element);
    // The cap applies before the element's scale, so it works in degrees: a pitch of 55 returns
    // 40, and one of -12 returns -12.
    return limited(card.ySource.value, -adiPitchStop, adiPitchStop);
}

static double KESTOVAR_CALL standbyPitchLimit(ElementHeader* element) {
    const Sprite& card = *reinterpret_cast<Sprite*>(element);
    return limited(card.ySource.value, -standbyPitchStop, standbyPitchStop);
}

// A steering bar's travel for a command against the attitude, in units of the element's own
// scale, so that the limits and the parked place come out in pixels whatever the scale.
static double steeringBar(int32_t attitudeToken, int32_t commandToken, double scale,
                          double parkedPixels) {
    double attitude = readVar(attitudeToken);
    double command = readVar(commandToken);
    // Any value other than 1 parks the bar. This return has to come before the limit below, which
    // would hold a parked bar to 30 pixels instead of 60 or 70.
    if (readIntVar(tokenFlightDirector) != 1)
        return parkedPixels / scale;
    // The scale must be positive: zero would divide by zero, and a negative one would swap the
    // limits. For the pitch bar, a command of 5 against a pitch of 2 gives 3, or 9 pixels; a
    // difference of 20 is cut to 10, or 30 pixels.
    return limited(command - attitude, -barTravel / scale, barTravel / scale);
}

static double KESTOVAR_CALL adiPitchBar(ElementHeader* element) {
    const Slider& bar = *reinterpret_cast<Slider*>(element);
    return steeringBar(tokenPitch, tokenFdPitch, bar.yScale, pitchBarParked);
}

// Moves opposite to the sign of (command minus bank).
static double KESTOVAR_CALL adiBankBar(ElementHeader* element) {
    const Slider& bar = *reinterpret_cast<Slider*>(element);
    // The minus sign covers the parked value too, turning 35 into -35 and so parking the bar to
    // the left. A command of 10 against a bank of 4 returns -6, or 12 pixels left.
    return -steeringBar(tokenBank, tokenFdBank, bar.xScale, bankBarParked);
}

// The element's own token 288 plays no part.
static double KESTOVAR_CALL gyroFlag(ElementHeader*) {
    int32_t instrumentFailure = readIntVar(tokenInstrumentFailure);
    int32_t gyroFailure = readIntVar(tokenGyroFailure);
    // Either failure is enough to show the flag, and any nonzero value counts as failed.
    return lamp(instrumentFailure != 0 || gyroFailure != 0);
}

static double KESTOVAR_CALL adiComputerFlag(ElementHeader*) {
    return lamp(readIntVar(tokenInstrumentFailure) != 0);
}
