// The twelve panel-window toggles: 19 mm buttons that open, close and switch the host's panel
// windows. Map_Toggle, Kneeboard_Toggle and ATC_Toggle are pure data: their click areas carry the
// key events keyMapToggle, keyKneeboardToggle and keyAtcWindowToggle, which the host sends itself.
// The other nine share one service and one click callback that their parameter text configures
// completely:
//   "b"  install: picture, bitmap 2000 to 2080 in steps of 10 (a bad value ends the install)
//   "h"  install: tooltip, a tooltip name or help id
//   "a"  first install only: key event keyWindowClose with a window id
//   "o", "c", "t"  click, every occurrence: key events keyWindowOpen, keyWindowClose,
//   keyWindowToggle with a window id "p"  click: keyPanelStepNone once for 0, keyPanelStepForward n
//   times for n > 0, keyPanelStepBack -n times for n < 0
// Without a parameter text a click toggles window 0 through the host's window service.
// They read no tokens and play no sound.
#include "model/definitions.h"
#include "model/host_access.h"
#include "model/key_events.h"
#include "module/catalogue.h"
#include "params/params.h"

static void KESTOVAR_CALL windowToggleService(GaugeHeader* gauge, int32_t code, uint32_t extra);
static int32_t KESTOVAR_CALL windowToggleClick(MousePoint* point, uint32_t mouseFlags);

constexpr MouseBox toggleBox = {3, 3, 13, 13};

constexpr MouseArea keyToggleArea(int32_t keyEvent) {
    return keyArea(toggleBox, cursorHand, flagsClick, keyEvent);
}
constexpr MouseArea windowToggleArea =
    clickArea(toggleBox, cursorHand, flagsClick, windowToggleClick);

// One toggle's picture: the root and only element of its gauge.
struct ToggleFace {
    StaticImage face;
    ElementHeader* root[2]; // the header's root list
};

// self is the record being initialised, so that the root list can point into it.
constexpr ToggleFace toggleFace(ToggleFace* self, GaugeHeader* gauge, int32_t picture) {
    return {.face = {.h = {.kind = kindStaticImage,
                           .bitmapId = picture,
                           .gauge = gauge,
                           .imageFlags = imagePlain}},
            .root = {&self->face.h, nullptr}};
}

constexpr GaugeHeader toggleGauge(const char* name, ToggleFace* face, MouseArea* mouse,
                                  GaugeServiceCallback service) {
    return {.version = headerVersion,
            .name = name,
            .rootList = face->root,
            .widthMm = 19,
            .mouseTable = mouse,
            .service = service};
}

constinit static ToggleFace mapToggleFace =
    toggleFace(&mapToggleFace, &mapToggleGauge, bitmapMapToggle);
static MouseArea mapToggleMouse[] = {parentBegin(43919), keyToggleArea(keyMapToggle), parentEnd(),
                                     tableEnd()};
GaugeHeader mapToggleGauge = toggleGauge("Map_Toggle", &mapToggleFace, mapToggleMouse, nullptr);

constinit static ToggleFace kneeboardToggleFace =
    toggleFace(&kneeboardToggleFace, &kneeboardToggleGauge, bitmapKneeboardToggle);
static MouseArea kneeboardToggleMouse[] = {parentBegin(43923), keyToggleArea(keyKneeboardToggle),
                                           parentEnd(), tableEnd()};
GaugeHeader kneeboardToggleGauge =
    toggleGauge("Kneeboard_Toggle", &kneeboardToggleFace, kneeboardToggleMouse, nullptr);

constinit static ToggleFace atcToggleFace =
    toggleFace(&atcToggleFace, &atcToggleGauge, bitmapAtcToggle);
static MouseArea atcToggleMouse[] = {parentBegin(43924), keyToggleArea(keyAtcWindowToggle),
                                     parentEnd(), tableEnd()};
GaugeHeader atcToggleGauge = toggleGauge("ATC_Toggle", &atcToggleFace, atcToggleMouse, nullptr);

