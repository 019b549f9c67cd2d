// gaugehost: the reference host's command line, one subcommand per entry of commands().
#include <iostream>
#include <map>

#include "host/commands/cli.h"
#if defined(GAUGEHOST_RENDER)
#include "host/commands/quiet_sound.h"
#endif

namespace host::cli {

Run addList(CLI::App& program);
Run addShow(CLI::App& program);
#if defined(GAUGEHOST_RENDER)
Run addRender(CLI::App& program);
Run addRun(CLI::App& program);
Run addFly(CLI::App& program);
Run addDoc(CLI::App& program);
#endif

const std::vector<Command>& commands() {
    static const std::vector<Command> all = {
        {"list", "list [MODULE]", addList},
        {"show", "show [MODULE] GAUGE [--param TEXT] [--set TOKEN=VALUE ...] [--click X,Y ...]",
         addShow},
#if defined(GAUGEHOST_RENDER)
        {"render",
         "render [MODULE] GAUGE OUT.png [--param TEXT] [--set TOKEN=VALUE ...] [--night] "
         "[--scale S] [--frames N]",
         addRender},
        {"run", "run PANEL.cfg SCENARIO [--module PATH] [--out DIR] [--sound] [--quiet]", addRun},
        {"fly", "fly PANEL.cfg [--module PATH] [--scenario FILE] [--night]", addFly},
        {"doc", "doc [MODULE] OUTDIR", addDoc},
#endif
    };
    return all;
}

namespace {

std::string commandNames() {
    std::string names;
    for (const Command& c : commands())
        names += (names.empty() ? "" : ", ") + std::string(c.name);
    return names;
}

// Each command's usage line as written in the table, in place of CLI11's.
class Usage : public CLI::Formatter {
  public:
    std::string make_usage(const CLI::App* app, std::string) const override {
        for (const Command& c : commands())
            if (app->get_name() == c.name)
                return "usage: gaugehost " + std::string(c.usage) + "\n";
        std::string text;
        for (const Command& c : commands())
            text += (text.empty() ? "usage: gaugehost " : "       gaugehost ") +
                    std::string(c.usage) + "\n";
        return text + "       gaugehost --help | --version | COMMAND --help\n";
    }
};

// A usage error in one line, with where to read more.
std::string usageLine(const CLI::App* app, const CLI::Error& e) {
    std::string help = "gaugehost";
    for (const CLI::App* sub : app->get_subcommands())
        help += " " + sub->get_name();
    return "gaugehost: " + std::string(e.what()) + " (" + help + " --help tells more)\n";
}

int main(int argc, char** argv) {
#if defined(GAUGEHOST_RENDER)
    quietSoundLibraries();
#endif
    CLI::App program("gaugehost: the reference host for the Kestovar gauge module: lists, shows, "
                     "renders and flies its gauges without the simulator",
                     "gaugehost");
    program.set_version_flag("--version", "gaugehost " KESTOVAR_VERSION);
    program.require_subcommand(1);
    program.formatter(std::make_shared<Usage>());
    program.failure_message(usageLine);
    std::map<const CLI::App*, Run> runs;
    for (const Command& c : commands()) {
        Run run = c.add(program);
        runs[program.get_subcommand(c.name)] = std::move(run);
    }
    if (argc < 2) {
        std::cerr << program.help();
        return exitUsage;
    }
    // CLI11 would call an unknown command an unexpected argument.
    std::string first = argv[1];
    if (first.empty() || first[0] != '-') {
        bool known = false;
        for (const Command& c : commands())
            known = known || first == c.name;
        if (!known)
            return usageError("unknown command \"" + first + "\" (commands: " + commandNames() +
                              ")");
    }
    try {
        program.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        int code = program.exit(e);
        return code == 0 ? 0 : exitUsage;
    }
    return runs.at(program.get_subcommands().at(0))();
}

} // namespace

} // namespace host::cli

int main(int argc, char** argv) {
    return host::cli::main(argc, argv);
}
