// gaugehost: the reference host's command line, one command per entry of commands().
#include <exception>
#include <new>
#include <string>

#include "host/commands/cli.h"
#if defined(GAUGEHOST_RENDER)
#include "host/commands/quiet_sound.h"
#endif

namespace host::cli {

// Each of these is defined in its command's own file and has no header. The conditions around them
// must match those in the table below, or the table names a function that is not declared.
Run addList(Options& options);
Run addShow(Options& options);
Run addCheck(Options& options);
#if defined(GAUGEHOST_RENDER)
Run addRender(Options& options);
Run addRun(Options& options);
Run addDoc(Options& options);
#endif
#if defined(GAUGEHOST_FLY)
Run addFly(Options& options);
#endif
#if defined(GAUGEHOST_STUDIO)
Run addStudio(Options& options);
#endif

const std::vector<Command>& commands() {
    // Built on the first call and kept until the program ends, so callers may hold references to
    // its entries. An entry's place here is its place in the usage, the help and the list after an
    // unknown command.
    static const std::vector<Command> all = {
        {"list", "list [MODULE]", "prints the module's catalogue of gauges", addList},
        {"show", "show [MODULE] GAUGE [--param TEXT] [--set TOKEN=VALUE ...] [--click X,Y ...]",
         "prints what one gauge's elements show, its click areas and what it sent", addShow},
        {"check", "check PANEL.cfg [--module PATH]",
         "reads and places a panel as for a flight, and prints its errors and warnings", addCheck},
#if defined(GAUGEHOST_RENDER)
        {"render",
         "render [MODULE] GAUGE OUT.png [--param TEXT] [--set TOKEN=VALUE ...] [--night] "
         "[--scale S] [--frames N]",
         "draws one gauge to a PNG picture after a few frames", addRender},
        {"run", "run PANEL.cfg SCENARIO [--module PATH] [--out DIR] [--sound] [--quiet]",
         "flies a scripted flight over a panel, writing pictures, key events and sound", addRun},
#endif
#if defined(GAUGEHOST_FLY)
        {"fly", "fly PANEL.cfg [--module PATH] [--scenario FILE] [--night]",
         "opens the panel in an X11 window, flown in real time with the mouse and keys", addFly},
#endif
#if defined(GAUGEHOST_RENDER)
        {"doc", "doc [MODULE] OUTDIR",
         "writes the gauge reference, OUTDIR/gauges.md and its pictures, from the module", addDoc},
#endif
#if defined(GAUGEHOST_STUDIO)
        {"studio",
         "studio PANEL.cfg [--module PATH] [--scenario FILE] [--port N] [--open] [--listen ADDR]",
         "serves the designer's studio: the live panel in the browser, to lay out and inspect",
         addStudio},
#endif
    };
    return all;
}

} // namespace host::cli

int main(int argc, char** argv) {
#if defined(GAUGEHOST_RENDER)
    // Both calls change what the whole process sees, the environment and ALSA's error handler, so
    // they come before a command can load a module or open a sound device. A command that wants
    // sound asks for the loopback device later, when it runs.
    host::cli::quietSoundLibraries();
    host::cli::silenceGauges();
#endif
    // Nothing the host throws may end in an abort: a file or module too large for memory, say.
    try {
        return host::cli::runCommandLine(argc, argv);
    } catch (const std::bad_alloc&) {
        // bad_alloc is itself a std::exception, so its handler must stand first to be reached.
        // Both handlers give the one error line and exit code 1.
        return host::cli::fail("out of memory");
    } catch (const std::exception& e) {
        return host::cli::fail(std::string("unexpected failure: ") + e.what());
    }
}
