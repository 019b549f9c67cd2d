// The chosen states of every gauge: at rest on the parked aircraft, at mid-scale and full scale,
// with its flags showing, its lamps lit.
#include "model/tokens.h"
#include "tests/pictures/pictures.h"

namespace pictures {

namespace {

constexpr double rankine(double celsius) {
    return 491.67 + celsius * 1.8;
}
constexpr double fullTank = 8388608;
constexpr double blinkLit = 1.95; // in the lit half of every blink period the lamps use

// Element n of the listing shows this value, or this text.
Shows value(int element, double v) {
    return {element, v};
}
Shows text(int element, const char* t) {
    return {element, 0, t};
}
// A slider's, moving image's or sprite's value along axis 0 (x), 1 (y) or 2 (angle).
Shows along(int element, int axis, double v) {
    return {element, v, nullptr, axis};
}

// A gauge that shows nothing that changes: its face.
std::vector<State> rest() {
    return {{.name = "rest", .shows = {value(1, 0)}}};
}

// A two-position switch on its own token (element 2 its lever): off at rest, on.
std::vector<State> toggle(int32_t token) {
    return {{.name = "off", .set = {{token, 0}}, .shows = {value(2, 0)}},
            {.name = "on", .set = {{token, 1}}, .shows = {value(2, 1)}}};
}

// A switch whose position the module keeps: at rest, then clicked; element 2 is its lever.
std::vector<State> clicked(Point at, double before, double after) {
    return {{.name = "rest", .shows = {value(2, before)}},
            {.name = "clicked", .clicks = {at}, .shows = {value(2, after)}}};
}

// The needle (element 2) at nine tenths, at half and at nothing.
std::vector<State> fuelTank(int32_t level, double ninetenths) {
    return {{.name = "rest", .shows = {value(2, ninetenths)}},
            {.name = "half", .set = {{level, fullTank / 2}}, .shows = {value(2, ninetenths / 1.8)}},
            {.name = "empty", .set = {{level, 0}}, .shows = {value(2, 0)}}};
}

// A radio head: on with the parked frequencies, on with others, switched off. Element 8 is the
// whole-MHz knob (the MHz tuned), 9 the power switch, 10 its lamp.
std::vector<State> radioHead(int32_t frequency, double other, double parkedMhz, double otherMhz,
                             Point off) {
    return {
        {.name = "on", .shows = {value(9, 1), value(10, 0), value(8, parkedMhz)}},
        {.name = "tuned", .set = {{frequency, other}}, .shows = {value(10, 0), value(8, otherMhz)}},
        {.name = "off", .clicks = {off}, .shows = {value(9, 0), value(10, -1)}}};
}

// A lamp (element 2): dark, then lit by the variables given.
std::vector<State> lamp(const char* lit, std::vector<std::pair<int32_t, double>> set) {
    return {{.name = "dark", .shows = {value(2, -1)}},
            {.name = lit, .set = std::move(set), .shows = {value(2, 0)}}};
}

} // namespace

const std::vector<GaugePictures>& table() {
    // In the air at a speed where nothing on the panel resets itself for the ground.
    const std::pair<int32_t, double> airborne = {tokenOnGround, 0};
    static const std::vector<GaugePictures> gauges = {
        {"Registration", {{.name = "rest", .shows = {text(2, "N700MS")}}}},
        {"Map_Toggle", rest()},
        {"Kneeboard_Toggle", rest()},
        {"ATC_Toggle", rest()},
        {"Invisible_Toggle", rest()},
        {"Radios_Toggle", rest()},
        {"GPS_Toggle", rest()},
        {"Throttle_Toggle", rest()},
        {"Compass_Toggle", rest()},
        {"Close_Subpanel", rest()},
        {"Show_Yoke", rest()},
        {"Overhead_Toggle", rest()},
        {"Pedestal_Toggle", rest()},
        // 2 course readout, 5 and 6 the deviation bar and glide-slope pointers, 9 the card,
        // 11 the heading bug, 12 the failure flag.
        {"HSI",
         {{.name = "rest", .shows = {text(2, "000"), value(12, -1)}},
          {.name = "tracking",
           .set = {{tokenHeading, 90},
                   {tokenCourse, 45},
                   {tokenSelectedCourse, 45},
                   {tokenHeadingBug, 120},
                   {tokenLateralDeviation, 0.5},
                   {tokenGlideSlopeDeviation, -0.5},
                   {tokenCourseValid, 1},
                   {tokenGlideSlopeValid, 1},
                   {tokenToFrom, 1}},
           .shows = {text(2, "045"), along(5, 0, 0.5), along(6, 1, -0.5), along(9, 2, 90),
                     value(11, 30)}},
          {.name = "flags",
           .set = {{tokenInstrumentFailure, 1},
                   {tokenCompassFailure, 1},
                   {tokenHeading, 200},
                   {tokenCourse, 200},
                   {tokenToFrom, -1}},
           .shows = {value(12, 0), along(9, 2, 200)}}}},
        // 2 the attitude card, 4 the attitude-bar adjustment, 8 and 9 the flags.
        {"ADI",
         {{.name = "rest", .shows = {along(2, 1, 0), value(8, -1), value(9, -1)}},
          {.name = "director",
           .set = {{tokenFlightDirector, 1},
                   {tokenPitch, -10},
                   {tokenBank, 20},
                   {tokenFdPitch, -15},
                   {tokenFdBank, 35},
                   {tokenAttitudeBar, 50}},
           .shows = {along(2, 1, -10), along(2, 2, 20), along(4, 1, 50), along(6, 0, -15)}},
          {.name = "flags",
           .set = {{tokenPitch, 55},
                   {tokenBank, -60},
                   {tokenInstrumentFailure, 1},
                   {tokenAttitudeBar, -100}},
           .shows = {along(2, 1, 40), along(2, 2, -60), value(8, 0), value(9, 0)}}}},
        {"Airspeed",
         {{.name = "rest", .shows = {value(2, 0)}},
          {.name = "cruise", .set = {{tokenAirspeed, 180}}, .shows = {value(2, 180)}},
          {.name = "full", .set = {{tokenAirspeed, 440}}, .shows = {value(2, 440)}}}},
        // 14 the pointer; 10 to 13 the low-altitude hatching.
        {"Altimeter",
         {{.name = "rest", .shows = {value(14, 0), value(10, 0)}},
          {.name = "999", .set = {{tokenAltitude, 999}}, .shows = {value(14, 999)}},
          {.name = "mid",
           .set = {{tokenAltitude, 12345}, {tokenBaroSetting, 1013.25}},
           .shows = {value(14, 12345), value(10, -1), value(16, 1013.25)}},
          {.name = "high", .set = {{tokenAltitude, 29950}}, .shows = {value(14, 29950)}}}},
        {"Vertical_Speed",
         {{.name = "rest", .shows = {value(2, 0)}},
          {.name = "climb", .set = {{tokenVerticalSpeed, 1950}}, .shows = {value(2, 1950)}},
          {.name = "descent", .set = {{tokenVerticalSpeed, -4000}}, .shows = {value(2, -4000)}}}},
        // 2 the ball, 3 the power flag, 4 the aircraft.
        {"Turn_Coordinator",
         {{.name = "rest", .shows = {value(4, 0), value(3, 0)}},
          {.name = "right",
           .set = {{tokenTurnRate, 768}, {tokenSlipBall, 127}},
           .shows = {value(4, 3), along(2, 0, 127), value(3, 0)}},
          {.name = "left-unpowered",
           .set = {{tokenTurnRate, -1152}, {tokenSlipBall, -127}, {tokenMainSupply, 0}},
           .shows = {value(4, -4.5), along(2, 0, -127), value(3, 1)}}}},
        // 2 the card, 3 the ADF needle, 4 the VOR needle (parked at 90 without a station).
        {"RMI",
         {{.name = "rest", .shows = {along(2, 2, 0)}},
          {.name = "bearings",
           .set = {{tokenHeading, 30}, {tokenAdfBearing, 200}, {tokenNav1Bearing, 90}},
           .shows = {along(2, 2, 30), value(3, 200), value(4, 90)}},
          {.name = "vor-parked",
           .set = {{tokenHeading, 300}, {tokenNav1Status, 0x80}},
           .shows = {along(2, 2, 300), value(4, 90)}}}},
        {"RMI_Switch", clicked({18, 30}, 0, 1)},
        {"Radio_Alt_Switch", clicked({45, 45}, -1, 0)},
        // 2 the pointer (at 0 while switched off), 3 the decision-height marker, 5 the lamp.
        {"Radio_Altimeter",
         {{.name = "rest", .set = {{tokenRadioAltitude, 152.4}}, .shows = {value(2, 0)}},
          {.name = "500ft",
           .set = {airborne, {tokenRadioAltitude, 152.4}, {tokenDecisionHeight, 60}},
           .helper = "Radio_Alt_Switch",
           .helperClick = {45, 45},
           .shows = {value(2, 152.4), value(3, 60), value(5, 0)}},
          {.name = "below-dh",
           .set = {airborne,
                   {tokenRadioAltitude, 30},
                   {tokenDecisionHeight, 60},
                   {tokenDecisionHeightLamp, 1}},
           .helper = "Radio_Alt_Switch",
           .helperClick = {45, 45},
           .shows = {value(2, 30), value(3, 60), value(5, 1)}}}},
        // 2 the card, 5 the failure flag, 7 the attitude-bar knob.
        {"Standby_Attitude",
         {{.name = "rest", .shows = {along(2, 1, 0), value(5, -1)}},
          {.name = "climb-turn",
           .set = {{tokenPitch, -20}, {tokenBank, 30}},
           .shows = {along(2, 1, -20), along(2, 2, 30)}},
          {.name = "stops-flag",
           .set = {{tokenPitch, 50},
                   {tokenBank, -60},
                   {tokenInstrumentFailure, 1},
                   {tokenAttitudeBar, -100}},
           .shows = {along(2, 1, 45), along(2, 2, -60), value(5, 0)}}}},
        {"Middle_Marker", lamp("lit", {{tokenMarker, 1}})},
        // The DME reads only while its NAV head is on: the heads come up off beside it.
        {"Bendix_DME",
         {{.name = "rest", .shows = {text(2, "----"), value(8, 0)}},
          {.name = "station",
           .set = {{tokenDmeDistance, 12.4}, {tokenDmeSpeed, 180}, {tokenDmeTime, 4.1}},
           .helper = "Kestovar_NAV1",
           .helperClick = {46, 88},
           .shows = {text(2, "12.4"), text(3, "180"), text(4, "04"), value(8, 0)}},
          {.name = "nav2",
           .set = {{tokenDmeSource, 2},
                   {tokenDmeDistance, 123.4},
                   {tokenDmeSpeed, 95},
                   {tokenDmeTime, 78}},
           .helper = "Kestovar_NAV2",
           .helperClick = {46, 88},
           .shows = {text(2, "0123"), text(3, "095"), text(4, "78"), value(8, 1)}}}},
        // 2 the readout, 3 the needle, 4 the failure flag.
        {"Turb_Temp",
         {{.name = "rest", .shows = {text(2, "0015"), value(4, -1)}},
          {.name = "650C",
           .set = {{tokenTurbineTemperature1, rankine(650)}},
           .shows = {text(2, "0650"), value(3, rankine(650))}},
          {.name = "flag",
           .set = {{tokenTurbineTemperature1, rankine(1000)}, {tokenInstrumentFailure, 1}},
           .shows = {text(2, "1000"), value(4, 0)}},
          {.name = "engine2",
           .set = {{tokenTurbineTemperature2, rankine(420)}},
           .parameters = "2",
           .shows = {text(2, "0420")}}}},
        {"LP_Turbine_RPM",
         {{.name = "rest", .shows = {value(3, 0)}},
          {.name = "idle", .set = {{tokenLpTurbine1, 55}}, .shows = {value(3, 55)}},
          {.name = "high", .set = {{tokenLpTurbine1, 110}}, .shows = {value(3, 110)}}}},
        {"HP_Turbine_RPM",
         {{.name = "rest", .shows = {value(4, 0), value(5, 0)}},
          {.name = "mid",
           .set = {{tokenHpTurbine1, 26.7}, {tokenHpTurbine2, 40}},
           .shows = {value(4, 26.7), value(5, 40)}},
          {.name = "above-10000",
           .set = {{tokenHpTurbine1, 53.5}, {tokenHpTurbine2, 60}},
           .shows = {value(4, 53.5), value(5, 60), along(2, 2, 53.5)}}}},
        {"Torque",
         {{.name = "rest", .shows = {value(3, 0)}},
          {.name = "mid", .set = {{tokenTorque1, 0.5}}, .shows = {value(3, 0.5)}},
          {.name = "full", .set = {{tokenTorque1, 1.25}}, .shows = {value(3, 1.25)}}}},
        // 2 the parking brake, 3 to 6 the levers.
        {"Throttle_Quadrant",
         {{.name = "rest", .shows = {value(2, 1), along(5, 1, 0)}},
          {.name = "forward",
           .set = {{tokenPowerLever1, 1},
                   {tokenPowerLever2, 0.5},
                   {tokenNarrowLever1, 1},
                   {tokenNarrowLever2, 1},
                   {tokenParkingBrake, 0}},
           .shows = {value(2, 0), along(3, 1, 1), along(5, 1, 0.5), along(6, 1, 1)}},
          {.name = "reverse",
           .set = {{tokenPowerLever1, -0.39},
                   {tokenPowerLever2, -0.39},
                   {tokenNarrowLever1, 0},
                   {tokenNarrowLever2, 0},
                   {tokenParkingBrake, 32767}},
           .shows = {value(2, 1), along(5, 1, -0.39), along(6, 1, -0.39)}}}},
        {"Fuel_Lever_Left", clicked({36, 22}, 1, 0)},
        {"Fuel_Lever_Right", clicked({36, 22}, 1, 0)},
        // 2 the pointer, 3 and 4 the least and most followers.
        // At rest the hands show 1 g, as the aircraft standing still feels it.
        {"Accelerometer",
         {{.name = "rest", .shows = {value(2, 624)}},
          {.name = "pull",
           .set = {{tokenLoadFactor, 624 * 2.5}},
           .shows = {value(2, 1560), value(4, 1560)}},
          {.name = "push",
           .set = {{tokenLoadFactor, -624}},
           .shows = {value(2, -624), value(3, -624)}}}},
        // The needle eases towards the flaps' position: frames until it is there.
        {"Flaps_Position",
         {{.name = "up", .set = {{tokenFlapPosition, 0}}, .shows = {value(2, 0)}},
          {.name = "mid", .set = {{tokenFlapPosition, 8190}}, .shows = {value(2, 8190)}},
          {.name = "full", .set = {{tokenFlapPosition, 16382}}, .shows = {value(2, 16382)}}}},
        {"Fuel_Flow",
         {{.name = "rest", .shows = {value(5, 0)}},
          {.name = "cruise", .set = {{tokenFuelFlow1, 1500}}, .shows = {value(5, 1500)}},
          {.name = "full", .set = {{tokenFuelFlow1, 2976}}, .shows = {value(5, 2976)}}}},
        {"Machmeter",
         {{.name = "rest", .shows = {value(2, 0)}},
          {.name = "mach-0.5", .set = {{tokenMach, 10240}}, .shows = {value(2, 10240)}},
          {.name = "mach-0.95", .set = {{tokenMach, 19456}}, .shows = {value(2, 19456)}}}},
        {"Oil_Press_Temp",
         {{.name = "rest", .shows = {value(2, 0), value(3, rankine(15))}},
          {.name = "mid",
           .set = {{tokenOilPressure1, 7200}, {tokenOilTemperature1, rankine(60)}},
           .shows = {value(2, 7200), value(3, rankine(60))}},
          {.name = "full",
           .set = {{tokenOilPressure1, 10800}, {tokenOilTemperature1, rankine(120)}},
           .shows = {value(2, 10800), value(3, rankine(120))}}}},
        // Kilograms: the parked tanks hold nine tenths.
        {"Fuel_Qty_Left_Main", fuelTank(tokenLeftMainLevel, 1347.51)},
        {"Fuel_Qty_Left_Aux", fuelTank(tokenLeftAuxLevel, 539.004)},
        {"Fuel_Qty_Right_Main", fuelTank(tokenRightMainLevel, 1347.51)},
        {"Fuel_Qty_Right_Aux", fuelTank(tokenRightAuxLevel, 539.004)},
        // The knob follows the legs: raised in the air, up once they have travelled.
        {"Gear_Lever",
         {{.name = "down", .shows = {value(2, 1)}},
          {.name = "up",
           .set = {airborne},
           .clicks = {{44, 40}},
           .seconds = 10,
           .shows = {value(2, 0)}}}},
        {"Gear_Door_Light",
         {{.name = "legs-out", .shows = {value(2, 0)}},
          {.name = "legs-up",
           .set = {{tokenNoseLeg, 0}, {tokenLeftLeg, 0}, {tokenRightLeg, 0}},
           .shows = {value(2, -1)}}}},
        // A spring switch: tipped down for a moment after a notch down, up after a notch up.
        {"Flaps_Switch",
         {{.name = "centred", .shows = {value(2, 0)}},
          {.name = "pushed-down", .clicks = {{39, 90}}, .settles = false, .shows = {value(2, 2)}},
          {.name = "pushed-up",
           .set = {{tokenFlapHandle, 10920}},
           .clicks = {{39, 40}},
           .settles = false,
           .shows = {value(2, 1)}}}},
        {"Synchroscope",
         {{.name = "rest", .shows = {value(2, 0)}},
          {.name = "faster",
           .set = {{tokenPropeller1, 1200}, {tokenPropeller2, 1150}},
           .shows = {value(2, 50)}},
          {.name = "slower",
           .set = {{tokenPropeller1, 1150}, {tokenPropeller2, 1200}},
           .shows = {value(2, -50)}}}},
        // 2 the red gear-moving lamp, 3 to 8 the green down lamps.
        {"Gear_Lights",
         {{.name = "down", .shows = {value(2, -1), value(3, 0), value(8, 0)}},
          {.name = "transit",
           .set = {{tokenNoseLeg, 8000},
                   {tokenLeftLeg, 8000},
                   {tokenRightLeg, 8000},
                   {tokenClock, blinkLit}},
           .shows = {value(2, 0), value(3, -1), value(8, -1)}},
          {.name = "up",
           .set = {{tokenNoseLeg, 0}, {tokenLeftLeg, 0}, {tokenRightLeg, 0}},
           .shows = {value(2, -1), value(3, -1), value(8, -1)}}}},
        {"Radome_Light_Yellow", lamp("transit", {{tokenRadome, 0.5}, {tokenClock, blinkLit}})},
        {"Radome_Light_Green", lamp("down", {{tokenRadome, 1}})},
        {"Bomb_Bay_Light_Red", lamp("transit", {{tokenBombBayDoor, 0.5}, {tokenClock, blinkLit}})},
        {"Bomb_Bay_Light_Green", lamp("open", {{tokenBombBayDoor, 1}})},
        {"Starter_Light_Left",
         {{.name = "dark", .shows = {value(2, -1)}},
          {.name = "armed",
           .helper = "Starter_Selector_Left",
           .helperClick = {20, 30},
           .shows = {value(2, 0)}}}},
        {"Starter_Light_Right",
         {{.name = "dark", .shows = {value(2, -1)}},
          {.name = "armed",
           .helper = "Starter_Selector_Right",
           .helperClick = {20, 30},
           .shows = {value(2, 0)}}}},
        {"Magnetic_Compass",
         {{.name = "rest", .shows = {along(2, 0, 0)}},
          {.name = "east", .set = {{tokenMagneticHeading, 90}}, .shows = {along(2, 0, 90)}},
          {.name = "south-west",
           .set = {{tokenMagneticHeading, 225}},
           .shows = {along(2, 0, 225)}}}},
        {"Annunciator",
         {{.name = "rest", .shows = {value(14, 0), value(27, 0), value(13, -1)}},
          {.name = "running",
           .set = {{tokenOilPressure1, 7200},
                   {tokenOilPressure2, 7200},
                   {tokenOutsideTemperature, 15}},
           .shows = {value(14, -1), value(27, -1), value(13, -1)}},
          {.name = "warnings",
           .set = {{tokenTurbineTemperature1, rankine(850)},
                   {tokenTurbineTemperature2, rankine(850)},
                   {tokenOutsideTemperature, 0}},
           .shows = {value(13, 0), value(18, 0), value(26, 0)}}}},
        {"Panel_Lights_Switch", toggle(tokenPanelLights)},
        {"Landing_Lights_Switch", toggle(tokenLandingLights)},
        {"Taxi_Lights_Switch", toggle(tokenTaxiLights)},
        {"Prop_Synch_Switch", toggle(tokenPropSynch)},
        // The lever follows the radome and the doors: clicked, then flown until they are there.
        {"Radome_Switch",
         {{.name = "rest", .shows = {value(2, 1)}},
          {.name = "clicked", .clicks = {{20, 30}}, .seconds = 7, .shows = {value(2, 0)}}}},
        {"Bomb_Bay_Switch",
         {{.name = "rest", .shows = {value(2, 1)}},
          {.name = "clicked", .clicks = {{20, 30}}, .seconds = 5, .shows = {value(2, 0)}}}},
        {"Wing_Lights_Switch", toggle(tokenWingLights)},
        {"Starter_Selector_Left", clicked({20, 30}, 1, 2)},
        {"Starter_Selector_Right", clicked({20, 30}, 1, 2)},
        {"Starter_Button",
         {{.name = "rest", .shows = {value(2, 1)}},
          {.name = "start",
           .clicks = {{20, 10}},
           .helper = "Starter_Selector_Left",
           .helperClick = {20, 30},
           .shows = {value(2, 2)}}}},
        {"Kestovar_NAV1", radioHead(tokenNav1Frequency, 0x1795, 110, 117, {19, 88})},
        {"Kestovar_NAV2", radioHead(tokenNav2Frequency, 0x0850, 113, 108, {19, 88})},
        {"Kestovar_COM1", radioHead(tokenCom1Frequency, 0x3597, 118, 135, {11, 88})},
        {"Kestovar_COM2", radioHead(tokenCom2Frequency, 0x1800, 121, 118, {11, 88})},
        // 8 the hundreds knob, 12 the power lamp.
        {"Kestovar_ADF",
         {{.name = "on", .shows = {value(12, 0), value(8, 3)}},
          {.name = "tuned",
           .set = {{tokenAdfKilohertz, 0x0275}, {tokenAdfTenths, 0x0105}},
           .shows = {value(12, 0), value(8, 12)}},
          {.name = "off", .clicks = {{148, 125}}, .shows = {value(12, -1)}}}},
        // 4 and 5 the code's last two digits, 7 the power lamp.
        {"Kestovar_XPDR",
         {{.name = "rest", .shows = {value(7, 0), along(4, 1, 2)}},
          {.name = "7700",
           .set = {{tokenSquawk, 0x7700}},
           .shows = {value(7, 0), along(4, 1, 7), along(5, 1, 7)}},
          {.name = "switched", .clicks = {{41, 42}}, .shows = {value(7, -1)}}}},
        // 2 to 5 the mode lamps, 7 the master switch. The modes are reset on the ground below
        // 50 kt: they are shown in the air.
        {"Autopilot",
         {{.name = "rest", .shows = {value(2, -1), value(5, -1), value(7, 0)}},
          {.name = "modes",
           .set = {airborne,
                   {tokenAirspeed, 160},
                   {tokenAltitudeHold, 1},
                   {tokenHeadingMode, 1},
                   {tokenRadioMode, 1},
                   {tokenGlideSlopeMode, 1},
                   {tokenFlightDirector, 1}},
           .shows = {value(2, 0), value(3, 0), value(4, 0), value(5, 0)}},
          {.name = "engaged",
           .set = {airborne, {tokenAirspeed, 160}},
           .clicks = {{257, 128}, {80, 50}},
           .shows = {value(5, 0), value(7, 1), value(8, 1)}}}},
    };
    return gauges;
}

} // namespace pictures
