/*
 * Decides whether a studio request may be served and turns its JSON body into an Action.
 * Guard::admits checks the headers, and for a request that changes state also the token and body
 * size; parseAction then parses the body and hands it to parseBody, which picks the fields by
 * path. The field readers share one contract: false means refused, with the reason in why, which
 * parseAction wraps into an Answer through refuse. An Action is complete only when parseAction
 * returned true, as fields are filled in while the checks still run.
 */
#include "host/studio/protocol.h"

#include <cmath>
#include <cstdio>
#include <random>

#include <nlohmann/json.hpp>

#include "host/core/token_value.h"
#include "model/tokens.h"

namespace host::studio {

using nlohmann::json;

namespace {

// Compares without stopping at the first difference: the time a guess takes says nothing.
bool sameSecret(const std::string& a, const std::string& b) {
    // Returning early on length gives nothing away for a token from newToken, which is 32
    // characters long every time.
    if (a.size() != b.size())
        return false;
    unsigned char d = 0;
    // Each differing bit is ORed into d and stays set, so d ends at zero only when every byte
    // matched.
    for (size_t i = 0; i < a.size(); ++i)
        d |= static_cast<unsigned char>(a[i] ^ b[i]);
    return d == 0;
}

std::string header(const Request& r, const char* name) {
    // A header that was not sent reads as empty, so callers can't tell it from one sent empty.
    auto found = r.headers.find(name);
    return found == r.headers.end() ? std::string() : found->second;
}

// A field of the body: its number within [low, high], its whole number, its name.
bool number(const json& j, const char* key, double low, double high, double& out,
            std::string& why) {
    auto found = j.find(key);
    if (found == j.end() || !found->is_number()) {
        why = std::string("\"") + key + "\" must be a number";
        return false;
    }
    double v = found->get<double>();
    // The finite test is needed on its own: NaN compares false with both bounds and would pass
    // them. out is left untouched on failure, so a default in it survives.
    if (!std::isfinite(v) || v < low || v > high) {
        char text[160];
        std::snprintf(text, sizeof text, "\"%s\" must lie from %g to %g", key, low, high);
        why = text;
        return false;
    }
    out = v;
    return true;
}
bool whole(const json& j, const char* key, int low, int high, int& out, std::string& why) {
    double v;
    if (!number(j, key, low, high, v, why))
        return false;
    // 3.0 passes and 3.5 is refused. The cast below can't overflow, because number() has already
    // held v between two int bounds.
    if (v != std::floor(v)) {
        why = std::string("\"") + key + "\" must be a whole number";
        return false;
    }
    out = static_cast<int>(v);
    return true;
}
bool text(const json& j, const char* key, size_t longest, std::string& out, std::string& why,
          bool optional = false) {
    auto found = j.find(key);
    // An absent optional field succeeds and leaves out as it was; one that is present must still
    // be a string. The limit counts bytes, not characters.
    if (found == j.end() && optional)
        return true;
    if (found == j.end() || !found->is_string()) {
        why = std::string("\"") + key + "\" must be a string";
        return false;
    }
    out = found->get<std::string>();
    if (out.size() > longest) {
        why = std::string("\"") + key + "\" is too long";
        return false;
    }
    return true;
}
bool flag(const json& j, const char* key, bool& has, bool& out, std::string& why) {
    auto found = j.find(key);
    // Absence is a success with has unchanged, which lets the caller tell "not sent" from an
    // explicit false.
    if (found == j.end())
        return true;
    if (!found->is_boolean()) {
        why = std::string("\"") + key + "\" must be true or false";
        return false;
    }
    has = true;
    out = found->get<bool>();
    return true;
}
// Names of gauges and snapshots: letters, digits, '_' and '-' only, so that none is a path.
bool plainName(const std::string& s) {
    if (s.empty())
        return false;
    for (char c : s)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
              c == '_' || c == '-'))
            return false;
    return true;
}

constexpr int coordinateLimit = 32767; // panel units, as the format's boxes hold them
constexpr double pointerLimit = 1e6;

