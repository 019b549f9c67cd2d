/*
 * Turns a dotted version into exactly four numbers and writes them into a Windows VERSIONINFO
 * block, with commas in the numeric fields and dots in the strings.
 */
#include "resource_version.h"

#include <charconv>

std::vector<int> versionNumbers(const std::string& text) {
    std::vector<int> n;
    const char* at = text.data();
    const char* end = at + text.size();
    while (n.size() < 4) {
        int value = 0;
        // Each number has to fit a 16-bit word of the version resource, hence 65535. An empty
        // part, as in 1..2, fails to parse.
        auto [next, ec] = std::from_chars(at, end, value);
        if (ec != std::errc() || value < 0 || value > 65535)
            return {};
        n.push_back(value);
        at = next;
        if (at == end)
            break;
        if (*at++ != '.')
            return {};
    }
    // Text left after four numbers is refused: 1.2.3.4.5 stops before the 5.
    if (at != end)
        return {};
    // 1.2 becomes 1, 2, 0, 0.
    n.resize(4, 0);
    return n;
}

std::string versionBlock(const std::vector<int>& n) {
    std::string commas, dots;
    for (size_t i = 0; i < n.size(); ++i) {
        if (i) {
            commas += ',';
            dots += '.';
        }
        commas += std::to_string(n[i]);
        dots += std::to_string(n[i]);
    }
    return R"(
1 VERSIONINFO
FILEVERSION )" +
           commas +
           R"(
PRODUCTVERSION )" +
           commas +
           R"(
FILEOS 0x40004
FILETYPE 0x2
BEGIN
  BLOCK "StringFileInfo"
  BEGIN
    BLOCK "040904B0"
    BEGIN
      VALUE "FileDescription", "Kestovar panel gauges"
      VALUE "FileVersion", ")" +
           dots + R"("
      VALUE "OriginalFilename", "Kestovar.gau"
      VALUE "ProductName", "Kestovar"
      VALUE "ProductVersion", ")" +
           dots + R"("
    END
  END
  BLOCK "VarFileInfo"
  BEGIN
    VALUE "Translation", 0x409, 1200
  END
END
)";
}
