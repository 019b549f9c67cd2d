// Radio_Altimeter and Radio_Alt_Switch: the radio altimeter with its decision-height marker, knob
// and lamp, the push-button that switches it on and off, and the spoken height call-outs.
// Reads tokens tokenRadioAltitude (radio altitude, m), tokenDecisionHeight (decision height, m),
// tokenDecisionHeightLamp (decision-height lamp), tokenOnGround (on-ground condition),
// tokenVerticalSpeed (vertical speed, m/s times 256) and tokenNavSupply (supply level). Sends
// keyDecisionHeightUp (decision height up) and keyDecisionHeightDown (decision height down), each
// with 1 below 300 ft (the fine step) and 0 above. Parameter text: "s1" enables the call-outs.
#include <cmath>

#include "gauges/common/icon_gauge.h"
#include "gauges/common/lamp.h"
#include "gauges/common/two_position_switch.h"
#include "model/definitions.h"
#include "model/host_access.h"
#include "model/key_events.h"
#include "model/units.h"
#include "module/catalogue.h"
#include "params/params.h"
#include "sound/gauge_sound.h"

static void KESTOVAR_CALL radioAltimeterService(GaugeHeader* gauge, int32_t code, uint32_t extra);
static double KESTOVAR_CALL radioAltPointer(ElementHeader* element);
static double KESTOVAR_CALL radioAltDecisionLamp(ElementHeader* element);
static double KESTOVAR_CALL radioAltKnob(ElementHeader* element);
static int32_t KESTOVAR_CALL radioAltDecisionDown(MousePoint* point, uint32_t flags);
static int32_t KESTOVAR_CALL radioAltDecisionUp(MousePoint* point, uint32_t flags);
static double KESTOVAR_CALL radioAltSwitchLamp(ElementHeader* element);
static int32_t KESTOVAR_CALL radioAltSwitchClick(MousePoint* point, uint32_t flags);

constexpr double metresOf(double feet) {
    return feet / feetPerMetre;
}

// ---- Radio_Altimeter definitions ----

static FailureRecord radioAltPointerFailures[] = {{failElectrical, 2}, {}};
static FailureRecord radioAltLampFailures[] = {{failElectrical, 3}, {}};

// Shared by the pointer and the marker. The first and last two rows are the stops at 0 and
// 2500 ft; the host writes each row's angle into it, which the knob reads.
static NonlinearityRow radioAltScale[] = {
    {152, 40, -0.3048}, {152, 40, 0},    {277, 150, 30.48}, {152, 276, 91.44}, {61, 227, 152.4},
    {35, 150, 304.8},   {75, 58, 609.6}, {94, 50, 762},     {94, 50, 30479.7},
};
constexpr int32_t radioAltScaleRows = sizeof radioAltScale / sizeof radioAltScale[0];

static Needle radioAltKnobNeedle = {
    .h = {.kind = kindNeedle,
          .bitmapId = bitmapRadioAltimeterDhKnob,
          .x = 277,
          .y = 277,
          .pivotX = 33,
          .pivotY = 33,
          .gauge = &radioAltimeterGauge,
          .imageFlags = imageMoving},
    .source = token(tokenDecisionHeight),
    .callback = radioAltKnob,
};
static ElementHeader* radioAltLampChildren[] = {&radioAltKnobNeedle.h, nullptr};

static Icon radioAltLamp = {
    .h = {.kind = kindIcon,
          .bitmapId = bitmapRadioAltimeterDhLampDark,
          .x = 10,
          .y = 10,
          .gauge = &radioAltimeterGauge,
          .children = radioAltLampChildren,
          .failures = radioAltLampFailures,
          .imageFlags = imageGlowing},
    .source = token(tokenDecisionHeightLamp),
    .hostScale = 0.0,
    .states = 2,
    .callback = radioAltDecisionLamp,
};
static ElementHeader* radioAltBezelChildren[] = {&radioAltLamp.h, nullptr};

static StaticImage radioAltBezel = {
    .h = {.kind = kindStaticImage,
          .bitmapId = bitmapRadioAltimeterBezel,
          .gauge = &radioAltimeterGauge,
          .children = radioAltBezelChildren,
          .imageFlags = imagePlain},
};
static ElementHeader* radioAltMarkerChildren[] = {&radioAltBezel.h, nullptr};

