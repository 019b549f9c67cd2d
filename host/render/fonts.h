// The faces the renderer draws text with: Liberation Sans for "Arial" and the DSEG segment
// faces. Linux has them from its font packages through fontconfig; on Windows gaugehost.exe
// carries them in a fonts folder beside itself and adds them for its own process alone.
#pragma once

namespace host {

// Once, before the first text is drawn; nothing to do on Linux.
void useOwnFonts();

} // namespace host
