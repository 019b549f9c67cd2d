// Files written whole or not at all: the bytes go to a temporary name in the same folder, which
// is renamed over the file's name once they are all written, so a write that fails or is cut
// short (Ctrl-C, a full disk) never leaves a cut-off file under the name.
#pragma once

#include <cstdio>
#include <functional>
#include <string>

namespace host {

// The temporary name a write to path goes through: hidden, beside it, of this process.
std::string temporaryName(const std::string& path);
// Writes through write(file), which returns whether all went well; false with error saying
// "cannot write PATH: why", leaving path as it was.
bool writeWholeFile(const std::string& path, const std::function<bool(std::FILE*)>& write,
                    std::string& error);
bool writeWholeFile(const std::string& path, const std::string& bytes, std::string& error);

} // namespace host