// The knob finds this needle as the first child of the root's first child.
static Needle radioAltMarker = {
    .h = {.kind = kindNeedle,
          .bitmapId = bitmapRadioAltimeterDhMarker,
          .x = 152,
          .y = 150,
          .pivotX = 0,
          .pivotY = 8,
          .gauge = &radioAltimeterGauge,
          .children = radioAltMarkerChildren,
          .imageFlags = imageMovingPanelLit},
    .source = token(tokenDecisionHeight),
    .table = radioAltScale,
    .tableRows = radioAltScaleRows,
};
static ElementHeader* radioAltPointerChildren[] = {&radioAltMarker.h, nullptr};

static Needle radioAltPointerNeedle = {
    .h = {.kind = kindNeedle,
          .bitmapId = bitmapRadioAltimeterPointer,
          .x = 152,
          .y = 150,
          .pivotX = 14,
          .pivotY = 14,
          .gauge = &radioAltimeterGauge,
          .children = radioAltPointerChildren,
          .failures = radioAltPointerFailures,
          .imageFlags = imageMovingPanelLit},
    .source = token(tokenRadioAltitude),
    .table = radioAltScale,
    .tableRows = radioAltScaleRows,
    .callback = radioAltPointer,
};
static ElementHeader* radioAltDialChildren[] = {&radioAltPointerNeedle.h, nullptr};

static StaticImage radioAltDial = {
    .h = {.kind = kindStaticImage,
          .bitmapId = bitmapRadioAltimeterFace,
          .gauge = &radioAltimeterGauge,
          .children = radioAltDialChildren,
          .imageFlags = imagePanelLit},
};
static ElementHeader* radioAltRoot[] = {&radioAltDial.h, nullptr};

static MouseArea radioAltimeterMouse[] = {
    parentBegin(43540),
    clickArea({244, 244, 33, 66}, cursorDownArrow, flagsClickRepeat, radioAltDecisionDown),
    clickArea({277, 244, 33, 66}, cursorUpArrow, flagsClickRepeat, radioAltDecisionUp),
    parentEnd(),
    tableEnd(),
};

GaugeHeader radioAltimeterGauge = {
    .version = headerVersion,
    .name = "Radio_Altimeter",
    .rootList = radioAltRoot,
    .widthMm = 90,
    .mouseTable = radioAltimeterMouse,
    .service = radioAltimeterService,
};

// ---- Radio_Alt_Switch definitions ----

static GaugeSound radioAltSwitchSound;
constinit static IconGauge radioAltSwitch = iconGauge(&radioAltSwitch, &radioAltSwitchGauge,
                                                      {.face = bitmapRadioAltSwitchLampDark,
                                                       .icon = bitmapRadioAltSwitchLampLit,
                                                       .iconFlags = imageGlowing,
                                                       .callback = radioAltSwitchLamp});

static MouseArea radioAltSwitchMouse[] = {
    parentBegin(0),
    tooltipText("Radio altimeter switch and light"),
    clickArea({0, 0, 90, 90}, cursorHand, flagsClick, radioAltSwitchClick),
    parentEnd(),
    tableEnd(),
};

GaugeHeader radioAltSwitchGauge = {
    .version = headerVersion,
    .name = "Radio_Alt_Switch",
    .rootList = radioAltSwitch.root,
    .widthMm = 30,
    .mouseTable = radioAltSwitchMouse,
    .service = switchSoundService<&radioAltSwitchSound>,
};

// ---- call-outs ----

struct CallOut {
    double height;      // metres
    double descentRate; // ft/min: the filtered vertical speed must be below minus this
    SoundBuffer buffer;
    uint16_t waveId;
    int32_t volume; // hundredths of a decibel
};

constexpr int32_t callOutVolume = -500;
constexpr int32_t fixedCallOuts = 12;
constexpr int32_t decisionCallOut = fixedCallOuts; // the last record; its height follows 615

