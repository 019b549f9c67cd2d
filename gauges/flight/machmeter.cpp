// Machmeter: Mach meter marked 0.4 to 0.9, one needle on the Mach number. At install it reads
// the maximum operating Mach number from its parameter text ("MMO_0.78") into its gauge word.
// Token read: tokenMach Mach number (1/20480 Mach), through the needle's own variable. Key events:
// none.
#include "model/definitions.h"
#include "module/catalogue.h"
#include "params/params.h"

static void KESTOVAR_CALL machmeterService(GaugeHeader* gauge, int32_t code, uint32_t extra);

constexpr double machUnit = 1.0 / 20480; // Mach per token 64 unit

// Mach numbers in the token's unit, divided by the unit in double precision as the install
// does: the 0.7 row holds 14335.999999999998.
constexpr double mach(double m) {
    return m / machUnit;
}

// Rows 8 and 9 share their point: the stop just short of the top from Mach 1 on.
static NonlinearityRow machScale[] = {
    {150, 30, mach(0)},   {171, 38, mach(0.4)},  {200, 44, mach(0.45)},
    {234, 67, mach(0.5)}, {236, 236, mach(0.7)}, {119, 266, mach(0.8)},
    {30, 150, mach(0.9)}, {131, 41, mach(1.0)},  {131, 41, mach(2.0)},
};

static StaticImage machmeterBezel = {
    .h = {.kind = kindStaticImage,
          .bitmapId = bitmapMachmeterBezel,
          .gauge = &machmeterGauge,
          .imageFlags = imagePlain},
};
static ElementHeader* machmeterNeedleChildren[] = {&machmeterBezel.h, nullptr};

static Needle machmeterNeedle = {
    .h = {.kind = kindNeedle,
          .bitmapId = bitmapMachmeterNeedle,
          .x = 150,
          .y = 150,
          .pivotX = 49,
          .pivotY = 27,
          .gauge = &machmeterGauge,
          .children = machmeterNeedleChildren,
          .imageFlags = imageMovingPanelLit},
    .source = token(tokenMach),
    .table = machScale,
    .tableRows = 9,
};
static ElementHeader* machmeterFaceChildren[] = {&machmeterNeedle.h, nullptr};

static StaticImage machmeterFace = {
    .h = {.kind = kindStaticImage,
          .bitmapId = bitmapMachmeterFace,
          .gauge = &machmeterGauge,
          .children = machmeterFaceChildren,
          .imageFlags = imagePanelLit},
};
static ElementHeader* machmeterRoot[] = {&machmeterFace.h, nullptr};

static MouseArea machmeterMouse[] = KESTOVAR_TOOLTIP_ONLY_MOUSE(41441);

// The gauge word holds the maximum operating Mach number in token 64 units: Mach 0.9 by default.
// No element reads it; the red limit mark is painted on the face.
GaugeHeader machmeterGauge = {
    .version = headerVersion,
    .name = "Machmeter",
    .rootList = machmeterRoot,
    .widthMm = 100,
    .mouseTable = machmeterMouse,
    .service = machmeterService,
    .gaugeWord = 18432,
};

// ---- callbacks ----

static void KESTOVAR_CALL machmeterService(GaugeHeader* gauge, int32_t code, uint32_t) {
    if (code != serviceInstall)
        return;
    double limit = static_cast<uint32_t>(gauge->gaugeWord) * machUnit;
    readNumber(gauge, "MMO_", &limit);
    double word = limit / machUnit;
    // A limit that does not fit the word (or is not a number) leaves the word as it was.
    if (word > -1.0 && word < 4294967296.0)
        gauge->gaugeWord = static_cast<int32_t>(static_cast<uint32_t>(word));
}
