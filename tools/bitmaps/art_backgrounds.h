// The panel windows' background bitmaps, as the panel folder ships them.
#pragma once

#include <filesystem>

// Writes each window's background as a 24-bit .bmp file into dir.
bool paintBackgrounds(const std::filesystem::path& dir);
