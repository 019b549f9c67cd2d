// Small text helpers shared by the host's readers of panel configurations and scenarios.
#pragma once

#include <cstddef>
#include <string>

namespace host {

std::string trim(const std::string& s);
// ASCII letters in lower case, every other byte as it is: section names and keys.
std::string lowerCase(std::string s);
// Module and gauge names as the simulator matches them: the same letters, in either case.
bool sameName(const std::string& a, const std::string& b);
// A whole decimal integer, surrounding blanks allowed; false for anything else or overflow.
bool parseInt(const std::string& text, int& value);
// A whole finite decimal number; false for anything else.
bool parseDouble(const std::string& text, double& value);
// The most the host reads of each kind of file, far above any real one: a panel configuration
// or scenario, a background bitmap, a module.
constexpr size_t maxTextFileBytes = 4u << 20;
constexpr size_t maxBitmapFileBytes = 64u << 20;
constexpr size_t maxModuleFileBytes = 256u << 20;

// Reads a regular file whole, if it holds at most maxBytes; never opens a FIFO, device or
// folder (a FIFO would block, a device never end). On failure error says "path: problem".
bool readRegularFile(const std::string& path, size_t maxBytes, std::string& bytes,
                     std::string& error);
// Reads a text file whole; on failure error says "path: problem" (cannot open, a folder, not
// a text file, not a regular file, too large).
bool readTextFile(const std::string& path, std::string& text, std::string& error);

} // namespace host
