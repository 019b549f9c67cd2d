// Close_Subpanel: catalogue header and background; its behaviour is still to be built.
#include "model/definitions.h"
#include "module/catalogue.h"

// Describes a 19 mm gauge made of a single static image: the header leads to the image through the
// root list, the image points back to the header, and the service callback does nothing.
static void KESTOVAR_CALL closeSubpanelService(GaugeHeader*, int32_t, uint32_t) {}

static StaticImage closeSubpanelFace = {
    .h = {.kind = kindStaticImage,
          .bitmapId = 2050,
          .gauge = &closeSubpanelGauge,
          .imageFlags = 0x3},
};
// The closing nullptr ends the list; a further root element goes before it.
static ElementHeader* closeSubpanelRoot[] = {&closeSubpanelFace.h, nullptr};
static MouseArea closeSubpanelMouse[] = KESTOVAR_TOOLTIP_ONLY_MOUSE(0);

GaugeHeader closeSubpanelGauge = {
    .version = headerVersion,
    .name = "Close_Subpanel",
    .rootList = closeSubpanelRoot,
    .widthMm = 19,
    .mouseTable = closeSubpanelMouse,
    .service = closeSubpanelService,
};
