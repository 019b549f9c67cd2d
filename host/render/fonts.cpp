#include "host/render/fonts.h"

#if defined(_WIN32)
#include <windows.h>

#include <filesystem>
#endif

namespace host {

#if defined(_WIN32)

namespace {

// Every face of the fonts folder beside the executable, private to this process. GDI prefers a
// private face of the family to the system's (under wine a lighter weight of DSEG would
// otherwise be taken).
bool addFontsBesideExecutable() {
    char self[MAX_PATH] = "";
    DWORD n = GetModuleFileNameA(nullptr, self, sizeof self);
    if (n == 0 || n >= sizeof self)
        return false;
    std::error_code ec;
    std::filesystem::path folder = std::filesystem::path(self).parent_path() / "fonts";
    for (const auto& e : std::filesystem::directory_iterator(folder, ec))
        if (e.path().extension() == ".ttf")
            AddFontResourceExA(e.path().string().c_str(), FR_PRIVATE, nullptr);
    return true;
}

} // namespace

void useOwnFonts() {
    static const bool added = addFontsBesideExecutable();
    (void)added;
}

#else

void useOwnFonts() {}

#endif

} // namespace host
