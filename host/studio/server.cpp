/*
 * Runs the studio's HTTP server on a second thread while the calling thread steps the session
 * frame by frame until an interrupt sets the flag. A request passes the guard first, then goes to
 * one of the two event streams or to Session::handle. Each stream remembers the last frame number
 * it sent and asks the session for what came after it. Starting has a fixed order: bind, make the
 * guard from the port obtained, then listen. Ending has one too: the session stops first, which
 * wakes the waiting streams, then the server, then its thread is joined.
 */
#include "host/studio/server.h"

#include <atomic>
#include <chrono>
#include <iostream>
#include <thread>

#include <httplib.h>

#include "host/studio/server_system.h"

namespace host::studio {

namespace {

// Written by the system's interrupt handler and read by the frame loop and the stream handlers on
// other threads, hence atomic.
std::atomic<bool> interrupted{false};

// The target is preferred because it still holds the query, which Session::handle splits off
// itself. Names are lowered for ASCII letters only, whatever the locale; of a repeated header the
// last value read stays.
Request fromHttp(const httplib::Request& in) {
    Request r;
    r.method = in.method;
    r.path = in.target.empty() ? in.path : in.target;
    for (const auto& [name, value] : in.headers) {
        std::string lower = name;
        for (char& c : lower)
            c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        r.headers[lower] = value;
    }
    r.body = in.body;
    return r;
}

void toHttp(const Answer& a, httplib::Response& out) {
    out.status = a.status;
    out.set_content(a.body, a.type.c_str());
    // The page is ours alone: no framing by others, no guessing of types, nothing cached.
    out.set_header("X-Frame-Options", "DENY");
    out.set_header("X-Content-Type-Options", "nosniff");
    out.set_header("Cache-Control", "no-store");
    out.set_header("Content-Security-Policy",
                   "default-src 'self'; img-src 'self' data:; frame-ancestors 'none'");
}

} // namespace

bool serve(Session& session, const std::string& token, const ServeOptions& options,
           std::string& error) {
    httplib::Server server;
    std::unique_ptr<Guard> guarding;
    // A longer body is answered with 413 by the library, and the error handler below gives it its
    // words.
    server.set_payload_max_length(maxBody);
    // The library shares the port with any later server of this user (SO_REUSEPORT, or on
    // Windows SO_REUSEADDR, which lets another take it over); the studio's port is its alone,
    // so a second studio on it is told the port is taken.
    server.set_socket_options([](socket_t sock) {
        int yes = 1;
#ifdef _WIN32
        setsockopt(sock, SOL_SOCKET, SO_EXCLUSIVEADDRUSE, reinterpret_cast<const char*>(&yes),
                   sizeof yes);
#else
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
#endif
    });
    server.set_read_timeout(5, 0);
    // Runs before routing, so the streams are guarded as well as the plain requests. It holds
    // guarding by reference: the guard is filled in after binding, before the listener starts.
    server.set_pre_routing_handler([&](const httplib::Request& in, httplib::Response& out) {
        Request r = fromHttp(in);
        Answer refusal;
        if (!guarding->admits(r, refusal)) {
            toHttp(refusal, out);
            return httplib::Server::HandlerResponse::Handled;
        }
        return httplib::Server::HandlerResponse::Unhandled;
    });
    server.Get("/api/events", [&](const httplib::Request&, httplib::Response& out) {
        // Shared, because the provider is stored as a copyable function and its copies must go on
        // from one count. -1 makes the first packet a whole picture.
        auto seen = std::make_shared<long>(-1);
        out.set_header("Cache-Control", "no-store");
        out.set_chunked_content_provider(
            "text/event-stream", [&session, seen](size_t, httplib::DataSink& sink) {
                std::string packets = session.packetsAfter(*seen, std::chrono::seconds(1));
                // A quiet second yields an idle comment, not an empty string, so empty means that
                // the session has stopped.
                if (packets.empty() || interrupted) {
                    sink.done();
                    return false;
                }
                return sink.write(packets.data(), packets.size());
            });
    });
    // The panel's sound, for a page that turned it on: the session keeps the samples only while
    // such a stream holds its listener.
    server.Get("/api/sound", [&](const httplib::Request&, httplib::Response& out) {
        // The provider captures this handle, so the listener is counted until the response and its
        // provider are destroyed.
        std::shared_ptr<void> listening = session.listen();
        if (listening == nullptr)
            return toHttp(refuse(409, "the studio renders no sound here"), out);
        auto seen = std::make_shared<long>(-1);
        out.set_header("Cache-Control", "no-store");
        out.set_chunked_content_provider(
            "text/event-stream", [&session, seen, listening](size_t, httplib::DataSink& sink) {
                std::string packets = session.soundAfter(*seen, std::chrono::seconds(1));
                if (packets.empty() || interrupted) {
                    sink.done();
                    return false;
                }
                return sink.write(packets.data(), packets.size());
            });
    });
    auto any = [&](const httplib::Request& in, httplib::Response& out) {
        toHttp(session.handle(fromHttp(in)), out);
    };
    // Routes are tried in the order of registration, so these catch-alls must come after the two
    // streams.
    server.Get(".*", any);
    server.Post(".*", any);
    // Whatever else a client sends is not the studio's.
    server.set_error_handler([](const httplib::Request&, httplib::Response& out) {
        // Refusals written by toHttp already have a body and pass through unchanged.
        if (out.body.empty())
            toHttp(refuse(out.status, out.status == 413 ? "the body is larger than 64 KiB"
                                                        : "the studio cannot answer that"),
                   out);
    });

    int port = options.port;
    if (port == 0)
        port = server.bind_to_any_port(options.listen);
    else if (!server.bind_to_port(options.listen, port))
        port = -1;
    if (port <= 0) {
        error = "cannot listen on " + options.listen + ":" + std::to_string(options.port) +
                " (in use? --port N takes another)";
        return false;
    }
    // Only now is the port known when port 0 was asked for, and the guard compares against the
    // real one.
    guarding = std::make_unique<Guard>(options.listen, port, token);
    std::string url = "http://" +
                      (options.listen == "0.0.0.0" ? std::string("127.0.0.1") : options.listen) +
                      ":" + std::to_string(port) + "/";
    std::cout << "Studio: " << url << "  (Ctrl-C ends it)\n" << std::flush;
    std::thread listener([&] { server.listen_after_bind(); });
    if (std::string why; options.open && !openBrowser(url, why))
        std::cerr << "gaugehost: " << why << ": open " << url << " yourself\n";

    stopOnInterrupt(interrupted);
    using Clock = std::chrono::steady_clock;
    const auto dt = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(1 / Session::frameRate));
    auto due = Clock::now();
    while (!interrupted) {
        session.frame();
        // Deadlines advance by dt from the last deadline, not from now, so a frame that ran 0.3 s
        // late is made up by frames without a sleep between them.
        due += dt;
        auto now = Clock::now();
        if (due < now - std::chrono::seconds(1))
            due = now; // far behind: the lost time is dropped
        std::this_thread::sleep_until(due);
    }
    session.stop();
    server.stop();
    listener.join();
    std::cout << "Studio closed\n" << std::flush;
    return true;
}

} // namespace host::studio
