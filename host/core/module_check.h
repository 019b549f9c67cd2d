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

// The kind of library file, read from its first bytes.
enum class LibraryFormat { elf, pe, other };
// Checks a library file's bytes before the loader maps them: an ELF file (32-bit) must hold
// every segment its program headers name, and its section table; a PE file every section its
// section table names. A loader handed a cut-off file can die of it (SIGBUS). False with error
// saying what is missing.
bool checkLibraryBytes(const uint8_t* bytes, size_t size, LibraryFormat& format,
                       std::string& error);

// The byte size the library gives for an exported record, 0 where its format gives none
// (Windows exports carry no sizes).
size_t exportedSize(const void* record);

// Walks one gauge's whole definition tree once, bounded in depth and count: every element, its
// child and failure lists, needle table and callbacks, and the mouse table, inside the image,
// no element met twice. False with "gauge NAME: element N ..." in error for the first fault.
bool checkGaugeTree(const LoadedImage& image, const GaugeHeader& gauge, std::string& error);

// Checks ImportTable, Linkage, its catalogue and each listed gauge's header and tree; false, with
// error saying what is wrong, for the first fault. importSize and linkageSize are 0 where unknown.
bool checkModuleRecords(const LoadedImage& image, const ImportTableRecord* importTable,
                        size_t importSize, const LinkageRecord* linkage, size_t linkageSize,
                        std::string& error);

} // namespace host
