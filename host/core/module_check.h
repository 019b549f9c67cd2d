// What the host checks of a library before it trusts it as a gauge module: the two records'
// identifier and version words, and that every address they give lies inside the loaded image,
// so that a damaged module is an error instead of a crash.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "model/records.h"

namespace host {

// The address ranges a loaded library occupies.
class LoadedImage {
  public:
    // handle: what dlopen or LoadLibrary returned.
    static LoadedImage of(void* handle);
    void add(uintptr_t begin, uintptr_t end) { ranges_.push_back({begin, end}); }
    // True when size bytes at address lie inside one range.
    bool holds(const void* address, size_t size) const;
    // True when a whole null-terminated string starts at address.
    bool holdsString(const char* address) const;

  private:
    std::vector<std::pair<uintptr_t, uintptr_t>> ranges_;
};

// The byte size the library gives for an exported record, 0 where its format gives none
// (Windows exports carry no sizes).
size_t exportedSize(const void* record);

// Checks ImportTable, Linkage, its catalogue and each listed gauge header; false, with error
// saying what is wrong, for the first fault. importSize and linkageSize are 0 where unknown.
bool checkModuleRecords(const LoadedImage& image, const ImportTableRecord* importTable,
                        size_t importSize, const LinkageRecord* linkage, size_t linkageSize,
                        std::string& error);

} // namespace host
