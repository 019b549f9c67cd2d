#include "host/core/text.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace host {

std::string trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos)
        return "";
    size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

bool parseInt(const std::string& text, int& value) {
    std::string t = trim(text);
    if (t.empty())
        return false;
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
    return ec == std::errc() && end == t.data() + t.size();
}

bool parseDouble(const std::string& text, double& value) {
    std::string t = trim(text);
    // strtod would also take hexadecimal.
    if (t.empty() || t.find_first_of("xX") != std::string::npos)
        return false;
    char* end = nullptr;
    value = std::strtod(t.c_str(), &end);
    return end == t.c_str() + t.size() && std::isfinite(value);
}

bool readTextFile(const std::string& path, std::string& text, std::string& error) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        error = path + ": is a folder, not a file";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot open";
        return false;
    }
    std::stringstream content;
    content << in.rdbuf();
    std::string read = content.str();
    // Control bytes other than blanks and line ends mean another kind of file: say so, and
    // never let its bytes reach the terminal through an error message.
    for (unsigned char c : read)
        if ((c < 0x20 && c != '\t' && c != '\n' && c != '\r' && c != '\f') || c == 0x7F) {
            error = path + ": not a text file";
            return false;
        }
    text = std::move(read);
    return true;
}

} // namespace host
