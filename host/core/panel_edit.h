// Edits of a panel configuration's text that change only the lines they are about: every other
// line keeps its bytes (comments, order, unknown keys, blank lines, CRLF or LF), so a designer's
// file stays theirs.
#pragma once

#include <string>
#include <vector>

#include "host/core/panel_config.h"

namespace host {

// One gauge line as the studio writes it: "gaugeNN=Module!Gauge, x, y, w, h[, parameters]".
std::string gaugeLineText(const std::string& key, const GaugeLine& gauge);

// The text with line (from 1) replaced by what, its own line ending kept. False past the end.
bool replaceLine(std::string& text, int line, const std::string& what);
// The text without line (from 1).
bool removeLine(std::string& text, int line);
// The text with a new gauge line in window (its [WindowNN] number) after the window's last
// gauge line (else after its last other line), keyed by the next free gaugeNN of that window
// and ended as the file's lines end. Returns the line number it now has, 0 if the window is not
// in the text. key receives the key used.
int addGaugeLine(std::string& text, const PanelConfig& config, int window, const GaugeLine& gauge,
                 std::string* key = nullptr);
// The key ("gauge03") written on a gauge line of the text, or empty.
std::string gaugeKey(const std::string& text, int line);

// Writes text to path atomically: a temporary file in the same folder, then a rename; the
// previous file is kept as path + ".bak" first. False with error saying why.
bool savePanelText(const std::string& path, const std::string& text, std::string& error);
// The whole of a file, or false.
bool readWholeFile(const std::string& path, std::string& text);

} // namespace host
