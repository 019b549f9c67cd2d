// Bendix_DME: the DME indicator's distance, speed and time readouts, its unit labels and its
// NAV source knob. Its service callback also switches every radio head off at install and
// refreshes every radio's decoded copy before each frame.
// Tokens read: tokenDmeDistance (distance, NM; negative: no station), tokenDmeSpeed (speed, kt),
// tokenDmeTime (time, min), tokenDmeSource (source: 1 NAV1, 2 NAV2); at pre-update
// tokenCom1Frequency, tokenCom2Frequency, tokenAdfKilohertz, tokenAdfTenths, tokenNav1Frequency,
// tokenNav2Frequency, 38. Key events sent: keyDmeSourceToggle (source toggle); at install
// keyRadioOff four times and keyAdfToneOff once.
#include <cstring>

#include "gauges/common/element_values.h"
#include "gauges/common/text_memo.h"
#include "gauges/radios/radio_heads.h"
#include "gauges/radios/radio_state.h"
#include "model/definitions.h"
#include "model/host_access.h"
#include "model/key_events.h"
#include "module/catalogue.h"

static double KESTOVAR_CALL dmeDistanceString(ElementHeader*);
static double KESTOVAR_CALL dmeSpeedString(ElementHeader*);
static double KESTOVAR_CALL dmeTimeString(ElementHeader*);
static double KESTOVAR_CALL dmeMilesLabel(ElementHeader*);
static double KESTOVAR_CALL dmeKnotsLabel(ElementHeader*);
static double KESTOVAR_CALL dmeMinutesLabel(ElementHeader*);
static double KESTOVAR_CALL dmeSourceIcon(ElementHeader*);
static int32_t KESTOVAR_CALL dmeSourceArea(MousePoint*, uint32_t);
static void KESTOVAR_CALL dmeService(GaugeHeader*, int32_t, uint32_t);

// ---- definitions ----

static FailureRecord dmeTextFailures[] = {{failAvionics, 3}, {}};

// Red Quartz figures on black; the distance is every string's second token, the no-signal test.
constexpr TextString dmeText(int32_t x, int32_t y, int32_t width, int32_t firstToken, int32_t chars,
                             ElementCallback callback) {
    return {.h = {.kind = kindTextString,
                  .bitmapId = bitmapNone,
                  .x = x,
                  .y = y,
                  .gauge = &bendixDmeGauge,
                  .failures = dmeTextFailures,
                  .imageFlags = imageGlowing},
            .source = {token(firstToken), token(tokenDmeDistance)},
            .boxWidth = width,
            .boxHeight = 12,
            .textColour = 0x0000ff,
            .backgroundColour = 0x000000,
            .highlightColour = 0xffffff,
            .fontFace = "Quartz",
            .fontWeight = fontNormal,
            .charset = charsetDefault,
            .formatFlags = textCentredLine,
            .chars = chars,
            .callback = callback};
}

static constinit TextString dmeDistance =
    dmeText(14, 9, 32, tokenDmeDistance, 4, dmeDistanceString);
static constinit TextString dmeSpeed = dmeText(47, 9, 32, tokenDmeSpeed, 4, dmeSpeedString);
static constinit TextString dmeTime = dmeText(80, 9, 22, tokenDmeTime, 2, dmeTimeString);
static constinit TextString dmeMiles = dmeText(18, 21, 21, tokenDmeDistance, 2, dmeMilesLabel);
static constinit TextString dmeKnots = dmeText(50, 21, 21, tokenDmeSpeed, 4, dmeKnotsLabel);
static constinit TextString dmeMinutes = dmeText(76, 21, 24, tokenDmeTime, 3, dmeMinutesLabel);

static Icon dmeSourceKnob = {
    .h = {.kind = kindIcon,
          .bitmapId = bitmapDmeSourceKnobNav1,
          .x = 51,
          .y = 37,
          .gauge = &bendixDmeGauge,
          .imageFlags = imagePlain},
    .source = token(tokenDmeSource),
    .hostScale = 1,
    .states = 2,
    .callback = dmeSourceIcon,
};

static ElementHeader* dmeFaceChildren[] = {&dmeDistance.h,   &dmeSpeed.h, &dmeTime.h,
                                           &dmeMiles.h,      &dmeKnots.h, &dmeMinutes.h,
                                           &dmeSourceKnob.h, nullptr};

