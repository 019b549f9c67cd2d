/*
 * Trims, compares and parses short strings, and reads whole files into memory up to a size limit.
 * The number parsers trim first and then succeed only if the conversion used up all that was left.
 * readTextFile adds a check for control bytes to readRegularFile; both collect into a local string
 * and move it out at the end, so a failed read leaves the caller's string as it was.
 */
#include "host/core/text.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <sstream>

namespace host {

std::string lowerCase(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return s;
}

std::string trim(const std::string& s) {
    // The carriage return counts as blank, so a line from a file with CR LF ends reads the same; a
    // newline does not.
    size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos)
        return "";
    size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

bool sameName(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // The cast matters for bytes above 0x7F: tolower is undefined for a negative char.
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

bool parseInt(const std::string& text, int& value) {
    std::string t = trim(text);
    if (t.empty())
        return false;
    // Unlike strtod, from_chars takes no leading plus sign. Text such as 12x stores 12 in value
    // before the next line returns false, so callers must not use value after a failure.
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
    // The finite check refuses inf and nan, which strtod reads, and numbers that overflow.
    return end == t.c_str() + t.size() && std::isfinite(value);
}

bool readRegularFile(const std::string& path, size_t maxBytes, std::string& bytes,
                     std::string& error) {
    std::error_code ec;
    auto status = std::filesystem::status(path, ec);
    if (ec || !std::filesystem::exists(status)) {
        error = path + ": cannot open";
        return false;
    }
    if (std::filesystem::is_directory(status)) {
        error = path + ": is a folder, not a file";
        return false;
    }
    if (!std::filesystem::is_regular_file(status)) {
        error = path + ": not a regular file";
        return false;
    }
    auto tooLarge = [&] {
        error = path + ": larger than the " + std::to_string(maxBytes >> 20) +
                " MiB the host reads of such a file";
        return false;
    };
    // This only refuses early. If the size cannot be had, the limit inside the loop still holds.
    uintmax_t size = std::filesystem::file_size(path, ec);
    if (!ec && size > maxBytes)
        return tooLarge();
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot open";
        return false;
    }
    try {
        // Read to the limit and one byte beyond, in case the file grew since it was measured.
        std::string read;
        // Room for the whole file at once: a module is megabytes, loaded once a test.
        if (!ec)
            read.reserve(static_cast<size_t>(size) + 1);
        char chunk[1 << 16];
        // The last read usually falls short and fails, yet gcount still tells how many bytes
        // arrived; without that test the tail would be lost.
        while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
            read.append(chunk, static_cast<size_t>(in.gcount()));
            if (read.size() > maxBytes)
                return tooLarge();
        }
        bytes = std::move(read);
    } catch (const std::bad_alloc&) {
        error = path + ": not enough memory to read it";
        return false;
    }
    return true;
}

bool readTextFile(const std::string& path, std::string& text, std::string& error) {
    std::string read;
    if (!readRegularFile(path, maxTextFileBytes, read, error))
        return false;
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
