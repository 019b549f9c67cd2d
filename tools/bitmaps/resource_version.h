// The Windows module's version block, written from the project's one version number.
#pragma once

#include <string>
#include <vector>

// "1.2.3" as the four numbers of a version block, the missing ones zero; empty if malformed.
std::vector<int> versionNumbers(const std::string& text);

std::string versionBlock(const std::vector<int>& numbers);
