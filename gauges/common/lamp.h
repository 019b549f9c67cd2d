// Lamps: one-state icons whose callback returns 0 to light the lamp and -1 to leave the unlit
// lamp of the face showing. Every one-state icon (flags, hatches) follows the same rule.
#pragma once

#include <cmath>
#include <cstddef>

#include "model/definitions.h"

constexpr uint32_t lampFlags = imageGlowing;

// The state of a one-state icon: 0 draws it, -1 leaves what is behind it showing.
inline double lamp(bool lit) {
    return lit ? 0.0 : -1.0;
}

// Lit in the second half of each period of the clock (seconds). fmod keeps the clock's sign.
inline bool blinkPhase(double clock, double period) {
    return std::fmod(clock, period) > period / 2;
}

// One lamp of a panel of lamps.
struct LampRow {
    int32_t bitmap;
    int32_t x, y;
    int32_t token;
    ElementCallback callback;
};

// Lamps drawn one after the other, each the only child of the one before; the last one's child
// is tail (or none).
template <size_t N> struct LampChain {
    Icon lamps[N];
    ElementHeader* next[N][2];
};

template <size_t N>
constexpr LampChain<N> lampChain(LampChain<N>* self, GaugeHeader* gauge, const LampRow (&rows)[N],
                                 FailureRecord* failures, ElementHeader* tail) {
    LampChain<N> chain{};
    for (size_t i = 0; i < N; ++i) {
        bool last = i + 1 == N;
        chain.lamps[i] = {.h = {.kind = kindIcon,
                                .bitmapId = rows[i].bitmap,
                                .x = rows[i].x,
                                .y = rows[i].y,
                                .gauge = gauge,
                                .children = last && tail == nullptr ? nullptr : self->next[i],
                                .failures = failures,
                                .imageFlags = lampFlags},
                          .source = token(rows[i].token),
                          .hostScale = 1.0,
                          .states = 1,
                          .callback = rows[i].callback};
        chain.next[i][0] = last ? tail : &self->lamps[i + 1].h;
        chain.next[i][1] = nullptr;
    }
    return chain;
}

// The in-transit lamp of the bomb-bay doors and the radome: blinks every half second while the
// position (0 at one end, 1 at the other) is at neither end. Reads the clock, token 604.
double transitLamp(double position);
