// Where the feed's lines come from and where the return lines go: UDP sockets on 127.0.0.1,
// and recordings read whole at opening (zlib reads plain and gzip-compressed files alike).
// Linux only for now: the Windows host has no feed.
#include <arpa/inet.h>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <zlib.h>

#include "host/core/feed.h"

namespace host {

namespace {

// The protocol's own order, for a live feed: its lines carry no header.
std::vector<int> protocolOrder() {
    // Read from the column table, so a column added or moved there changes how live lines are read
    // without an edit here. Entry i says which column field i of a line holds.
    std::vector<int> order;
    for (const ColumnRow& c : feedColumns())
        order.push_back(static_cast<int>(c.column));
    return order;
}

// "udp:127.0.0.1:PORT" (or localhost); false with error saying why for anything else.
bool loopbackPort(const std::string& where, sockaddr_in& address, std::string& error) {
    // Drops the four characters of "udp:". Both callers test for that prefix first; a text shorter
    // than four characters would make substr throw.
    std::string rest = where.substr(4);
    size_t colon = rest.rfind(':');
    // Without a second colon the host stays empty, so "udp:5500" passes the port check with 5500
    // and is then refused for its host.
    std::string host = colon == std::string::npos ? "" : rest.substr(0, colon);
    std::string port = colon == std::string::npos ? rest : rest.substr(colon + 1);
    int number = 0;
    auto [end, ec] = std::from_chars(port.data(), port.data() + port.size(), number);
    // The test on end refuses trailing text: "5500x" parses as 5500 but stops one character early.
    // An empty port fails through ec.
    if (ec != std::errc() || end != port.data() + port.size() || number < 1 || number > 65535) {
        error = "\"" + where + "\": the port must be a number from 1 to 65535";
        return false;
    }
    if (host != "127.0.0.1" && host != "localhost") {
        error = "\"" + where + "\": the feed works on 127.0.0.1 only (udp:127.0.0.1:PORT)";
        return false;
    }
    address = {};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(number));
    // "localhost" is not looked up: both accepted spellings lead to this constant.
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return true;
}

// Owns one UDP descriptor and closes it on destruction. Copying is deleted because two owners
// would close the same descriptor twice. A failed creation leaves -1, which the users of the class
// test through fd().
class Socket {
  public:
    Socket() : fd_(::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0)) {}
    ~Socket() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    int fd() const { return fd_; }

  private:
    int fd_;
};

class UdpSource final : public LineSource {
  public:
    bool open(const sockaddr_in& address, std::string& error) {
        // The tests run in order and stop at the first failure, so errno below belongs to the call
        // that failed. O_NONBLOCK is essential: take() reads until recv fails, and a blocking
        // socket would hold up the frame there.
        if (socket_.fd() < 0 ||
            ::bind(socket_.fd(), reinterpret_cast<const sockaddr*>(&address), sizeof address) !=
                0 ||
            ::fcntl(socket_.fd(), F_SETFL, O_NONBLOCK) != 0) {
            error = std::string("cannot listen for the feed: ") + std::strerror(errno);
            return false;
        }
        return true;
    }
    // The clock is ignored, since whatever has arrived is due. The call drains the socket, so
    // several packets waiting since the last frame come out together in the order received.
    void take(double, std::vector<std::string>& lines) override {
        // Larger than a UDP datagram can be, so recv does not cut a packet short.
        char packet[65536];
        while (true) {
            ssize_t got = ::recv(socket_.fd(), packet, sizeof packet, 0);
            if (got < 0)
                return;
            // A packet holds one line or several; an empty one is a malformed line too.
            std::string_view text(packet, static_cast<size_t>(got));
            // The body runs before the test so that an empty packet still yields one empty line.
            // "a\nb\n" gives "a" and "b": the final newline leaves nothing behind it and adds no
            // third line.
            do {
                size_t end = text.find('\n');
                lines.emplace_back(text.substr(0, end));
                text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
            } while (!text.empty());
        }
    }
    bool live() const override { return true; }
    std::span<const int> order() const override { return order_; }

  private:
    Socket socket_;
    std::vector<int> order_ = protocolOrder();
};

class UdpSink final : public LineSink {
  public:
    explicit UdpSink(const sockaddr_in& to) : to_(to) {}
    // To be asked before the first send, as the constructor has no other way to report a socket
    // that failed to open.
    bool ok() const { return socket_.fd() >= 0; }
    void send(const std::string& line) override {
        // A return line nobody takes is lost, as UDP loses it.
        (void)::sendto(socket_.fd(), line.data(), line.size(), 0,
                       reinterpret_cast<const sockaddr*>(&to_), sizeof to_);
    }

  private:
    Socket socket_;
    sockaddr_in to_;
};

