// Turb_Temp: turbine temperature of one engine, needle and four-digit Celsius readout.
// Reads token tokenTurbineTemperature1 (turbine temperature, degrees Rankine; moved to the placed
// engine at install) and token tokenInstrumentFailure (instrument failure, an integer; never
// remapped). Sends no key events.

#include "gauges/common/lamp.h"
#include "gauges/common/text_memo.h"
#include "model/definitions.h"
#include "model/host_access.h"
#include "model/units.h"
#include "module/catalogue.h"
#include "params/engine_remap.h"

static double KESTOVAR_CALL turbTempText(ElementHeader* element);
static double KESTOVAR_CALL turbTempFlag(ElementHeader* element);
static FailureRecord turbTempFailures[] = {{failEngine, 0}, {}};

// 0, 500 and 1000 degrees Celsius.
static NonlinearityRow turbTempScale[] = {
    {48, 209, 491.67},
    {150, 36, 1391.67},
    {248, 207, 2291.67},
};

static StaticImage turbTempCover = {
    .h = {.kind = kindStaticImage,
          .bitmapId = bitmapTurbTempBezel,
          .gauge = &turbTempGauge,
          .imageFlags = imagePlain},
};
static ElementHeader* turbTempFlagChildren[] = {&turbTempCover.h, nullptr};

static Icon turbTempWarningFlag = {
    .h = {.kind = kindIcon,
          .bitmapId = bitmapTurbTempFlag,
          .x = 139,
          .y = 139,
          .gauge = &turbTempGauge,
          .children = turbTempFlagChildren,
          .failures = turbTempFailures,
          .imageFlags = imagePlain},
    .hostScale = 1.0,
    .states = 1,
    .callback = turbTempFlag,
};
static ElementHeader* turbTempNeedleChildren[] = {&turbTempWarningFlag.h, nullptr};

static Needle turbTempNeedle = {
    .h = {.kind = kindNeedle,
          .bitmapId = bitmapTurbTempNeedle,
          .x = 150,
          .y = 150,
          .pivotX = 13,
          .pivotY = 12,
          .gauge = &turbTempGauge,
          .children = turbTempNeedleChildren,
          .failures = turbTempFailures,
          .imageFlags = imageMovingPanelLit},
    .source = token(tokenTurbineTemperature1),
    .table = turbTempScale,
    .tableRows = 3,
};
static ElementHeader* turbTempTextChildren[] = {&turbTempNeedle.h, nullptr};

static TextString turbTempReadout = {
    .h = {.kind = kindTextString,
          .bitmapId = bitmapNone,
          .x = 99,
          .y = 208,
          .gauge = &turbTempGauge,
          .children = turbTempTextChildren,
          .failures = turbTempFailures,
          .imageFlags = imageGlowing},
    .source = {token(tokenTurbineTemperature1), token(0), token(0)},
    .boxWidth = 100,
    .boxHeight = 30,
    .textColour = 0x0060D0,
    .backgroundColour = 0x000000,
    .highlightColour = 0xFFFFFF,
    .fontFace = "Quartz",
    .fontWeight = fontNormal,
    .charset = charsetDefault,
    .formatFlags = textCentredLine,
    .chars = 4,
    .callback = turbTempText,
};
static ElementHeader* turbTempFaceChildren[] = {&turbTempReadout.h, nullptr};

static StaticImage turbTempFace = {
    .h = {.kind = kindStaticImage,
          .bitmapId = bitmapTurbTempFace,
          .gauge = &turbTempGauge,
          .children = turbTempFaceChildren,
          .imageFlags = imagePanelLit},
};
static ElementHeader* turbTempRoot[] = {&turbTempFace.h, nullptr};

static MouseArea turbTempMouse[] = KESTOVAR_TOOLTIP_ONLY_MOUSE(43811);

GaugeHeader turbTempGauge = {
    .version = headerVersion,
    .name = "Turb_Temp",
    .rootList = turbTempRoot,
    .widthMm = 100,
    .mouseTable = turbTempMouse,
    .service = engineGaugeService,
};

// Degrees Celsius, written as at least four digits. The text never outgrows the box: a
// temperature that needs more characters is cut to the box's width.
static double KESTOVAR_CALL turbTempText(ElementHeader* element) {
    auto* text = reinterpret_cast<TextString*>(element);
    double celsius = celsiusFromRankine(text->source[0].value);
    if (text->buffer != nullptr && text->chars > 0)
        writeFormatted(text, "%04.0f", celsius);
    return celsius;
}

// 0 shows the striped flag, -1 hides it.
static double KESTOVAR_CALL turbTempFlag(ElementHeader*) {
    return lamp(readIntVar(tokenInstrumentFailure) != 0);
}
