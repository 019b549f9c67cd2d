// Magnetic_Compass: the standby compass, a heading strip scrolling sideways behind a window
// with a lubber line. Token read: tokenMagneticHeading magnetic heading (degrees). Definition data
// only.
#include "model/definitions.h"
#include "module/catalogue.h"

static FailureRecord compassStripFailures[] = {{failCompass, 0}, {}};

// The x range runs from 360 down to 0 because the strip's labels rise from right to left; the
// equal y bounds hold the strip at one height.
static MovingImage compassStrip = {
    .h = {.kind = kindMovingImage,
          .bitmapId = bitmapCompassHeadingStrip,
          .x = 4,
          .y = 20,
          .gauge = &magneticCompassGauge,
          .failures = compassStripFailures,
          .imageFlags = imageMovingPanelLit},
    .xSource = token(tokenMagneticHeading),
    .xMin = 360,
    .xMax = 0,
    .yMin = 360,
    .yMax = 360,
};
static ElementHeader* compassBodyChildren[] = {&compassStrip.h, nullptr};

static StaticImage compassBody = {
    .h = {.kind = kindStaticImage,
          .bitmapId = bitmapCompassBody,
          .gauge = &magneticCompassGauge,
          .children = compassBodyChildren,
          .imageFlags = imagePlain},
};
static ElementHeader* compassRoot[] = {&compassBody.h, nullptr};

static MouseArea compassMouse[] = {
    parentBegin(43895),
    tooltipHelp(12728),
    parentEnd(),
    tableEnd(),
};

GaugeHeader magneticCompassGauge = {
    .version = headerVersion,
    .name = "Magnetic_Compass",
    .rootList = compassRoot,
    .widthMm = 100,
    .mouseTable = compassMouse,
};