constinit static ToggleFace invisibleToggleFace =
    toggleFace(&invisibleToggleFace, &invisibleToggleGauge, bitmapInvisibleToggle);
static MouseArea invisibleToggleMouse[] = {parentBegin(0), windowToggleArea, parentEnd(),
                                           tableEnd()};
GaugeHeader invisibleToggleGauge = toggleGauge("Invisible_Toggle", &invisibleToggleFace,
                                               invisibleToggleMouse, windowToggleService);

constinit static ToggleFace radiosToggleFace =
    toggleFace(&radiosToggleFace, &radiosToggleGauge, bitmapRadiosToggle);
static MouseArea radiosToggleMouse[] = {parentBegin(43910), windowToggleArea, parentEnd(),
                                        tableEnd()};
GaugeHeader radiosToggleGauge =
    toggleGauge("Radios_Toggle", &radiosToggleFace, radiosToggleMouse, windowToggleService);

constinit static ToggleFace gpsToggleFace =
    toggleFace(&gpsToggleFace, &gpsToggleGauge, bitmapGpsToggle);
static MouseArea gpsToggleMouse[] = {parentBegin(43911), windowToggleArea, parentEnd(), tableEnd()};
GaugeHeader gpsToggleGauge =
    toggleGauge("GPS_Toggle", &gpsToggleFace, gpsToggleMouse, windowToggleService);

constinit static ToggleFace throttleToggleFace =
    toggleFace(&throttleToggleFace, &throttleToggleGauge, bitmapThrottleToggle);
static MouseArea throttleToggleMouse[] = {parentBegin(43912), windowToggleArea, parentEnd(),
                                          tableEnd()};
GaugeHeader throttleToggleGauge =
    toggleGauge("Throttle_Toggle", &throttleToggleFace, throttleToggleMouse, windowToggleService);

constinit static ToggleFace compassToggleFace =
    toggleFace(&compassToggleFace, &compassToggleGauge, bitmapCompassToggle);
static MouseArea compassToggleMouse[] = {parentBegin(43913), windowToggleArea, parentEnd(),
                                         tableEnd()};
GaugeHeader compassToggleGauge =
    toggleGauge("Compass_Toggle", &compassToggleFace, compassToggleMouse, windowToggleService);

constinit static ToggleFace closeSubpanelFace =
    toggleFace(&closeSubpanelFace, &closeSubpanelGauge, bitmapCloseSubpanel);
static MouseArea closeSubpanelMouse[] = {parentBegin(0), tooltipText("Close the subpanel"),
                                         windowToggleArea, parentEnd(), tableEnd()};
GaugeHeader closeSubpanelGauge =
    toggleGauge("Close_Subpanel", &closeSubpanelFace, closeSubpanelMouse, windowToggleService);

constinit static ToggleFace showYokeFace =
    toggleFace(&showYokeFace, &showYokeGauge, bitmapShowYoke);
static MouseArea showYokeMouse[] = {parentBegin(0), tooltipText("Display/Hide the yoke"),
                                    windowToggleArea, parentEnd(), tableEnd()};
GaugeHeader showYokeGauge =
    toggleGauge("Show_Yoke", &showYokeFace, showYokeMouse, windowToggleService);

constinit static ToggleFace overheadToggleFace =
    toggleFace(&overheadToggleFace, &overheadToggleGauge, bitmapOverheadToggle);
static MouseArea overheadToggleMouse[] = {parentBegin(43925), windowToggleArea, parentEnd(),
                                          tableEnd()};
GaugeHeader overheadToggleGauge =
    toggleGauge("Overhead_Toggle", &overheadToggleFace, overheadToggleMouse, windowToggleService);

constinit static ToggleFace pedestalToggleFace =
    toggleFace(&pedestalToggleFace, &pedestalToggleGauge, bitmapPedestalToggle);
static MouseArea pedestalToggleMouse[] = {parentBegin(0), tooltipText("Display/Hide Pedestal"),
                                          windowToggleArea, parentEnd(), tableEnd()};
