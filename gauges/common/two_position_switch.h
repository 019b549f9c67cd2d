// The two-position switch: base bitmap, two-state lever icon, one click area over the whole
// switch, and a click sound (WAVE 10) of the switch's own. A member is its data: its bitmaps,
// the token its lever shows, what its click does, its tooltip and its sound slot.
//
// A plain toggle member (it sends one key event and the simulator flips its state):
//
//   static GaugeSound fooSwitchSound;
//   static constexpr SwitchToggle fooToggle = {.keyEvent = keyLandingLightsToggle,
//                                               .sound = &fooSwitchSound};
//   constinit static IconGauge fooSwitch =
//       twoPositionSwitch(&fooSwitch, &fooSwitchGauge, bitmapLandingLightsToggleBase,
//       bitmapLandingLightsLeverDown, tokenLandingLights);
//   static MouseArea fooSwitchMouse[] = {
//       parentBegin(43838), switchArea(toggleSwitchBox, toggleSwitchClick<fooToggle>),
//       parentEnd(), tableEnd()};
//   GaugeHeader fooSwitchGauge = {..., .rootList = fooSwitch.root, ...,
//                                 .service = switchSoundService<&fooSwitchSound>};
#pragma once

#include "gauges/common/icon_gauge.h"
#include "gauges/common/sound_service.h"
#include "model/host_access.h"

constexpr MouseBox toggleSwitchBox = {0, 0, 39, 60};
constexpr MouseBox knobSwitchBox = {0, 0, 50, 50};

// Lever state 0 shows the lever down (token 0), state 1 up (token 1). A member that keeps its
// own position gives a lever callback.
constexpr IconGauge twoPositionSwitch(IconGauge* self, GaugeHeader* gauge, int32_t base,
                                      int32_t lever, int32_t token,
                                      ElementCallback leverCallback = nullptr) {
    return iconGauge(
        self, gauge,
        {.face = base, .icon = lever, .states = 2, .token = token, .callback = leverCallback});
}

constexpr MouseArea switchArea(MouseBox box, MouseCallback click) {
    return clickArea(box, cursorHand, flagsClick, click);
}

// A switch whose service does nothing but its click sound.
template <GaugeSound* sound>
void KESTOVAR_CALL switchSoundService(GaugeHeader*, int32_t code, uint32_t extra) {
    serviceGaugeSound(sound, code, extra, waveSwitchClick);
}

// A member that keeps its own position (1 at the travel's far end, 0 at its near end) is set to
// match the travel whenever it stands at either end.
inline void matchTravelEnd(double travel, int32_t* position) {
    if (travel == 0)
        *position = 0;
    if (travel == 1)
        *position = 1;
}

// A plain toggle: the key event with value 0, then the click. The module keeps no copy of the
// state; the lever follows the simulator's token.
struct SwitchToggle {
    int32_t keyEvent;
    GaugeSound* sound;
};

template <const SwitchToggle& toggle>
int32_t KESTOVAR_CALL toggleSwitchClick(MousePoint*, uint32_t) {
    triggerKeyEvent(toggle.keyEvent, 0);
    clickGaugeSound(toggle.sound);
    return 0;
}
