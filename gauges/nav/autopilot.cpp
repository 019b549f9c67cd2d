// Autopilot: the flight director mode knob (OFF, HDG, RADIO, GS), the three-position master
// switch, the VERTICAL (altitude hold) switch and the four mode lamps.
// Reads tokens tokenFlightDirector (flight director on), tokenOnGround (on ground), tokenAirspeed
// (airspeed, knots), tokenAltitudeHold (altitude hold), tokenHeadingMode (heading mode),
// tokenRadioMode (radio mode), tokenGlideSlopeMode (glide-slope mode); tokenAutopilotMaster stands
// in the master switch element but the picture follows apMasterSwitch. Sends
// keyAutopilotOn/keyAutopilotOff (autopilot on/off), keyYawDamperOn/keyYawDamperOff (yaw damper
// on/off), keyAltitudeHoldToggle (altitude hold toggle), keyFlightDirectorToggle (flight director
// toggle), keyHeadingModeOn/keyHeadingModeOff (heading on/off), keyRadioModeOn/keyRadioModeOff
// (radio on/off), keyGlideSlopeOn/keyGlideSlopeOff (glide slope on/off), all with value 0.
#include "gauges/common/element_values.h"
#include "gauges/common/sound_service.h"
#include "model/definitions.h"
#include "model/host_access.h"
#include "model/key_events.h"
#include "module/catalogue.h"

static void KESTOVAR_CALL autopilotService(GaugeHeader* gauge, int32_t code, uint32_t extra);
static double KESTOVAR_CALL autopilotLamp(ElementHeader* element);
static double KESTOVAR_CALL autopilotVerticalSwitch(ElementHeader* element);
static double KESTOVAR_CALL autopilotModeKnob(ElementHeader* element);
static double KESTOVAR_CALL autopilotMasterSwitch(ElementHeader* element);
static int32_t KESTOVAR_CALL autopilotMasterUp(MousePoint* point, uint32_t flags);
static int32_t KESTOVAR_CALL autopilotMasterOff(MousePoint* point, uint32_t flags);
static int32_t KESTOVAR_CALL autopilotMasterDown(MousePoint* point, uint32_t flags);
static int32_t KESTOVAR_CALL autopilotVerticalClick(MousePoint* point, uint32_t flags);
static int32_t KESTOVAR_CALL autopilotKnobTowardOff(MousePoint* point, uint32_t flags);
static int32_t KESTOVAR_CALL autopilotKnobTowardGs(MousePoint* point, uint32_t flags);

// ---- definitions ----

static FailureRecord autopilotIconFailures[] = {{failElectrical, 2}, {}};

static Icon autopilotMasterIcon = {
    .h = {.kind = kindIcon,
          .bitmapId = bitmapAutopilotMasterSwitchMiddle,
          .x = 248,
          .y = 138,
          .gauge = &autopilotGauge,
          .failures = autopilotIconFailures,
          .imageFlags = imagePlain},
    .source = token(tokenAutopilotMaster),
    .hostScale = 1.0,
    .states = 3,
    .callback = autopilotMasterSwitch,
};
static ElementHeader* autopilotKnobChildren[] = {&autopilotMasterIcon.h, nullptr};

static Icon autopilotKnobIcon = {
    .h = {.kind = kindIcon,
          .bitmapId = bitmapAutopilotModeKnobOff,
          .x = 35,
          .y = 29,
          .gauge = &autopilotGauge,
          .children = autopilotKnobChildren,
          .failures = autopilotIconFailures,
          .imageFlags = imagePlain},
    .hostScale = 1.0,
    .states = 4,
    .callback = autopilotModeKnob,
};
static ElementHeader* autopilotVerticalChildren[] = {&autopilotKnobIcon.h, nullptr};

static Icon autopilotVerticalIcon = {
    .h = {.kind = kindIcon,
          .bitmapId = bitmapAutopilotVerticalSwitchDown,
          .x = 249,
          .y = 15,
          .gauge = &autopilotGauge,
          .children = autopilotVerticalChildren,
          .failures = autopilotIconFailures,
          .imageFlags = imagePlain},
    .source = token(tokenAltitudeHold),
    .hostScale = 1.0,
    .states = 2,
    .callback = autopilotVerticalSwitch,
};
static ElementHeader* autopilotHdgLampChildren[] = {&autopilotVerticalIcon.h, nullptr};

