// The studio's requests as the page sends them, checked before anything acts on them: whose they
// are (Host, Origin, the run's token) and what they ask, with every field's type and range.
// Kept apart from the server and the cockpit so that it can be fuzzed by itself.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace host::studio {

struct Request {
    std::string method, path;
    std::map<std::string, std::string> headers; // names in lower case
    std::string body;
};

struct Answer {
    int status = 200;
    std::string type = "application/json";
    std::string body;
};
// {"error": message} with the status.
Answer refuse(int status, const std::string& message);

// The largest body the studio reads.
constexpr size_t maxBody = 64 * 1024;

// Admits only requests to the studio's own address (the Host a browser sends for it; another
// is a rebound DNS name), from its own page (an Origin, where one is sent, of that address),
// and, for what changes state, with the token the served page carries.
class Guard {
  public:
    Guard(const std::string& listenAddress, int port, std::string token);
    bool admits(const Request& request, Answer& refusal) const;
    const std::string& token() const { return token_; }
    static bool changesState(const Request& request) { return request.method == "POST"; }

  private:
    std::vector<std::string> hosts_; // "127.0.0.1:8642", "localhost:8642", ...
    std::string token_;
};

// A fresh token for a run: 128 random bits in hexadecimal.
std::string newToken();

// What a POST asks for.
struct Action {
    enum Kind {
        pointer,   // type (down, up, move), x, y, button
        view,      // night, outlines, zoom, scale (each optional)
        openClose, // number: open or close the window
        set,       // token (or name), value
        move,      // line, x, y, width, height
        add,       // window, gauge, x, y, parameters
        remove,    // line
        toWindow,  // line, window
        undo,
        redo,
        save,
        snapshot, // name
        scenario, // op: play, pause, restart
    } kind = pointer;
    std::string type; // pointer: down, up, move; scenario: play, pause, restart
    double x = 0, y = 0;
    int button = 1;
    int line = 0, window = 0;
    int gx = 0, gy = 0, gw = 0, gh = 0;
    std::string gauge, parameters, name;
    int32_t token = 0;
    double value = 0;
    bool hasNight = false, night = false, hasOutlines = false, outlines = false;
    bool hasZoom = false;
    int zoom = -1; // a slot, or -1 for the whole cockpit
    bool hasScale = false;
    double scale = 1;
};

// Reads a POST to path with a JSON body into action; false with a 4xx refusal (404 for an
// unknown path, 400 for a body that is not what the path takes).
bool parseAction(const std::string& path, const std::string& body, Action& action, Answer& refusal);

// A token id by its number or by its name in the token vocabulary; 0 if neither.
int32_t tokenByName(const std::string& text);

} // namespace host::studio
