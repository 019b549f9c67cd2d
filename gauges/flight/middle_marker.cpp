// Middle_Marker: the marker beacon lamp, lit while a marker is received.
// Token read: tokenMarker marker beacon state (nonzero while over a marker). Key events: none.
#include "gauges/common/lamp.h"
#include "model/definitions.h"
#include "model/host_access.h"
#include "module/catalogue.h"

static double KESTOVAR_CALL markerLamp(ElementHeader* element);

static FailureRecord markerFailures[] = {{failAvionics, 3}, {}};

static Icon markerLit = {
    .h = {.kind = kindIcon,
          .bitmapId = bitmapMarkerLampLit,
          .gauge = &middleMarkerGauge,
          .failures = markerFailures,
          .imageFlags = imageGlowing},
    .source = token(tokenMarker),
    .hostScale = 1.0,
    .states = 1,
    .callback = markerLamp,
};
static ElementHeader* markerDarkChildren[] = {&markerLit.h, nullptr};

static StaticImage markerDark = {
    .h = {.kind = kindStaticImage,
          .bitmapId = bitmapMarkerLampDark,
          .gauge = &middleMarkerGauge,
          .children = markerDarkChildren,
          .imageFlags = imagePlain},
};
static ElementHeader* markerRoot[] = {&markerDark.h, nullptr};

static MouseArea markerMouse[] = KESTOVAR_TOOLTIP_ONLY_MOUSE(43848);

GaugeHeader middleMarkerGauge = {
    .version = headerVersion,
    .name = "Middle_Marker",
    .rootList = markerRoot,
    .widthMm = 100,
    .mouseTable = markerMouse,
};

// ---- callbacks ----

// Dark (-1) lets the static picture of the unlit lamp show.
static double KESTOVAR_CALL markerLamp(ElementHeader*) {
    return lamp(readVar(tokenMarker) != 0);
}
