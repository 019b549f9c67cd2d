// Prop_Synch_Switch: the propeller synchroniser on/off switch, a plain two-position toggle.
// Reads token tokenPropSynch (synchroniser on) for its lever; sends keyPropSynchToggle (value 0) on
// each click.
#include "gauges/common/two_position_switch.h"
#include "model/key_events.h"
#include "module/catalogue.h"

static GaugeSound propSynchSwitchSound;
static constexpr SwitchToggle propSynchToggle = {keyPropSynchToggle, &propSynchSwitchSound};

constinit static IconGauge propSynchSwitch =
    twoPositionSwitch(&propSynchSwitch, &propSynchSwitchGauge, bitmapLandingLightsToggleBase,
                      bitmapLandingLightsLeverDown, tokenPropSynch);

static MouseArea propSynchSwitchMouse[] = {
    parentBegin(43865),
    switchArea(toggleSwitchBox, toggleSwitchClick<propSynchToggle>),
    parentEnd(),
    tableEnd(),
};

GaugeHeader propSynchSwitchGauge = {
    .version = headerVersion,
    .name = "Prop_Synch_Switch",
    .rootList = propSynchSwitch.root,
    .widthMm = 30,
    .mouseTable = propSynchSwitchMouse,
    .service = switchSoundService<&propSynchSwitchSound>,
};