// A recording: its lines with their times, played from the first line's time.
class Recording final : public LineSource {
  public:
    bool open(const std::string& path, std::string& error) {
        gzFile file = gzopen(path.c_str(), "rb");
        if (file == nullptr) {
            error = "cannot open the feed " + path + ": " + std::strerror(errno);
            return false;
        }
        std::string text;
        char buffer[65536];
        int got;
        while ((got = gzread(file, buffer, sizeof buffer)) > 0)
            text.append(buffer, static_cast<size_t>(got));
        int status;
        const char* why = gzerror(file, &status);
        // A negative count is a read error. A gzip file cut off in the middle can still end with a
        // count of 0, and only the status then tells it from a complete one.
        bool ok = got == 0 && status == Z_OK;
        // Copied before gzclose, which frees the memory that why points into.
        std::string message = ok ? "" : why;
        gzclose(file);
        if (!ok) {
            error = "cannot read the feed " + path + ": " + message;
            return false;
        }
        std::string_view rest = text;
        size_t end = rest.find('\n');
        if (!parseFeedHeader(rest.substr(0, end), order_, error)) {
            error = path + ": " + error;
            return false;
        }
        // lineTime() counts fields up to timeField_, so this must be settled before the lines
        // below are read.
        for (size_t i = 0; i < order_.size(); ++i)
            if (order_[i] == static_cast<int>(Column::time))
                timeField_ = i;
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
        while (!rest.empty()) {
            end = rest.find('\n');
            std::string_view line = rest.substr(0, end);
            if (!line.empty() && line.back() == '\r')
                line.remove_suffix(1);
            rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
            // Blank lines are dropped here and so do not reach the feed as malformed ones, unlike
            // an empty packet from the live source.
            if (!line.empty())
                lines_.push_back({lineTime(line), std::string(line)});
        }
        // Times are played relative to the first readable one, so a recording that begins at 300 s
        // starts at once. If no line has a readable time, start_ stays 0 and the first take()
        // hands over everything.
        for (const Line& l : lines_)
            if (!std::isnan(l.time)) {
                start_ = l.time;
                break;
            }
        return true;
    }
    // next_ moves forward only, so a line is handed out once. With start_ at 300, the line stamped
    // 300.5 is due at now = 0.5; the 1e-9 keeps rounding from delaying it by a frame. Lines keep
    // file order: one with an earlier time behind a later one waits for it.
    void take(double now, std::vector<std::string>& lines) override {
        // A line without a readable time goes with the line before it, as a malformed one.
        while (next_ < lines_.size() &&
               (std::isnan(lines_[next_].time) || lines_[next_].time - start_ <= now + 1e-9))
            lines.push_back(lines_[next_++].text);
    }
    bool live() const override { return false; }
    std::span<const int> order() const override { return order_; }

  private:
    struct Line {
        double time;
        std::string text;
    };
    double lineTime(std::string_view line) const {
        for (size_t i = 0; i < timeField_; ++i) {
            size_t comma = line.find(',');
            if (comma == std::string_view::npos)
                return std::nan("");
            line.remove_prefix(comma + 1);
        }
        // strtod needs a terminating zero, which a view into the file's text does not have at the
        // comma.
        std::string field(line.substr(0, line.find(',')));
        char* end = nullptr;
        double t = std::strtod(field.c_str(), &end);
        // The whole field must be a finite number: "12.5x", an empty field and "inf" all give NaN.
        return end != field.c_str() && *end == '\0' && std::isfinite(t) ? t : std::nan("");
    }
    std::vector<int> order_;
    size_t timeField_ = 0;
    std::vector<Line> lines_;
    size_t next_ = 0;
    double start_ = 0;
};

} // namespace

std::unique_ptr<LineSource> openFeedSource(const std::string& where, std::string& error) {
    if (where.starts_with("udp:")) {
        sockaddr_in address;
        if (!loopbackPort(where, address, error))
            return nullptr;
        auto source = std::make_unique<UdpSource>();
        if (!source->open(address, error))
            return nullptr;
        return source;
    }
    auto recording = std::make_unique<Recording>();
    if (!recording->open(where, error))
        return nullptr;
    return recording;
}

std::unique_ptr<LineSink> openFeedReturn(const std::string& where, std::string& error) {
    sockaddr_in address;
    if (!where.starts_with("udp:")) {
        error = "\"" + where + "\": the return goes to udp:127.0.0.1:PORT";
        return nullptr;
    }
    if (!loopbackPort(where, address, error))
        return nullptr;
    auto sink = std::make_unique<UdpSink>(address);
    if (!sink->ok()) {
        error = std::string("cannot open the return socket: ") + std::strerror(errno);
        return nullptr;
    }
    return sink;
}

std::unique_ptr<Feed> openFeed(const std::string& where, const std::string& returnTo,
                               std::string& error) {
    auto source = openFeedSource(where, error);
    if (source == nullptr)
        return nullptr;
    std::unique_ptr<LineSink> back;
    // An empty returnTo leaves back null and is no error. If the return fails to open, the source
    // already opened is closed as its pointer goes out of scope.
    if (!returnTo.empty() && (back = openFeedReturn(returnTo, error)) == nullptr)
        return nullptr;
    return std::make_unique<Feed>(std::move(source), std::move(back));
}

} // namespace host
