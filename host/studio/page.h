// The page's files, built into gaugehost from host/studio/page/ (nothing is fetched elsewhere).
#pragma once

#include <cstddef>

namespace host::studio {

struct PageFile {
    const char* path; // "/", "/studio.js", ...
    const char* type;
    const unsigned char* data;
    size_t size;
};
extern const PageFile pageFiles[];
extern const size_t pageFileCount;

} // namespace host::studio
