// A variable and its value as a person writes them: by id or by name, with a unit suffix where
// the token table names the unit.
#include <cmath>
#include <string>

#include "host/core/token_value.h"
#include "tests/support.h"

TEST(HostTokenValue, ReadsIdsNamesAndUnitsIntoWhatTheModuleReads) {
    struct Case {
        const char* text;
        int32_t token;
        double value;
    } cases[] = {
        // By id, a bare number is the raw value, as always; any id above 0 is taken.
        {"61=180", 61, 180},
        {"291=0.5", 291, 0.5},
        {"9999=-3", 9999, -3},
        // By name, in the unit the table names, its scale taken off.
        {"airspeed=180", 61, 180},
        {"vertical_speed=-7.62", 65, -7.62 * 256},
        {"left_main_level=0.5", 291, 0.5 * 8388608},
        {"mach=0.8", 64, 0.8 * 20480},
        {"load_factor=2g", 351, 2 * 624},
        // A scale of no named unit, or a unit that is a range: the number as it stands.
        {"turn_rate=512", 70, 512},
        {"parking_brake=32767", 323, 32767},
        // Suffixes, in the unit's own words and in others of its kind.
        {"airspeed=180kt", 61, 180},
        {"airspeed=333.36km/h", 61, 180},
        {"vertical_speed=-1500fpm", 65, -1500 * 0.00508 * 256},
        {"65=-1500FPM", 65, -1500 * 0.00508 * 256},
        {"left_main_level=25%", 291, 0.25 * 8388608},
        {"altitude=1000m", 74, 1000 / 0.3048},
        {"radio_altitude=100ft", 614, 30.48},
        {"baro_setting=29.92inHg", 75, 29.92 * 33.8639},
        {"oil_temperature_1=80C", 561, (80 + 273.15) * 1.8},
        {"oil_temperature_1=32F", 561, 491.67},
        {"outside_temperature=41F", 341, 5},
        {"oil_pressure_1=60psi", 562, 60 * 144},
        {"landing_lights=on", 14, 1},
        {"landing_lights=off", 14, 0},
        {"airspeed=1e2", 61, 100},
        // The radios' binary-coded decimal words by name as the radio shows them, by id raw.
        {"com1_frequency=118.5", 23, 0x1850},
        {"com2_frequency=135.97MHz", 870, 0x3597},
        {"nav1_frequency=108.50", 24, 0x0850},
        {"nav2_frequency=117.95", 27, 0x1795},
        {"adf_khz=344", 16, 0x0344},
        {"adf_khz=344kHz", 16, 0x0344},
        {"squawk=7700", 38, 0x7700},
        {"squawk=0", 38, 0},
        {"38=4608", 38, 4608},
        {"24=108.5MHz", 24, 0x0850},
    };
    for (const Case& c : cases) {
        host::TokenValue v;
        std::string problem;
        ASSERT_TRUE(host::parseTokenValue(c.text, v, problem)) << c.text << ": " << problem;
        EXPECT_EQ(v.token, c.token) << c.text;
        EXPECT_NEAR(v.value, c.value, 1e-9 * std::max(1.0, std::fabs(c.value))) << c.text;
    }
}

TEST(HostTokenValue, RefusesWhatItCannotReadSayingWhy) {
    struct Case {
        const char* text;
        const char* problem;
    } cases[] = {
        {"airspeed", "expected TOKEN=VALUE, with no blanks"},
        {"airspeed= 180", "expected TOKEN=VALUE, with no blanks"},
        {"0=1", "bad token \"0\": ids are whole numbers above 0"},
        {"-61=1", "bad token \"-61\": ids are whole numbers above 0"},
        {"airsped=180", "no variable named \"airsped\" (did you mean airspeed?)"},
        {"Airspeed=180", "no variable named \"Airspeed\" (did you mean airspeed?)"},
        {"61.9=150", "no variable named \"61.9\""},
        {"airspeed=fast", "bad value \"fast\" for airspeed (knots)"},
        {"airspeed=", "bad value \"\" for airspeed (knots)"},
        {"airspeed=0x10", "bad value \"0x10\" for airspeed (knots)"},
        {"airspeed=inf", "bad value \"inf\" for airspeed (knots)"},
        {"airspeed=nan", "bad value \"nan\" for airspeed (knots)"},
        {"airspeed=180fps",
         "bad unit \"fps\" for airspeed (knots): it takes a bare number or kt, km/h, mph"},
        {"vertical_speed=-1500ft", "bad unit \"ft\" for vertical_speed (1/256 m/s): it takes a "
                                   "bare number or m/s, fpm, ft/min"},
        {"squawk=1200kt", "bad value \"1200kt\" for squawk (BCD): write 0 to 9999"},
        {"squawk=12.5", "bad value \"12.5\" for squawk (BCD): write 0 to 9999"},
        {"squawk=10000", "bad value \"10000\" for squawk (BCD): write 0 to 9999"},
        {"com1_frequency=118.505", "bad value \"118.505\" for com1_frequency (BCD): write 100 to "
                                   "199.99 MHz"},
        {"com1_frequency=99", "bad value \"99\" for com1_frequency (BCD): write 100 to 199.99 MHz"},
        {"adf_khz=344Hz", "bad value \"344Hz\" for adf_khz (BCD): write 0 to 999 kHz"},

        {"turn_rate=3deg", "bad unit \"deg\" for turn_rate (1/256): it takes a bare number"},
        {"airspeed=on", "bad value \"on\" for airspeed (knots)"},
        {"airspeed=1e999", "bad value \"1e999\" for airspeed (knots)"},
    };
    for (const Case& c : cases) {
        host::TokenValue v;
        std::string problem;
        EXPECT_FALSE(host::parseTokenValue(c.text, v, problem)) << c.text;
        EXPECT_EQ(problem, c.problem) << c.text;
    }
}
