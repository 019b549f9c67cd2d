// The smallest gauge shape: a face with one icon in front of it. The switches, the single lamps,
// the gear handle and the flap switch are all this shape with their own bitmaps and callbacks.
#pragma once

#include "gauges/common/element_values.h"
#include "model/definitions.h"

struct IconGaugeShape {
    int32_t face; // bitmap of the background
    int32_t icon; // bitmap of the icon's first state; the others follow it
    int32_t states = 1;
    int32_t x = 0, y = 0; // where the icon stands on the face
    uint32_t iconFlags = imagePlain;
    int32_t token = 0; // what the icon shows, or 0
    ElementCallback callback = nullptr;
    FailureRecord failure = {}; // key 0: none
};

// The element tree of one gauge: the face, with the icon as its only child.
struct IconGauge {
    StaticImage face;
    Icon icon;
    ElementHeader* faceChildren[2];
    ElementHeader* root[2]; // the header's root list
    FailureRecord failures[2];
};

// self is the record being initialised, so that its lists can point into it:
//   constinit static IconGauge lamp = iconGauge(&lamp, &lampGauge, {...});
constexpr IconGauge iconGauge(IconGauge* self, GaugeHeader* gauge, const IconGaugeShape& shape) {
    return {
        .face = {.h = {.kind = kindStaticImage,
                       .bitmapId = shape.face,
                       .gauge = gauge,
                       .children = self->faceChildren,
                       .imageFlags = imagePlain}},
        .icon = {.h = {.kind = kindIcon,
                       .bitmapId = shape.icon,
                       .x = shape.x,
                       .y = shape.y,
                       .gauge = gauge,
                       .failures = shape.failure.key != 0 ? self->failures : nullptr,
                       .imageFlags = shape.iconFlags},
                 .source = token(shape.token),
                 .hostScale = 1.0,
                 .states = shape.states,
                 .callback = shape.callback},
        .faceChildren = {&self->icon.h, nullptr},
        .root = {&self->face.h, nullptr},
        .failures = {shape.failure, {}},
    };
}
