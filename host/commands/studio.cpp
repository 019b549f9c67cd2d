// gaugehost studio PANEL.cfg: the panel designer's workbench in the browser, served on this
// machine's loopback address.
#include <filesystem>
#include <iostream>

#include "host/commands/cli.h"
#include "host/commands/feed_option.h"
#include "host/commands/quiet_sound.h"
#include "host/render/snapshot.h"
#include "host/studio/server.h"

namespace host::cli {

namespace {

// The port stays text so that empty can mean "not given", which leaves studio() with its default
// of 8018; 0 is a valid port here.
struct StudioOptions {
    std::vector<std::string> words;
    std::string panel, module, scenario, listen = "127.0.0.1", snapshots = "snapshots", port;
    bool open = false, quiet = false;
    FeedOptions feed;
};

int studio(StudioOptions& o) {
    // The words are sorted into an optional module and names. With one name asked for, names[0] is
    // the panel file once takeWords has succeeded.
    ModuleAndNames words{"", o.words, {}};
    if (!takeWords("studio", words, {"PANEL.cfg"}, false))
        return exitUsage;
    o.panel = words.names[0];
    int port = 8018;
    if (!o.port.empty() && !readWholeOption("--port", o.port, 0, 65535, port))
        return exitUsage;
    std::string error;
    Scenario scenario;
    if (!o.scenario.empty() && !readScenario(o.scenario, scenario, error))
        return fail(error);
    std::string path = o.module.empty() ? defaultModule() : o.module;
    bool pageSound = soundForTheStudio();
    auto module = loadModule(path);
    if (module == nullptr)
        return exitFailure;
    // This only warns and goes on. The address is compared as text, so any other spelling of the
    // local machine warns too.
    if (o.listen != "127.0.0.1")
        warn("listening on " + o.listen + ": anyone who reaches it there can load the page; " +
             "only its token stops them changing " + o.panel);
    // The session is handed this cache, the module and the scenario by reference or pointer. All
    // three are declared before it and so outlive it on every return path.
    BitmapCache bitmaps(*module);
    studio::SessionOptions options;
    options.source = {module.get(), std::filesystem::path(path).stem().string(), o.panel};
    // Null tells the session there is no scenario; otherwise it points at the local object above.
    options.scenario = o.scenario.empty() ? nullptr : &scenario;
    options.snapshotFolder = o.snapshots;
    options.token = studio::newToken();
    options.quiet = o.quiet;
    options.sound = pageSound;
    if (int status = feedFromOptions(o.feed, options.values); status != 0)
        return status;
    auto session = studio::Session::create(options, bitmaps, error);
    if (session == nullptr)
        return fail(error);
    if (!studio::serve(*session, options.token, {o.listen, port, o.open}, error))
        return fail(error);
    // Ended here and not at the end of the scope, so the cache is reported on only after the
    // session that uses it has gone.
    session.reset();
    warnMissingBitmaps(bitmaps);
    return 0;
}

} // namespace

// The callable shares ownership of the options, which must still exist when the command runs after
// this function has returned.
Run addStudio(Options& options) {
    auto o = std::make_shared<StudioOptions>();
    options.words(o->words);
    addModuleOption(options, o->module);
    options.value("--scenario", "FILE", o->scenario,
                  "a scripted flight to play, pause and restart");
    options.value("--port", "N", o->port, "the port (8018 by default; 0 takes a free one)");
    options.flag("--open", o->open, "opens the address in the desktop's browser");
    options.value("--listen", "ADDR", o->listen,
                  "the address to listen on (127.0.0.1 by default: this machine only)");
    options.value("--snapshots", "DIR", o->snapshots,
                  "the folder snapshots go into (snapshots by default)");
    options.flag("--quiet", o->quiet, "no key events on the console");
    addFeedOptions(options, o->feed);
    return [o] { return studio(*o); };
}

} // namespace host::cli
