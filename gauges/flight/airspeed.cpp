// Airspeed: the knots dial, 40 to 440, with one needle on token tokenAirspeed (airspeed, knots).
// Definition data only: no callbacks, no state, no sound.
#include "model/definitions.h"
#include "module/catalogue.h"

// Lays out the airspeed dial as static data: the header leads to the face, the face to the needle,
// and the needle to the cover. The needle turns the airspeed variable into a direction through a
// table of dial points, so a change to the dial's marks means a change to that table. Elements are
// defined innermost first because each child list takes the address of an element that must
// already be declared.
static FailureRecord airspeedNeedleFailures[] = {{failAirspeed, 1}, {failPitotStatic, 2}, {}};

// Rows 1-2 and 16-17 share their points: the needle's lower and upper stops.
static NonlinearityRow airspeedScale[] = {
    {154, 271, -1},  {154, 271, 0},   {128, 266, 40},  {112, 260, 50},  {92, 246, 60},
    {70, 227, 70},   {54, 198, 80},   {62, 96, 110},   {100, 58, 130},  {141, 44, 150},
    {219, 66, 200},  {258, 120, 250}, {263, 176, 300}, {243, 223, 350}, {207, 255, 400},
    {172, 266, 440}, {172, 266, 500},
};

static StaticImage airspeedCover = {
    .h = {.kind = kindStaticImage,
          .bitmapId = bitmapAirspeedBezel,
          .gauge = &airspeedGauge,
          .imageFlags = imagePlain},
};
static ElementHeader* airspeedNeedleChildren[] = {&airspeedCover.h, nullptr};

// The table's points surround 153,154, where pixel 12,5 of the needle bitmap sits. tableRows must
// match the table's 17 rows.
static Needle airspeedNeedle = {
    .h = {.kind = kindNeedle,
          .bitmapId = bitmapAirspeedNeedle,
          .x = 153,
          .y = 154,
          .pivotX = 12,
          .pivotY = 5,
          .gauge = &airspeedGauge,
          .children = airspeedNeedleChildren,
          .failures = airspeedNeedleFailures,
          .imageFlags = imageMovingPanelLit},
    .source = token(tokenAirspeed),
    .table = airspeedScale,
    .tableRows = 17,
};
static ElementHeader* airspeedFaceChildren[] = {&airspeedNeedle.h, nullptr};

static StaticImage airspeedFace = {
    .h = {.kind = kindStaticImage,
          .bitmapId = bitmapAirspeedFace,
          .gauge = &airspeedGauge,
          .children = airspeedFaceChildren,
          .imageFlags = imagePanelLit},
};
static ElementHeader* airspeedRoot[] = {&airspeedFace.h, nullptr};

static MouseArea airspeedMouse[] = KESTOVAR_TOOLTIP_ONLY_MOUSE(43778);

GaugeHeader airspeedGauge = {
    .version = headerVersion,
    .name = "Airspeed",
    .rootList = airspeedRoot,
    .widthMm = 100,
    .mouseTable = airspeedMouse,
};