// Fills the action for one path. status stays 400 for a bad field and becomes 404 only when no
// path matches, so a new path must return before the end.
bool parseBody(const std::string& path, const json& j, Action& a, std::string& why, int& status) {
    status = 400;
    if (path == "/api/pointer") {
        a.kind = Action::pointer;
        if (!text(j, "type", 8, a.type, why))
            return false;
        if (a.type != "down" && a.type != "up" && a.type != "move") {
            why = "\"type\" must be down, up or move";
            return false;
        }
        if (!number(j, "x", -pointerLimit, pointerLimit, a.x, why) ||
            !number(j, "y", -pointerLimit, pointerLimit, a.y, why))
            return false;
        // Without a button in the body, the action keeps the value it came with.
        if (j.contains("button") && !whole(j, "button", 1, 3, a.button, why))
            return false;
        return true;
    }
    if (path == "/api/view") {
        a.kind = Action::view;
        if (!flag(j, "night", a.hasNight, a.night, why) ||
            !flag(j, "outlines", a.hasOutlines, a.outlines, why))
            return false;
        if (j.contains("zoom")) {
            // Set before the range check, so after a refusal hasZoom may be true with no valid
            // zoom behind it; the same goes for hasScale.
            a.hasZoom = true;
            if (!whole(j, "zoom", -1, 255, a.zoom, why))
                return false;
        }
        if (j.contains("scale")) {
            a.hasScale = true;
            if (!number(j, "scale", 0.25, 4, a.scale, why))
                return false;
        }
        return true;
    }
    if (path == "/api/window") {
        a.kind = Action::openClose;
        return whole(j, "number", 0, 99, a.window, why);
    }
    if (path == "/api/set") {
        a.kind = Action::set;
        // The variable by name or id, its value in its unit or with a unit suffix, as --set
        // takes them.
        std::string name, value;
        if (!text(j, "token", 64, name, why))
            return false;
        // A JSON number is turned into text so that both forms go through parseTokenValue: token
        // "X" with 5 becomes "X=5", and with the string "5" the same.
        auto v = j.find("value");
        if (v != j.end() && v->is_number()) {
            double d = 0;
            if (!number(j, "value", -1e12, 1e12, d, why))
                return false;
            char digits[64];
            // 17 significant digits are enough to read any double back exactly; 0.1 is written as
            // 0.10000000000000001.
            std::snprintf(digits, sizeof digits, "%.17g", d);
            value = digits;
        } else if (!text(j, "value", 64, value, why)) {
            return false;
        }
        TokenValue parsed;
        if (!parseTokenValue(name + "=" + value, parsed, why))
            return false;
        a.token = parsed.token;
        a.value = parsed.value;
        return true;
    }
    if (path == "/api/edit") {
        std::string op;
        if (!text(j, "op", 16, op, why))
            return false;
        if (op == "move") {
            a.kind = Action::move;
            // The chain stops at the first bad field, so why names that one. Positions may be
            // negative, but a width or height is at least 1.
            return whole(j, "line", 1, 1 << 20, a.line, why) &&
                   whole(j, "x", -coordinateLimit, coordinateLimit, a.gx, why) &&
                   whole(j, "y", -coordinateLimit, coordinateLimit, a.gy, why) &&
                   whole(j, "width", 1, coordinateLimit, a.gw, why) &&
                   whole(j, "height", 1, coordinateLimit, a.gh, why);
        }
        if (op == "add") {
            a.kind = Action::add;
            if (!whole(j, "window", 0, 99, a.window, why) || !text(j, "gauge", 64, a.gauge, why) ||
                !whole(j, "x", -coordinateLimit, coordinateLimit, a.gx, why) ||
                !whole(j, "y", -coordinateLimit, coordinateLimit, a.gy, why) ||
                !text(j, "parameters", 256, a.parameters, why, true))
                return false;
            if (!plainName(a.gauge)) {
                why = "\"gauge\" must be a gauge's name";
                return false;
            }
            // A JSON string can carry a NUL as well as line ends, and std::string keeps it, so it
            // is looked for by name here.
            for (char c : a.parameters)
                if (c == '\r' || c == '\n' || c == '\0') {
                    why = "\"parameters\" must be one line";
                    return false;
                }
            return true;
        }
        if (op == "delete") {
            a.kind = Action::remove;
            return whole(j, "line", 1, 1 << 20, a.line, why);
        }
        if (op == "window") {
            a.kind = Action::toWindow;
            return whole(j, "line", 1, 1 << 20, a.line, why) &&
                   whole(j, "window", 0, 99, a.window, why);
        }
        why = "\"op\" must be move, add, delete or window";
        return false;
    }
    if (path == "/api/undo" || path == "/api/redo" || path == "/api/save") {
        a.kind = path == "/api/undo"   ? Action::undo
                 : path == "/api/redo" ? Action::redo
                                       : Action::save;
        return true;
    }
    if (path == "/api/snapshot") {
        a.kind = Action::snapshot;
        if (!text(j, "name", 64, a.name, why))
            return false;
        if (!plainName(a.name)) {
            why = "\"name\" takes letters, digits, '-' and '_' only";
            return false;
        }
        return true;
    }
    if (path == "/api/scenario") {
        a.kind = Action::scenario;
        if (!text(j, "op", 16, a.type, why))
            return false;
        if (a.type != "play" && a.type != "pause" && a.type != "restart") {
            why = "\"op\" must be play, pause or restart";
            return false;
        }
        return true;
    }
    status = 404;
    // The cut counts bytes and may split a UTF-8 character; refuse replaces the broken piece.
    why = "no such request: " + path.substr(0, 80);
    return false;
}

} // namespace

