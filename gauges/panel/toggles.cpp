// The twelve panel-window toggles: 19 mm buttons that open, close and switch the host's panel
// windows. Map_Toggle, Kneeboard_Toggle and ATC_Toggle are pure data: their click areas carry the
// key events 66432, 65876 and 65564, which the host sends itself. The other nine share one
// service and one click callback that their parameter text configures completely:
//   "b"  install: picture, bitmap 2000 to 2080 in steps of 10 (a bad value ends the install)
//   "h"  install: tooltip, a tooltip name or help id
//   "a"  first install only: key event 66508 with a window id
//   "o", "c", "t"  click, every occurrence: key events 66507, 66508, 66506 with a window id
//   "p"  click: 65875 once for 0, 65734 n times for n > 0, 65735 -n times for n < 0
// Without a parameter text a click toggles window 0 through the host's window service.
// They read no tokens and play no sound.
#include "model/definitions.h"
#include "model/host_access.h"
#include "module/catalogue.h"
#include "params/params.h"

static void KESTOVAR_CALL windowToggleService(GaugeHeader* gauge, int32_t code, uint32_t extra);
static int32_t KESTOVAR_CALL windowToggleClick(MousePoint* point, uint32_t mouseFlags);

constexpr MouseBox toggleBox = {3, 3, 13, 13};

constexpr MouseArea keyToggleArea(int32_t keyEvent) {
    return keyArea(toggleBox, cursorClick, flagsClick, keyEvent);
}
constexpr MouseArea windowToggleArea =
    clickArea(toggleBox, cursorClick, flagsClick, windowToggleClick);

// One toggle: a 19 mm header, its picture as the root and only element, and its mouse table
// (the entries given, then the parent end and the end).
#define KESTOVAR_TOGGLE(prefix, gaugeName, picture, serviceCallback, ...)                          \
    static StaticImage prefix##Face = {.h = {.kind = kindStaticImage,                              \
                                             .bitmapId = picture,                                  \
                                             .gauge = &prefix##Gauge,                              \
                                             .imageFlags = 0x3}};                                  \
    static ElementHeader* prefix##Root[] = {&prefix##Face.h, nullptr};                             \
    static MouseArea prefix##Mouse[] = {__VA_ARGS__, parentEnd(), tableEnd()};                     \
    GaugeHeader prefix##Gauge = {.version = headerVersion,                                         \
                                 .name = gaugeName,                                                \
                                 .rootList = prefix##Root,                                         \
                                 .widthMm = 19,                                                    \
                                 .mouseTable = prefix##Mouse,                                      \
                                 .service = serviceCallback}

// clang-format off
KESTOVAR_TOGGLE(mapToggle, "Map_Toggle", 60, nullptr,
                parentBegin(43919), keyToggleArea(66432));
KESTOVAR_TOGGLE(kneeboardToggle, "Kneeboard_Toggle", 50, nullptr,
                parentBegin(43923), keyToggleArea(65876));
KESTOVAR_TOGGLE(atcToggle, "ATC_Toggle", 70, nullptr,
                parentBegin(43924), keyToggleArea(65564));

KESTOVAR_TOGGLE(invisibleToggle, "Invisible_Toggle", 2000, windowToggleService,
                parentBegin(0), windowToggleArea);
KESTOVAR_TOGGLE(radiosToggle, "Radios_Toggle", 2010, windowToggleService,
                parentBegin(43910), windowToggleArea);
KESTOVAR_TOGGLE(gpsToggle, "GPS_Toggle", 2020, windowToggleService,
                parentBegin(43911), windowToggleArea);
KESTOVAR_TOGGLE(throttleToggle, "Throttle_Toggle", 2030, windowToggleService,
                parentBegin(43912), windowToggleArea);
KESTOVAR_TOGGLE(compassToggle, "Compass_Toggle", 2040, windowToggleService,
                parentBegin(43913), windowToggleArea);
KESTOVAR_TOGGLE(closeSubpanel, "Close_Subpanel", 2050, windowToggleService,
                parentBegin(0), tooltipText("Close the subpanel"), windowToggleArea);
KESTOVAR_TOGGLE(showYoke, "Show_Yoke", 2060, windowToggleService,
                parentBegin(0), tooltipText("Display/Hide the yoke"), windowToggleArea);
KESTOVAR_TOGGLE(overheadToggle, "Overhead_Toggle", 2070, windowToggleService,
                parentBegin(43925), windowToggleArea);
KESTOVAR_TOGGLE(pedestalToggle, "Pedestal_Toggle", 2080, windowToggleService,
                parentBegin(0), tooltipText("Display/Hide Pedestal"), windowToggleArea);
// clang-format on

// The nine pictures any callback toggle may show.
constexpr int32_t firstPicture = 2000;
constexpr int32_t lastPicture = 2080;
constexpr int32_t pictureStep = 10;

// Window events, each sent with a window id as its value.
constexpr int32_t keyWindowToggle = 66506; // "t"
constexpr int32_t keyWindowOpen = 66507;   // "o"
constexpr int32_t keyWindowClose = 66508;  // "c", and "a" at the first install

// The events of "p".
constexpr int32_t keyPanelStepNone = 65875;
constexpr int32_t keyPanelStepForward = 65734;
constexpr int32_t keyPanelStepBack = 65735;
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

static void KESTOVAR_CALL windowToggleService(GaugeHeader* gauge, int32_t code, uint32_t) {
    if (code != serviceInstall || gauge == nullptr)
        return;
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