// The fixed call-outs in the order they are tried, then the decision-height call.
static CallOut callOuts[fixedCallOuts + 1] = {
    {metresOf(2500), 100, nullptr, waveCallOut2500, callOutVolume},
    {metresOf(1000), 100, nullptr, waveCallOut1000, callOutVolume},
    {metresOf(500), 50, nullptr, waveCallOut500, callOutVolume},
    {metresOf(400), 50, nullptr, waveCallOut400, callOutVolume},
    {metresOf(300), 50, nullptr, waveCallOut300, callOutVolume},
    {metresOf(200), 50, nullptr, waveCallOut200, callOutVolume},
    {metresOf(100), 50, nullptr, waveCallOut100, callOutVolume},
    {metresOf(50), 10, nullptr, waveCallOut50, callOutVolume},
    {metresOf(40), 10, nullptr, waveCallOut40, callOutVolume},
    {metresOf(30), 10, nullptr, waveCallOut30, callOutVolume},
    {metresOf(20), 10, nullptr, waveCallOut20, callOutVolume},
    {metresOf(10), 10, nullptr, waveCallOut10, callOutVolume},
    {0, 50, nullptr, waveCallOutMinimums, callOutVolume},
};

// ---- state ----

// Off at load; survives kills and installs of both gauges.
static int32_t radioAltimeterOn = 0;
static int32_t callOutsEnabled = 0;
static double previousRadioAltitude = 0;
static double filteredVerticalSpeed = 0; // ft/min
static SimVar radioAltitudeVar = token(tokenRadioAltitude);
static SimVar decisionHeightVar = token(tokenDecisionHeight);
static SimVar verticalSpeedVar = token(tokenVerticalSpeed);
// One device for all thirteen call-out buffers.
static void* callOutModule = nullptr;
static HostWindow callOutWindow = nullptr;
static SoundDevice callOutDevice = nullptr;

// ---- callbacks ----

static int32_t loadCallOut(CallOut* callOut) {
    if (loadWaveResource(callOutWindow, &callOutDevice, &callOut->buffer, callOut->waveId,
                         callOutModule) <= 0)
        return 0;
    return setSoundVolume(&callOut->buffer, callOut->volume);
}

static void killCallOuts();

static void installCallOuts(GaugeHeader* gauge, uint32_t extra) {
    double option = 0;
    readNumber(gauge, "s", &option);
    callOutsEnabled = option == 1 ? 1 : 0;
    if (callOutsEnabled == 0)
        return;
    // Every placement shares the one device and its buffers: what an earlier install opened is
    // released first, so that it is not lost.
    killCallOuts();
    callOutModule = reinterpret_cast<void*>(static_cast<uintptr_t>(extra));
    callOutWindow = findHostWindow();
    if (createSoundDevice(callOutWindow, &callOutDevice) == 0)
        return;
    if (loadCallOut(&callOuts[decisionCallOut]) == 0)
        return;
    for (int32_t i = 0; i < fixedCallOuts; ++i)
        if (loadCallOut(&callOuts[i]) == 0)
            return;
}

// Starts when the altitude passed down through the height since the last frame during a
// descent, unless its own recording still plays.
static int32_t tryCallOut(CallOut* callOut, double previous, double current) {
    if (callOut->height < current || callOut->height > previous)
        return 0;
    if (!(filteredVerticalSpeed < -callOut->descentRate))
        return 0;
    if (callOut->buffer == nullptr || isSoundPlaying(&callOut->buffer) != 0)
        return 0;
    playSound(&callOut->buffer, 0);
    return 1;
}

static void preUpdateCallOuts() {
    previousRadioAltitude = radioAltitudeVar.value;
    lookupVar(&radioAltitudeVar);
    lookupVar(&decisionHeightVar);
    callOuts[decisionCallOut].height = decisionHeightVar.value;
    lookupVar(&verticalSpeedVar);
    double feetPerMinute = verticalSpeedVar.value / 256 * feetPerMetre * 60;
    // A reading that is not a number would stay in the filter for good, and silence the
    // call-outs (or call them at level flight) until the module is loaded again: it is left out.
    double filtered = 0.9 * filteredVerticalSpeed + 0.1 * feetPerMinute;
    if (filtered - filtered == 0) // false for NaN and the infinities alone
        filteredVerticalSpeed = filtered;

    if (radioAltimeterOn == 0 || callOutsEnabled == 0)
        return;
    if (readVar(tokenNavSupply) < lowestSupply)
        return;
    // At most one new call-out per frame; the decision height goes first.
    double current = radioAltitudeVar.value;
    if (tryCallOut(&callOuts[decisionCallOut], previousRadioAltitude, current) != 0)
        return;
    for (int32_t i = 0; i < fixedCallOuts; ++i)
        if (tryCallOut(&callOuts[i], previousRadioAltitude, current) != 0)
            return;
}

