// The four light switches: Panel_Lights_Switch, Landing_Lights_Switch, Taxi_Lights_Switch,
// Wing_Lights_Switch. Each is a plain two-position toggle.
// Tokens read (by the levers): 10 panel lights, 14 landing lights, 369 taxi lights, 621 wing
// lights. Key events sent: keyPanelLightsToggle, keyLandingLightsToggle, keyTaxiLightsToggle,
// keyWingLightsToggle (value 0).
#include "gauges/common/two_position_switch.h"
#include "model/key_events.h"
#include "module/catalogue.h"

// Defines four gauges that differ only in their data, while drawing, clicking and sound come from
// shared helpers. A click runs toggleSwitchClick for that light's SwitchToggle, which pairs a key
// event with a sound. The lever takes its position from the light's token, so no switch position
// is stored here and a change made elsewhere shows as well.
static GaugeSound panelLightsSwitchSound;
static GaugeSound landingLightsSwitchSound;
static GaugeSound taxiLightsSwitchSound;
static GaugeSound wingLightsSwitchSound;

// These pairs are constexpr because toggleSwitchClick takes them as template arguments, which must
// be constants; the sound's address qualifies since the sound has static storage.
static constexpr SwitchToggle panelLightsToggle = {keyPanelLightsToggle, &panelLightsSwitchSound};
static constexpr SwitchToggle landingLightsToggle = {keyLandingLightsToggle,
                                                     &landingLightsSwitchSound};
static constexpr SwitchToggle taxiLightsToggle = {keyTaxiLightsToggle, &taxiLightsSwitchSound};
static constexpr SwitchToggle wingLightsToggle = {keyWingLightsToggle, &wingLightsSwitchSound};

// The panel lights have a rotary knob; the others share the toggle base and lever.
constinit static IconGauge panelLightsSwitch =
    twoPositionSwitch(&panelLightsSwitch, &panelLightsSwitchGauge, bitmapPanelLightsRing,
                      bitmapPanelLightsKnobOff, tokenPanelLights);
// The object passes its own address while being initialised, which is a constant for a static;
// constinit makes the build fail if any of this would have to run at load time.
constinit static IconGauge landingLightsSwitch = twoPositionSwitch(
    &landingLightsSwitch, &landingLightsSwitchGauge, bitmapLandingLightsToggleBase,
    bitmapLandingLightsLeverDown, tokenLandingLights);
constinit static IconGauge taxiLightsSwitch =
    twoPositionSwitch(&taxiLightsSwitch, &taxiLightsSwitchGauge, bitmapLandingLightsToggleBase,
                      bitmapLandingLightsLeverDown, tokenTaxiLights);
constinit static IconGauge wingLightsSwitch =
    twoPositionSwitch(&wingLightsSwitch, &wingLightsSwitchGauge, bitmapLandingLightsToggleBase,
                      bitmapLandingLightsLeverDown, tokenWingLights);

// The knob has its own click box; the three toggles share toggleSwitchBox.
static MouseArea panelLightsSwitchMouse[] = {
    parentBegin(43840),
    switchArea(knobSwitchBox, toggleSwitchClick<panelLightsToggle>),
    parentEnd(),
    tableEnd(),
};
static MouseArea landingLightsSwitchMouse[] = {
    parentBegin(43838),
    switchArea(toggleSwitchBox, toggleSwitchClick<landingLightsToggle>),
    parentEnd(),
    tableEnd(),
};
static MouseArea taxiLightsSwitchMouse[] = {
    parentBegin(43843),
    switchArea(toggleSwitchBox, toggleSwitchClick<taxiLightsToggle>),
    parentEnd(),
    tableEnd(),
};
// Here parentBegin gets 0 and the tooltip is spelled out as text, where the other three tables
// pass a number and have no text entry.
static MouseArea wingLightsSwitchMouse[] = {
    parentBegin(0),
    tooltipText("Wing lights switch"),
    switchArea(toggleSwitchBox, toggleSwitchClick<wingLightsToggle>),
    parentEnd(),
    tableEnd(),
};

// In each header the service must name the same sound as the toggle used in its mouse table, or
// the click would use a sound that this gauge's service does not manage.
GaugeHeader panelLightsSwitchGauge = {
    .version = headerVersion,
    .name = "Panel_Lights_Switch",
    .rootList = panelLightsSwitch.root,
    .widthMm = 30,
    .mouseTable = panelLightsSwitchMouse,
    .service = switchSoundService<&panelLightsSwitchSound>,
};
GaugeHeader landingLightsSwitchGauge = {
    .version = headerVersion,
    .name = "Landing_Lights_Switch",
    .rootList = landingLightsSwitch.root,
    .widthMm = 30,
    .mouseTable = landingLightsSwitchMouse,
    .service = switchSoundService<&landingLightsSwitchSound>,
};
GaugeHeader taxiLightsSwitchGauge = {
    .version = headerVersion,
    .name = "Taxi_Lights_Switch",
    .rootList = taxiLightsSwitch.root,
    .widthMm = 30,
    .mouseTable = taxiLightsSwitchMouse,
    .service = switchSoundService<&taxiLightsSwitchSound>,
};
GaugeHeader wingLightsSwitchGauge = {
    .version = headerVersion,
    .name = "Wing_Lights_Switch",
    .rootList = wingLightsSwitch.root,
    .widthMm = 30,
    .mouseTable = wingLightsSwitchMouse,
    .service = switchSoundService<&wingLightsSwitchSound>,
};
