// The panel the fly tests fly, and its cockpit built beside the window's for the geometry.
#pragma once

#include <memory>

#include "host/render/panel_render.h"
#include "tests/support.h"

namespace {

// Two windows. The main one: the landing-lights switch (39 x 60 pixels of its own) drawn at
// twice its size, the others at their own, and the overhead toggle, which toggles window 250:
// the second, with a COM head.
const char* const panelText = "[Window00]\nsize_mm=720,320\nident=MAIN_PANEL\n"
                              "gauge00=Kestovar!Panel_Lights_Switch, 10, 10, 39, 60\n"
                              "gauge01=Kestovar!Landing_Lights_Switch, 60, 30, 78, 120\n"
                              "gauge02=Kestovar!Throttle_Quadrant, 160, 10\n"
                              "gauge03=Kestovar!Standby_Attitude, 400, 10\n"
                              "gauge04=Kestovar!Overhead_Toggle, 660, 20, 38, 38, t250\n"
                              "[Window01]\nsize_mm=200,180\nident=OVERHEAD_PANEL\n"
                              "gauge00=Kestovar!Kestovar_COM1, 20, 10\n";

struct Flown {
    host::PanelConfig config;
    std::unique_ptr<host::Cockpit> cockpit;
    host::BitmapCache bitmaps{testing_support::module()};
    Flown() {
        std::string error;
        EXPECT_TRUE(host::parsePanelConfig(panelText, "panel.cfg", config, error)) << error;
        cockpit = host::Cockpit::create(testing_support::module(), "Kestovar", config, error);
        EXPECT_NE(cockpit, nullptr) << error;
        cockpit->start();
    }
};

} // namespace