static Icon autopilotHdgLamp = {
    .h = {.kind = kindIcon,
          .bitmapId = bitmapAutopilotGreenLamp,
          .x = 29,
          .y = 177,
          .gauge = &autopilotGauge,
          .children = autopilotHdgLampChildren,
          .failures = autopilotIconFailures,
          .imageFlags = imageGlowing},
    .source = token(tokenHeadingMode),
    .hostScale = 1.0,
    .states = 1,
    .callback = autopilotLamp,
};
static ElementHeader* autopilotRadioLampChildren[] = {&autopilotHdgLamp.h, nullptr};

static Icon autopilotRadioLamp = {
    .h = {.kind = kindIcon,
          .bitmapId = bitmapAutopilotGreenLamp,
          .x = 105,
          .y = 177,
          .gauge = &autopilotGauge,
          .children = autopilotRadioLampChildren,
          .failures = autopilotIconFailures,
          .imageFlags = imageGlowing},
    .source = token(tokenRadioMode),
    .hostScale = 1.0,
    .states = 1,
    .callback = autopilotLamp,
};
static ElementHeader* autopilotGsLampChildren[] = {&autopilotRadioLamp.h, nullptr};

static Icon autopilotGsLamp = {
    .h = {.kind = kindIcon,
          .bitmapId = bitmapAutopilotAmberLamp,
          .x = 193,
          .y = 177,
          .gauge = &autopilotGauge,
          .children = autopilotGsLampChildren,
          .failures = autopilotIconFailures,
          .imageFlags = imageGlowing},
    .source = token(tokenGlideSlopeMode),
    .hostScale = 1.0,
    .states = 1,
    .callback = autopilotLamp,
};
static ElementHeader* autopilotBaroLampChildren[] = {&autopilotGsLamp.h, nullptr};

static Icon autopilotBaroLamp = {
    .h = {.kind = kindIcon,
          .bitmapId = bitmapAutopilotAmberLamp,
          .x = 20,
          .y = 144,
          .gauge = &autopilotGauge,
          .children = autopilotBaroLampChildren,
          .failures = autopilotIconFailures,
          .imageFlags = imageGlowing},
    .source = token(tokenAltitudeHold),
    .hostScale = 1.0,
    .states = 1,
    .callback = autopilotLamp,
};
static ElementHeader* autopilotPanelChildren[] = {&autopilotBaroLamp.h, nullptr};

static StaticImage autopilotPanel = {
    .h = {.kind = kindStaticImage,
          .bitmapId = bitmapAutopilotFace,
          .gauge = &autopilotGauge,
          .children = autopilotPanelChildren,
          .imageFlags = imagePlain},
};
static ElementHeader* autopilotRoot[] = {&autopilotPanel.h, nullptr};

static MouseArea autopilotMouse[] = {
    parentBegin(44032),
    clickArea({248, 119, 19, 19}, cursorHand, flagsClick, autopilotMasterUp),
    clickArea({248, 138, 19, 19}, cursorHand, flagsClick, autopilotMasterOff),
    clickArea({248, 157, 19, 19}, cursorHand, flagsClick, autopilotMasterDown),
    clickArea({249, 15, 20, 34}, cursorHand, flagsClick, autopilotVerticalClick),
    clickArea({35, 29, 30, 60}, cursorDownArrow, flagsClick, autopilotKnobTowardOff),
    clickArea({65, 29, 30, 60}, cursorUpArrow, flagsClick, autopilotKnobTowardGs),
    parentEnd(),
    tableEnd(),
};

GaugeHeader autopilotGauge = {
    .version = headerVersion,
    .name = "Autopilot",
    .rootList = autopilotRoot,
    .widthMm = 150,
    .mouseTable = autopilotMouse,
    .service = autopilotService,
};

// Master switch positions and the events each sends after its click.
enum MasterSwitch : uint32_t { masterOff = 0, masterAutopilot = 1, masterYawDamp = 2 };
struct MasterMove {
    uint32_t position;
    int32_t events[2]; // 0 ends
};
static const MasterMove masterUp = {masterAutopilot, {keyAutopilotOn, 0}};
static const MasterMove masterMiddle = {masterOff, {keyAutopilotOff, keyYawDamperOff}};
static const MasterMove masterDown = {masterYawDamp, {keyYawDamperOn, 0}};

enum ModeKnob : uint32_t { knobOff = 0, knobHdg = 1, knobRadio = 2, knobGs = 3 };