Answer refuse(int status, const std::string& message) {
    // The message may quote what the client sent: bytes that are not UTF-8 are replaced, not
    // a reason to fail.
    return {status, "application/json",
            json{{"error", message}}.dump(-1, ' ', false, json::error_handler_t::replace)};
}

Guard::Guard(const std::string& listenAddress, int port, std::string token)
    : token_(std::move(token)) {
    std::string p = ":" + std::to_string(port);
    hosts_ = {"127.0.0.1" + p, "localhost" + p};
    if (listenAddress != "127.0.0.1" && !listenAddress.empty())
        hosts_.push_back(listenAddress + p);
}

// The order matters: Host, Origin and method are checked for every request, the rest only for
// changes. refusal is set only when the result is false.
bool Guard::admits(const Request& r, Answer& refusal) const {
    std::string host = header(r, "host");
    bool known = false;
    // A browser sends the name from the page's address as Host, so another name that resolves to
    // this machine is refused here.
    for (const std::string& h : hosts_)
        known = known || h == host;
    if (!known) {
        refusal = refuse(403, "not this studio's address: Host \"" + host.substr(0, 80) + "\"");
        return false;
    }
    std::string origin = header(r, "origin");
    bool sameOrigin = false;
    for (const std::string& h : hosts_)
        sameOrigin = sameOrigin || origin == "http://" + h;
    // A missing Origin passes at this point, since browsers leave it off ordinary page loads;
    // changes are held to it further down.
    if (!origin.empty() && !sameOrigin) {
        refusal =
            refuse(403, "a request from another site: Origin \"" + origin.substr(0, 80) + "\"");
        return false;
    }
    if (r.method != "GET" && r.method != "POST") {
        refusal = refuse(405, "the studio takes GET and POST only");
        return false;
    }
    if (!changesState(r))
        return true;
    if (origin.empty()) {
        refusal = refuse(403, "a change without an Origin");
        return false;
    }
    if (!sameSecret(header(r, "x-studio-token"), token_)) {
        refusal = refuse(403, "a change without this run's token");
        return false;
    }
    // A body of exactly maxBody bytes is still admitted.
    if (r.body.size() > maxBody) {
        refusal = refuse(413, "the body is larger than 64 KiB");
        return false;
    }
    return true;
}

// Four 32-bit draws make 128 bits as 32 hex digits. The zero padding in %08x keeps the length
// fixed; hex holds eight digits and the terminating NUL.
std::string newToken() {
    std::random_device random;
    std::string token;
    char hex[9];
    for (int i = 0; i < 4; ++i) {
        std::snprintf(hex, sizeof hex, "%08x", static_cast<unsigned>(random()));
        token += hex;
    }
    return token;
}

// Tries the table's names first, then reads the text as a decimal id, which is not looked up in
// the table. 0 means no token, so "0" itself counts as not found.
int32_t tokenByName(const std::string& name) {
    for (const TokenRow& row : tokenTable)
        if (name == row.name)
            return row.id;
    // Nine digits reach 999999999 at most, which fits a 32-bit long; with the digit check below,
    // stol can't throw.
    if (name.empty() || name.size() > 9)
        return 0;
    for (char c : name)
        if (c < '0' || c > '9')
            return 0;
    long id = std::stol(name);
    return id > 0 && id < 1000000000 ? static_cast<int32_t>(id) : 0;
}

bool parseAction(const std::string& path, const std::string& body, Action& action,
                 Answer& refusal) {
    // An empty body counts as {}, so undo, redo and save need none. The last argument makes bad
    // JSON come back as a discarded value instead of an exception.
    json j = json::parse(body.empty() ? std::string("{}") : body, nullptr, false);
    std::string why;
    int status = 400;
    if (j.is_discarded() || !j.is_object()) {
        // With an unreadable body, a path outside /api/ is still answered 404; under /api/ the
        // body is blamed first, even if the path is unknown.
        if (path.rfind("/api/", 0) != 0) {
            refusal = refuse(404, "no such request: " + path.substr(0, 80));
            return false;
        }
        refusal = refuse(400, "the body must be a JSON object");
        return false;
    }
    if (!parseBody(path, j, action, why, status)) {
        refusal = refuse(status, why);
        return false;
    }
    return true;
}

} // namespace host::studio