static void killCallOuts() {
    for (int32_t i = 0; i < fixedCallOuts; ++i)
        releaseSoundBuffer(&callOuts[i].buffer);
    releaseSoundBuffer(&callOuts[decisionCallOut].buffer);
    releaseSoundDevice(&callOutDevice);
}

static void KESTOVAR_CALL radioAltimeterService(GaugeHeader* gauge, int32_t code, uint32_t extra) {
    switch (code) {
    case serviceInstall: installCallOuts(gauge, extra); break;
    case servicePreUpdate: preUpdateCallOuts(); break;
    case serviceKill: killCallOuts(); break;
    case serviceRadioAltimeter:
        lookupVar(&radioAltitudeVar);
        previousRadioAltitude = radioAltitudeVar.value;
        break;
    default: break;
    }
}

static double KESTOVAR_CALL radioAltPointer(ElementHeader* element) {
    return radioAltimeterOn != 0 ? needleValue(element) : 0;
}

static double KESTOVAR_CALL radioAltDecisionLamp(ElementHeader* element) {
    double onGround = readVar(tokenOnGround);
    if (radioAltimeterOn == 0 || onGround == 1.0)
        return 0;
    return iconValue(element);
}

// The row angles the host wrote into the table, interpolated linearly at the value; beyond the
// ends the end segment is extrapolated.
static double angleAtValue(double value, const NonlinearityRow* rows, int32_t count) {
    if (rows == nullptr || count < 1)
        return 0;
    // A value on a row lies strictly inside no segment: it takes the row's own angle.
    for (int32_t i = 0; i < count; ++i)
        if (rows[i].value == value)
            return rows[i].hostAngle;
    if (count < 2)
        return rows[0].hostAngle;
    int32_t last = count - 1;
    int32_t i = 0;
    if ((value - rows[0].value) * (value - rows[last].value) >= 0) {
        bool nearerFirst = std::fabs(value - rows[0].value) < std::fabs(value - rows[last].value);
        i = nearerFirst ? 0 : last - 1;
    } else {
        while (i < last - 1 && (rows[i].value - value) * (rows[i + 1].value - value) >= 0)
            ++i;
    }
    double span = rows[i].value - rows[i + 1].value;
    if (span == 0)
        return rows[i].hostAngle;
    return ((value - rows[i + 1].value) * rows[i].hostAngle +
            (rows[i].value - value) * rows[i + 1].hostAngle) /
           span;
}

// Turns twenty times as far as the marker, through the marker's table in this placement.
static double KESTOVAR_CALL radioAltKnob(ElementHeader* element) {
    GaugeHeader* gauge = element->gauge;
    if (gauge == nullptr || gauge->rootList == nullptr || gauge->rootList[0] == nullptr)
        return 0;
    ElementHeader** level1 = gauge->rootList[0]->children;
    if (level1 == nullptr || level1[0] == nullptr || level1[0]->children == nullptr)
        return 0;
    ElementHeader* marker = level1[0]->children[0];
    if (marker == nullptr || marker->kind != kindNeedle)
        return 0;
    auto* needle = reinterpret_cast<Needle*>(marker);
    double value = needleValue(element);
    return 20 * angleAtValue(value, needle->table, needle->tableRows);
}

// Below 300 ft the decision height moves in fine steps (value 1).
static int32_t decisionStep(double decisionHeight) {
    return decisionHeight < metresOf(300) ? 1 : 0;
}

static int32_t KESTOVAR_CALL radioAltDecisionUp(MousePoint*, uint32_t) {
    double decisionHeight = readVar(tokenDecisionHeight);
    if (decisionHeight < metresOf(2500))
        triggerKeyEvent(keyDecisionHeightUp, decisionStep(decisionHeight));
    return 0;
}

static int32_t KESTOVAR_CALL radioAltDecisionDown(MousePoint*, uint32_t) {
    double decisionHeight = readVar(tokenDecisionHeight);
    if (decisionHeight > 0)
        triggerKeyEvent(keyDecisionHeightDown, decisionStep(decisionHeight));
    return 0;
}

static double KESTOVAR_CALL radioAltSwitchLamp(ElementHeader*) {
    return lamp(radioAltimeterOn == 1);
}

static int32_t KESTOVAR_CALL radioAltSwitchClick(MousePoint*, uint32_t) {
    clickGaugeSound(&radioAltSwitchSound);
    radioAltimeterOn = radioAltimeterOn == 0 ? 1 : 0;
    return 0;
}
