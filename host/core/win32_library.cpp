#if defined(_WIN32)

#include "host/core/win32_library.h"

#include <windows.h>

#include <filesystem>

namespace host::win32 {

std::string errorText(unsigned long code, const std::string& subject) {
    char* text = nullptr;
    DWORD length = FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                      FORMAT_MESSAGE_IGNORE_INSERTS,
                                  nullptr, code, 0, reinterpret_cast<char*>(&text), 0, nullptr);
    std::string words = length > 0 && text != nullptr ? std::string(text, length) : "";
    if (text != nullptr)
        LocalFree(text);
    // The system's sentences end in a line break.
    while (!words.empty() && (words.back() == '\n' || words.back() == '\r' || words.back() == ' '))
        words.pop_back();
    if (words.empty())
        words = "Unknown error.";
    // Some sentences name what failed: "%1 is not a valid Win32 application."
    if (size_t at = words.find("%1"); at != std::string::npos)
        words.replace(at, 2, subject.empty() ? "It" : subject);
    return words + " (error " + std::to_string(code) + ")";
}

std::string libraryPath(const std::string& path) {
    std::error_code ec;
    std::filesystem::path absolute = std::filesystem::absolute(path, ec);
    if (ec)
        absolute = path;
    // A name without an extension would be taken for NAME.dll; a final dot says there is none.
    if (!absolute.has_extension())
        absolute += ".";
    return absolute.make_preferred().string();
}

} // namespace host::win32

#endif