GaugeHeader pedestalToggleGauge =
    toggleGauge("Pedestal_Toggle", &pedestalToggleFace, pedestalToggleMouse, windowToggleService);

// The nine pictures any callback toggle may show.
constexpr int32_t firstPicture = bitmapInvisibleToggle;
constexpr int32_t lastPicture = bitmapPedestalToggle;
constexpr int32_t pictureStep = 10;

// The text is anyone's to edit: a "p" count beyond this is clamped, so that a click can never
// send billions of events.
constexpr int32_t maxPanelSteps = 100;

// The gauge word once the first install has applied "a".
constexpr int32_t toggleInstalled = 1;

static void sendWindowEvent(const char* value, int32_t keyEvent) {
    int32_t window = windowIdFromName(value);
    if (window >= 0)
        triggerKeyEvent(keyEvent, window);
}

// Every occurrence of the key before the first comment character, in text order.
static void sendWindowEvents(const char* text, const char* key, int32_t keyEvent) {
    for (const char* found = findToken(text, key); found != nullptr;
         found = findToken(found + 1, key))
        sendWindowEvent(found + 1, keyEvent);
}

static void sendPanelSteps(const char* value) {
    int32_t n;
    leadingInteger(value, &n); // saturated when out of range: clamped below all the same
    if (n == 0) {
        triggerKeyEvent(keyPanelStepNone, 0);
        return;
    }
    int32_t keyEvent = n > 0 ? keyPanelStepForward : keyPanelStepBack;
    // Compared before negating: -n would overflow for the most negative integer.
    int32_t count =
        n > 0 ? (n < maxPanelSteps ? n : maxPanelSteps) : (n > -maxPanelSteps ? -n : maxPanelSteps);
    for (int32_t i = 0; i < count; ++i)
        triggerKeyEvent(keyEvent, 0);
}

// Not inline: its register saves would stand at the top of the service callback, ahead of the
// code test that every pre-update stops at.
[[gnu::noinline]] static void applyToggleOptions(GaugeHeader* gauge) {
    const char* text = gauge->parameters;

    const char* picture = findToken(text, "b");
    if (picture != nullptr) {
        ElementHeader* root = gauge->rootList != nullptr ? gauge->rootList[0] : nullptr;
        int32_t bitmap;
        if (root == nullptr || !leadingInteger(picture + 1, &bitmap) || bitmap % pictureStep != 0 ||
            bitmap < firstPicture || bitmap > lastPicture)
            return;
        root->bitmapId = bitmap;
    }

    const char* tooltip = findToken(text, "h");
    if (tooltip != nullptr && gauge->mouseTable != nullptr)
        gauge->mouseTable[0].helpId = helpIdFromName(tooltip + 1);

    if (gauge->gaugeWord == 0) {
        const char* opening = findToken(text, "a");
        if (opening != nullptr)
            sendWindowEvent(opening + 1, keyWindowClose);
        gauge->gaugeWord = toggleInstalled;
    }
}

static void KESTOVAR_CALL windowToggleService(GaugeHeader* gauge, int32_t code, uint32_t) {
    if (code == serviceInstall && gauge != nullptr)
        applyToggleOptions(gauge);
}

static int32_t KESTOVAR_CALL windowToggleClick(MousePoint* point, uint32_t) {
    GaugeHeader* gauge = point != nullptr ? point->gauge : nullptr;
    const char* text = gauge != nullptr ? gauge->parameters : nullptr;
    if (text == nullptr || text[0] == '\0') {
        toggleWindow(0);
        return 0;
    }
    sendWindowEvents(text, "o", keyWindowOpen);
    sendWindowEvents(text, "c", keyWindowClose);
    sendWindowEvents(text, "t", keyWindowToggle);
    const char* steps = findToken(text, "p");
    if (steps != nullptr)
        sendPanelSteps(steps + 1);
    return 0;
}
