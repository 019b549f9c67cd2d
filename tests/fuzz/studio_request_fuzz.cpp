// The studio's requests as any client may send them: the guard and the request reader answer
// with a 4xx and a message, or an action whose every field lies in its range; never a crash.
// The input is a request as text: "METHOD PATH", header lines "name: value", a blank line, the
// body.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "host/studio/protocol.h"
#include "tests/fuzz/harness.h"

namespace {

using host::studio::Action;

void check(bool ok, const std::string& what) {
    if (!ok)
        fuzz::fail("the studio's request reader", what);
}

// Splits any text without refusing it: a part that is missing comes out empty, so every input
// gives a request for the guard to judge. "POST /a\nhost: x\n\n{}" gives method POST, path /a,
// header host with value x, and body {}.
host::studio::Request read(const std::string& text) {
    host::studio::Request r;
    size_t end = text.find('\n');
    std::string first = text.substr(0, end);
    size_t space = first.find(' ');
    r.method = first.substr(0, space);
    // With no space, npos + 1 would wrap to 0 and the path would repeat the whole line.
    r.path = space == std::string::npos ? "" : first.substr(space + 1);
    size_t at = end == std::string::npos ? text.size() : end + 1;
    while (at < text.size()) {
        size_t next = text.find('\n', at);
        std::string line =
            text.substr(at, next == std::string::npos ? std::string::npos : next - at);
        // Moves past the line before the blank-line test, so that the break leaves at on the
        // body's first character.
        at = next == std::string::npos ? text.size() : next + 1;
        if (line.empty())
            break;
        size_t colon = line.find(':');
        if (colon == std::string::npos)
            continue;
        std::string value = line.substr(colon + 1);
        if (!value.empty() && value[0] == ' ')
            value.erase(0, 1);
        // The name goes in as the input spells it, and a later line of the same name replaces the
        // earlier value.
        r.headers[line.substr(0, colon)] = value;
    }
    r.body = text.substr(std::min(at, text.size()));
    return r;
}

void checkRefusal(const host::studio::Answer& a) {
    check(a.status >= 400 && a.status < 500, "a refusal with status " + std::to_string(a.status));
    // The false asks for a discarded value instead of an exception on bad JSON, so a broken body
    // is reported with its text.
    auto j = nlohmann::json::parse(a.body, nullptr, false);
    check(!j.is_discarded() && j.is_object() && j.contains("error") && j["error"].is_string(),
          "a refusal without its message: " + a.body);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    host::studio::Request r = read(std::string(reinterpret_cast<const char*>(data), size));
    host::studio::Guard guard("127.0.0.1", 8018, "0123456789abcdef0123456789abcdef");
    host::studio::Answer refusal;
    if (!guard.admits(r, refusal)) {
        checkRefusal(refusal);
        return 0;
    }
    check(r.headers.count("host") == 1, "admitted without a Host");
    if (r.method != "POST")
        return 0;
    // A header that is absent reads as an empty string here, so a missing token and a wrong one
    // meet the same comparison.
    check(r.headers["x-studio-token"] == guard.token(), "a change admitted without the token");
    Action a;
    if (!host::studio::parseAction(r.path, r.body, a, refusal)) {
        checkRefusal(refusal);
        return 0;
    }
    check(std::isfinite(a.x) && std::isfinite(a.y) && std::isfinite(a.value) &&
              std::isfinite(a.scale),
          "an action with a number that is not finite");
    check(a.button >= 1 && a.button <= 3, "a button out of range");
    // The box is checked for a move alone; the checks above hold for every kind of action.
    if (a.kind == Action::move)
        check(a.gw >= 1 && a.gh >= 1 && a.line >= 1, "a move to an empty box");
    for (const std::string* name : {&a.gauge, &a.name})
        for (char c : *name)
            check(c != '/' && c != '\\' && c != '.', "a name that could be a path: " + *name);
    return 0;
}
