#include "host/core/token_value.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "host/core/bcd.h"
#include "host/core/excerpt.h"
#include "host/core/text.h"
#include "model/tokens.h"

namespace host {

namespace {

// Another unit of a kind the table names: natural = raw * factor + offset.
struct Suffix {
    const char* word;
    double factor, offset;
};

// The units the table names, each with the suffixes it is written in.
struct UnitRow {
    const char* unit;
    std::vector<Suffix> suffixes;
};

const std::vector<UnitRow>& unitRows() {
    static const std::vector<UnitRow> rows = {
        {"knots", {{"kt", 1, 0}, {"km/h", 1 / 1.852, 0}, {"mph", 1.609344 / 1.852, 0}}},
        {"m/s", {{"m/s", 1, 0}, {"fpm", 0.00508, 0}, {"ft/min", 0.00508, 0}}},
        {"Mach", {{"mach", 1, 0}}},
        {"feet", {{"ft", 1, 0}, {"m", 1 / 0.3048, 0}}},
        {"metres", {{"m", 1, 0}, {"ft", 0.3048, 0}}},
        {"NM", {{"nm", 1, 0}, {"km", 1 / 1.852, 0}}},
        {"degrees", {{"deg", 1, 0}}},
        {"degrees C", {{"C", 1, 0}, {"F", 5.0 / 9, -32 * 5.0 / 9}, {"K", 1, -273.15}}},
        {"degrees R", {{"R", 1, 0}, {"C", 1.8, 273.15 * 1.8}, {"F", 1, 459.67}, {"K", 1.8, 0}}},
        {"millibars", {{"mb", 1, 0}, {"hPa", 1, 0}, {"inHg", 33.8639, 0}}},
        {"psf", {{"psf", 1, 0}, {"psi", 144, 0}}},
        {"full", {{"%", 0.01, 0}}},
        {"percent", {{"%", 1, 0}}},
        {"g", {{"g", 1, 0}}},
        {"gallons", {{"gal", 1, 0}}},
        {"minutes", {{"min", 1, 0}, {"s", 1.0 / 60, 0}}},
        {"seconds", {{"s", 1, 0}, {"min", 60, 0}}},
        {"volts", {{"V", 1, 0}}},
        {"pounds per hour", {{"pph", 1, 0}, {"lb/h", 1, 0}, {"kg/h", 2.20462262, 0}}},
        {"rpm", {{"rpm", 1, 0}}},
    };
    return rows;
}

// A row's unit text as a scale and the unit it scales: "1/256 m/s" is 256 and m/s.
struct Unit {
    double scale = 1;
    std::string_view name;
    const UnitRow* row = nullptr; // null for a unit without suffixes ("BCD", "0..16384")
};

Unit unitOf(int32_t token) {
    Unit u;
    const TokenRow* row = tokenRow(token);
    if (row == nullptr)
        return u;
    std::string_view text = row->unit;
    if (text.substr(0, 2) == "1/") {
        size_t blank = text.find(' ');
        if (blank == std::string_view::npos)
            return u; // a scale of no named unit: the raw value only
        u.scale = std::strtod(std::string(text.substr(2, blank - 2)).c_str(), nullptr);
        text = text.substr(blank + 1);
    }
    u.name = text;
    for (const UnitRow& r : unitRows())
        if (text == r.unit)
            u.row = &r;
    return u;
}

bool sameWord(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

bool refuse(std::string& problem, const std::string& why) {
    problem = why;
    return false;
}

// The radios' binary-coded decimal words, written by name as a person reads them: a frequency
// in MHz (the leading 1 not stored: 118.50 is 0x1850), the ADF's kHz, the transponder's code.
struct DecimalWord {
    Token token;
    const char* suffix;
    double low, high; // the values a person writes
    double step;      // their last digit's worth
    double offset;    // taken off before the digits are packed
};

constexpr DecimalWord decimalWords[] = {
    {tokenCom1Frequency, "MHz", 100, 199.99, 0.01, 100},
    {tokenCom2Frequency, "MHz", 100, 199.99, 0.01, 100},
    {tokenNav1Frequency, "MHz", 100, 199.99, 0.01, 100},
    {tokenNav2Frequency, "MHz", 100, 199.99, 0.01, 100},
    {tokenAdfKilohertz, "kHz", 0, 999, 1, 0},
    {tokenSquawk, "", 0, 9999, 1, 0},
};

const DecimalWord* decimalWord(int32_t token) {
    for (const DecimalWord& d : decimalWords)
        if (d.token == token)
            return &d;
    return nullptr;
}

// The number's digits, one a 4-bit group; false unless it is a whole count of steps in range.
bool packDigits(const DecimalWord& d, double number, double& value) {
    double steps = (number - d.offset) / d.step;
    double whole = std::round(steps);
    if (number < d.low || number > d.high + d.step / 2 || std::fabs(steps - whole) > 1e-6)
        return false;
    value = toBcd(static_cast<int>(whole), 8);
    return true;
}

std::string tokenLabel(int32_t token) {
    const TokenRow* row = tokenRow(token);
    return row != nullptr ? std::string(row->name) + " (" + row->unit + ")"
                          : "token " + std::to_string(token);
}

} // namespace

bool parseTokenName(const std::string& word, int32_t& token, std::string& problem) {
    int id = 0;
    if (parseInt(word, id)) {
        if (id <= 0)
            return refuse(problem,
                          "bad token " + excerpt(word) + ": ids are whole numbers above 0");
        token = id;
        return true;
    }
    std::vector<std::string> names;
    for (const TokenRow& row : tokenTable) {
        if (word == row.name) {
            token = row.id;
            return true;
        }
        names.push_back(row.name);
    }
    return refuse(problem, "no variable named " + excerpt(word) + didYouMean(word, names));
}

bool parseTokenValueText(int32_t token, bool byName, const std::string& word, double& value,
                         std::string& problem) {
    Unit unit = unitOf(token);
    const TokenRow* row = tokenRow(token);
    if (row != nullptr && std::string_view(row->unit) == "0 or 1" &&
        (word == "on" || word == "off")) {
        value = word == "on" ? 1 : 0;
        return true;
    }
    // The number, then what follows it; strtod would also read hexadecimal.
    const char* start = word.c_str();
    char* end = nullptr;
    double number = std::strtod(start, &end);
    bool hex = word.find_first_of("xX") != std::string::npos;
    if (end == start || hex || !std::isfinite(number) ||
        std::isspace(static_cast<unsigned char>(word[0])))
        return refuse(problem, "bad value " + excerpt(word) + " for " + tokenLabel(token));
    std::string suffix(end);
    // By id only a suffix says the number is written as the radio shows it.
    if (const DecimalWord* d = decimalWord(token);
        d != nullptr && (byName || (!suffix.empty() && sameWord(suffix, d->suffix)))) {
        char range[96];
        std::snprintf(range, sizeof range, ": write %g to %g%s%s", d->low, d->high,
                      *d->suffix != '\0' ? " " : "", d->suffix);
        if ((!suffix.empty() && !sameWord(suffix, d->suffix)) || !packDigits(*d, number, value))
            return refuse(problem,
                          "bad value " + excerpt(word) + " for " + tokenLabel(token) + range);
        return true;
    }
    if (suffix.empty()) {
        value = byName ? number * unit.scale : number;
        return true;
    }
    if (unit.row != nullptr)
        for (const Suffix& s : unit.row->suffixes)
            if (sameWord(suffix, s.word)) {
                value = (number * s.factor + s.offset) * unit.scale;
                if (!std::isfinite(value))
                    break;
                return true;
            }
    std::string takes = unitSuffixes(token);
    return refuse(problem, "bad unit " + excerpt(suffix) + " for " + tokenLabel(token) +
                               (takes.empty() ? ": it takes a bare number"
                                              : ": it takes a bare number or " + takes));
}

bool parseTokenValue(const std::string& text, TokenValue& result, std::string& problem) {
    size_t eq = text.find('=');
    if (eq == std::string::npos || text.find_first_of(" \t") != std::string::npos)
        return refuse(problem, "expected TOKEN=VALUE, with no blanks");
    std::string name = text.substr(0, eq);
    int32_t token = 0;
    double value = 0;
    int id = 0;
    if (!parseTokenName(name, token, problem) ||
        !parseTokenValueText(token, !parseInt(name, id), text.substr(eq + 1), value, problem))
        return false;
    result = {token, value};
    return true;
}

std::string unitSuffixes(int32_t token) {
    Unit unit = unitOf(token);
    std::string list;
    if (unit.row != nullptr)
        for (const Suffix& s : unit.row->suffixes)
            list += (list.empty() ? "" : ", ") + std::string(s.word);
    return list;
}

} // namespace host