static StaticImage dmeFace = {
    .h = {.kind = kindStaticImage,
          .bitmapId = bitmapDmeFace,
          .gauge = &bendixDmeGauge,
          .children = dmeFaceChildren,
          .imageFlags = imagePlain},
};
static ElementHeader* dmeRoot[] = {&dmeFace.h, nullptr};

static MouseArea dmeMouse[] = {
    parentBegin(0),
    tooltipHelp(12664),
    clickArea({51, 37, 15, 15}, cursorHand, flagsClick, dmeSourceArea),
    parentEnd(),
    tableEnd(),
};

GaugeHeader bendixDmeGauge = {
    .version = headerVersion,
    .name = "Bendix_DME",
    .rootList = dmeRoot,
    .widthMm = 100,
    .mouseTable = dmeMouse,
    .service = dmeService,
};

// ---- globals ----

static GaugeSound dmeSound;

// ---- callbacks ----

// No station received, or the paired NAV head switched off. The pairing is the one the source
// icon saw on the frame before.
static bool dmeNoReading(const TextString& t) {
    return t.source[1].value < 0 || (dmeSource == 1 && nav1PowerOn == 0) ||
           (dmeSource == 2 && nav2PowerOn == 0);
}

// The value's text, or null where it is wider than the field.
static const char* fitted(const TextString& t, const char* format, double v) {
    int length = 0;
    const char* text = memoFormat(&t.h, format, v, &length);
    return length >= 0 && length <= t.chars ? text : nullptr;
}

// Writes the text, or the field's dashes for null: a reading that does not fit shows as none.
static void writeReadout(TextString& t, const char* text) {
    if (text == nullptr) {
        std::memset(t.buffer, '-', t.chars);
        t.buffer[t.chars] = '\0';
        return;
    }
    copyText(&t, text, static_cast<int>(std::strlen(text)));
}

static double KESTOVAR_CALL dmeDistanceString(ElementHeader* e) {
    TextString& t = *reinterpret_cast<TextString*>(e);
    double v = t.source[0].value;
    const char* shown = nullptr;
    if (!dmeNoReading(t)) {
        // From 99.95 up one decimal rounds to 100.0, a figure too many: whole miles instead.
        if (v < 100)
            shown = fitted(t, "%-4.1f", v);
        if (shown == nullptr)
            shown = fitted(t, "%04.0f", v);
    }
    writeReadout(t, shown);
    return v;
}

static double wholeReadout(ElementHeader* e, const char* format) {
    TextString& t = *reinterpret_cast<TextString*>(e);
    double v = t.source[0].value;
    writeReadout(t, dmeNoReading(t) ? nullptr : fitted(t, format, v));
    return v;
}

static double KESTOVAR_CALL dmeSpeedString(ElementHeader* e) {
    return wholeReadout(e, "%03.0f");
}
static double KESTOVAR_CALL dmeTimeString(ElementHeader* e) {
    return wholeReadout(e, "%02.0f");
}

static double label(ElementHeader* e, const char* text) {
    TextString& t = *reinterpret_cast<TextString*>(e);
    writeReadout(t, text);
    return t.source[0].value;
}

static double KESTOVAR_CALL dmeMilesLabel(ElementHeader* e) {
    return label(e, "NM");
}
static double KESTOVAR_CALL dmeKnotsLabel(ElementHeader* e) {
    return label(e, "KT");
}
static double KESTOVAR_CALL dmeMinutesLabel(ElementHeader* e) {
    return label(e, "MIN");
}

// State 0 for NAV1, 1 for NAV2; any other pairing draws no knob rather than a state the icon
// does not have.
static double KESTOVAR_CALL dmeSourceIcon(ElementHeader* e) {
    dmeSource = iconIntValue(e);
    return dmeSource == 1 || dmeSource == 2 ? dmeSource - 1 : -1;
}

// Works whatever the NAV heads' power; the knob follows when token 355 has changed.
static int32_t KESTOVAR_CALL dmeSourceArea(MousePoint*, uint32_t) {
    clickGaugeSound(&dmeSound);
    triggerKeyEvent(keyDmeSourceToggle, 0);
    return 0;
}

static void KESTOVAR_CALL dmeService(GaugeHeader*, int32_t code, uint32_t extra) {
    if (code == serviceInstall)
        switchAllRadiosOff();
    serviceGaugeSound(&dmeSound, code, extra, waveKnobClick);
    if (code == servicePreUpdate)
        refreshAllRadioCopies();
}
