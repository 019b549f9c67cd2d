// Small text helpers shared by the host's readers of panel configurations and scenarios.
#pragma once

#include <string>

namespace host {

std::string trim(const std::string& s);
// A whole decimal integer, surrounding blanks allowed; false for anything else or overflow.
bool parseInt(const std::string& text, int& value);
// A whole finite decimal number; false for anything else.
bool parseDouble(const std::string& text, double& value);
// Reads a text file whole; on failure error says "path: problem" (cannot open, a folder, not
// a text file).
bool readTextFile(const std::string& path, std::string& text, std::string& error);

} // namespace host
