/*
 * Turns the texts of --feed and --feed-return into a value source for a cockpit. The parser fills
 * FeedOptions through the pointers that addFeedOptions registers, and feedFromOptions opens the
 * feed from them afterwards. attachFeed builds on that and hands the opened source to the cockpit.
 */
#include "host/commands/feed_option.h"

#include "host/commands/cli.h"
#include "host/core/feed.h"

namespace host::cli {

void addFeedOptions(Options& command, FeedOptions& options) {
    command.value("--feed", "SOURCE", options.feed,
                  "real flight data over our model: udp:127.0.0.1:PORT (FlightGear live) or a "
                  "recording, FILE.csv or FILE.csv.gz (docs/flightgear.md)");
    command.value("--feed-return", "ADDRESS", options.back,
                  "sends the key events FlightGear has a property for back to it, at "
                  "udp:127.0.0.1:PORT");
}

int feedFromOptions(const FeedOptions& options, std::shared_ptr<ValueSource>& source) {
    // Cleared first, so that the caller finds null after a failure, and also with status 0 when no
    // feed was asked for.
    source = nullptr;
    if (options.feed.empty()) {
        if (!options.back.empty())
            return usageError("--feed-return goes with --feed");
        return 0;
    }
#if defined(_WIN32)
    return fail("--feed: the Windows host has no feed yet; gaugehost on Linux has");
#else
    std::string error;
    std::shared_ptr<Feed> feed = openFeed(options.feed, options.back, error);
    if (feed == nullptr)
        return fail(error);
    source = std::move(feed);
    return 0;
#endif
}

int attachFeed(const FeedOptions& options, Cockpit& cockpit) {
    std::shared_ptr<ValueSource> source;
    if (int status = feedFromOptions(options, source); status != 0)
        return status;
    // Without a feed the cockpit is left as it was.
    if (source != nullptr)
        cockpit.setValueSource(std::move(source));
    return 0;
}

} // namespace host::cli
