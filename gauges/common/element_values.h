// The values the host looked up for an element's own tokens before calling its callback.
#pragma once

#include "model/host_access.h"
#include "model/records.h"

inline double iconValue(const ElementHeader* icon) {
    return reinterpret_cast<const Icon*>(icon)->source.value;
}

// For an icon on one of the integer tokens.
inline int32_t iconIntValue(const ElementHeader* icon) {
    return intValue(reinterpret_cast<const Icon*>(icon)->source);
}

inline double needleValue(const ElementHeader* needle) {
    return reinterpret_cast<const Needle*>(needle)->source.value;
}

inline double sliderYValue(const ElementHeader* slider) {
    return reinterpret_cast<const Slider*>(slider)->ySource.value;
}

inline double spriteAngleValue(const ElementHeader* sprite) {
    return reinterpret_cast<const Sprite*>(sprite)->angleSource.value;
}
