// gaugehost fly: the panel in an X11 window (Linux).
#pragma once

#include <string>

#include "host/core/cockpit.h"
#include "host/core/panel_reload.h"
#include "host/core/scenario.h"
#include "host/render/bitmap.h"
#include "host/window/speaker.h"

namespace host {

// Flies the cockpit in a window on the X display that DISPLAY names, in real time, until the
// pilot quits, starting by night where night is set, the gauges' sound through the speaker;
// plays the scenario too where one is given, and reads the panel again when its files change where
// a reloader is given. False, with error saying why, when there is no display or a scenario step
// cannot be carried out.
bool flyPanel(Cockpit& cockpit, BitmapCache& bitmaps, Speaker& speaker, const Scenario* scenario,
              bool night, PanelReloader* reloader, std::string& error);

} // namespace host