// One direction of the mode knob: the end stop, when the flight director is toggled, and the
// events sent by the knob's position after the step (0 ends).
struct KnobTurn {
    int32_t step;
    uint32_t stop;
    int32_t toggleWhenDirector; // the flight director state that the step toggles
    bool toggleWhenKnobOn;      // ... when the knob is away from OFF after the step
    int32_t events[4][2];       // by position
};
// Toward OFF: the off event of the mode left, then the on event of the mode reached.
static const KnobTurn knobTowardOff = {
    .step = -1,
    .stop = knobOff,
    .toggleWhenDirector = 1,
    .toggleWhenKnobOn = false,
    .events = {{keyHeadingModeOff, 0},
               {keyRadioModeOff, keyHeadingModeOn},
               {keyGlideSlopeOff, keyRadioModeOn},
               {0, 0}},
};
// Toward GS: only the on event of the mode reached.
static const KnobTurn knobTowardGs = {
    .step = 1,
    .stop = knobGs,
    .toggleWhenDirector = 0,
    .toggleWhenKnobOn = true,
    .events = {{0, 0}, {keyHeadingModeOn, 0}, {keyRadioModeOn, 0}, {keyGlideSlopeOn, 0}},
};

// ---- state ----

static uint32_t apMasterSwitch = masterOff;
static uint32_t fdsModeKnob = knobOff;
static GaugeSound autopilotSound;

// ---- callbacks ----

static void KESTOVAR_CALL autopilotService(GaugeHeader*, int32_t code, uint32_t extra) {
    if (code == serviceInstall) {
        apMasterSwitch = masterOff;
        fdsModeKnob = knobOff;
    }
    serviceGaugeSound(&autopilotSound, code, extra, waveSwitchClick);
}

static double KESTOVAR_CALL autopilotLamp(ElementHeader* element) {
    return iconValue(element) - 1;
}

static double KESTOVAR_CALL autopilotVerticalSwitch(ElementHeader* element) {
    return iconValue(element);
}

static double KESTOVAR_CALL autopilotMasterSwitch(ElementHeader*) {
    return apMasterSwitch;
}

// Slow on the ground with the flight director on: every mode off and the knob back to OFF.
static double KESTOVAR_CALL autopilotModeKnob(ElementHeader*) {
    int32_t director = readIntVar(tokenFlightDirector);
    double onGround = readVar(tokenOnGround);
    double airspeed = readVar(tokenAirspeed);
    if (director == 1 && airspeed < 50 && onGround > 0) {
        triggerKeyEvent(keyGlideSlopeOff, 0);
        triggerKeyEvent(keyRadioModeOff, 0);
        triggerKeyEvent(keyHeadingModeOff, 0);
        triggerKeyEvent(keyFlightDirectorToggle, 0);
        fdsModeKnob = knobOff;
    }
    return fdsModeKnob;
}

static void sendEvents(const int32_t (&events)[2]) {
    for (int32_t event : events)
        if (event != 0)
            triggerKeyEvent(event, 0);
}

static void moveMasterSwitch(const MasterMove& move) {
    apMasterSwitch = move.position;
    clickGaugeSound(&autopilotSound);
    sendEvents(move.events);
}

static int32_t KESTOVAR_CALL autopilotMasterUp(MousePoint*, uint32_t) {
    moveMasterSwitch(masterUp);
    return 0;
}

static int32_t KESTOVAR_CALL autopilotMasterOff(MousePoint*, uint32_t) {
    moveMasterSwitch(masterMiddle);
    return 0;
}

static int32_t KESTOVAR_CALL autopilotMasterDown(MousePoint*, uint32_t) {
    moveMasterSwitch(masterDown);
    return 0;
}

static int32_t KESTOVAR_CALL autopilotVerticalClick(MousePoint*, uint32_t) {
    clickGaugeSound(&autopilotSound);
    triggerKeyEvent(keyAltitudeHoldToggle, 0);
    return 0;
}

// At the end stop nothing moves and nothing clicks, but the events are sent again.
static void turnModeKnob(const KnobTurn& turn) {
    int32_t director = readIntVar(tokenFlightDirector);
    if (fdsModeKnob != turn.stop) {
        fdsModeKnob = static_cast<uint32_t>(static_cast<int32_t>(fdsModeKnob) + turn.step);
        clickGaugeSound(&autopilotSound);
    }
    if (director == turn.toggleWhenDirector && (fdsModeKnob != knobOff) == turn.toggleWhenKnobOn)
        triggerKeyEvent(keyFlightDirectorToggle, 0);
    sendEvents(turn.events[fdsModeKnob]);
}

static int32_t KESTOVAR_CALL autopilotKnobTowardOff(MousePoint*, uint32_t) {
    turnModeKnob(knobTowardOff);
    return 0;
}

static int32_t KESTOVAR_CALL autopilotKnobTowardGs(MousePoint*, uint32_t) {
    turnModeKnob(knobTowardGs);
    return 0;
}
