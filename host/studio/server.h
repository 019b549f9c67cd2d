// gaugehost studio: the session served over HTTP on one address, with the page's frames as
// server-sent events.
#pragma once

#include <string>

#include "host/studio/session.h"

namespace host::studio {

struct ServeOptions {
    std::string listen = "127.0.0.1";
    int port = 8018;   // 0: any free port
    bool open = false; // start the desktop's browser on the address
};

// Serves until interrupted (SIGINT, SIGTERM); the frame loop runs on the calling thread. False
// with error when the address cannot be taken.
// Requests are admitted by a guard of the address taken and the run's token.
bool serve(Session& session, const std::string& token, const ServeOptions& options,
           std::string& error);

} // namespace host::studio
