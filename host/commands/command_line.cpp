// The command line's one reader: the command word, then the options each command declares and
// its other words. Every message it gives is in the host's words, one line with exit status 2.
#include <cstdio>
#include <iostream>
#include <set>

#include "host/commands/cli.h"

namespace host::cli {

namespace {

const char* const program = "gaugehost";

// The first command's line opens with "usage: " and the later ones with seven blanks, so that the
// program's name stands in one column. The commands come from commands(), so the usage names just
// those this build has.
std::string usageLines() {
    std::string text;
    for (const Command& c : commands())
        text += (text.empty() ? "usage: gaugehost " : "       gaugehost ") + std::string(c.usage) +
                "\n";
    return text + "       gaugehost --help | --version | COMMAND --help\n";
}

std::string programHelp() {
    std::string text = "gaugehost: the reference host for the Kestovar gauge module: lists, shows, "
                       "renders and flies its gauges without the simulator\n" +
                       usageLines() + "\ncommands:\n";
    for (const Command& c : commands()) {
        char line[256];
        // snprintf cuts a row at 255 characters and still ends it with a null, so a long summary
        // loses its tail and the line break with it.
        std::snprintf(line, sizeof line, "  %-8s %s\n", c.name, c.summary);
        text += line;
    }
    return text;
}

std::string commandHelp(const Command& command, const Options& options) {
    std::string text = "usage: gaugehost " + std::string(command.usage) + "\n" + command.summary +
                       "\n\noptions:\n";
    auto row = [&text](const std::string& left, const std::string& help) {
        char line[512];
        std::snprintf(line, sizeof line, "  %-20s %s\n", left.c_str(), help.c_str());
        text += line;
    };
    for (const Options::Entry& e : options.entries())
        row(e.form.empty() ? e.name : e.name + " " + e.form, e.help);
    row("-h, --help", "prints this help");
    return text;
}

bool isHelp(const std::string& word) {
    return word == "-h" || word == "--help";
}

// A usage error, with where to read more.
int lineError(const std::string& where, const std::string& message) {
    return usageError(message + " (" + where + " --help tells more)");
}

// The entries hold pointers into variables that the command's add function keeps alive through the
// returned Run. So add comes first, the loop below writes through those pointers, and run() reads
// them last; Run must live until then.
int runCommand(const Command& command, const std::vector<std::string>& args) {
    Options options;
    Run run = command.add(options);
    std::string where = std::string(program) + " " + command.name;
    // Help wins over anything else on the line, as far as the options go.
    for (const std::string& a : args) {
        // Words after -- are plain words, so "list -- -h" hands -h to the command instead of
        // printing the help.
        if (a == "--")
            break;
        if (isHelp(a)) {
            std::cout << commandHelp(command, options);
            return 0;
        }
    }
    std::vector<std::string> names;
    for (const Options::Entry& e : options.entries())
        names.push_back(e.name);
    std::vector<std::string> words;
    std::set<std::string> given;
    bool optionsEnd = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // An empty word and a lone "-" count as words, and the size test also keeps a[0] within
        // the string. A word such as -5 is read as an option unless it follows -- or is taken as a
        // value.
        if (optionsEnd || a.size() < 2 || a[0] != '-') {
            words.push_back(a);
            continue;
        }
        if (a == "--") {
            optionsEnd = true;
            continue;
        }
        // Splits at the first equals sign, so --set=A=5 gives the name --set and the value A=5.
        // Without one, find returns npos and substr takes the whole word.
        size_t eq = a.find('=');
        std::string name = a.substr(0, eq);
        const Options::Entry* entry = nullptr;
        for (const Options::Entry& e : options.entries())
            if (e.name == name)
                entry = &e;
        if (entry == nullptr)
            return lineError(where, command.name + std::string(" has no option ") + excerpt(name) +
                                        didYouMean(name, names));
        if (entry->flag != nullptr) {
            if (eq != std::string::npos)
                return lineError(where, name + " takes no value");
            *entry->flag = true;
            continue;
        }
        // The next argument is taken as it stands, even if it begins with a dash, and ++i keeps
        // the loop from reading it again. "--scale=" gives an empty value and takes no further
        // word.
        std::string value;
        if (eq != std::string::npos)
            value = a.substr(eq + 1);
        else if (i + 1 < args.size())
            value = args[++i];
        else
            return lineError(where, name + " needs a value, " + entry->form);
        if (entry->list != nullptr) {
            entry->list->push_back(value);
            continue;
        }
        // Lists have left the loop by here, so just the options taken once are refused on a second
        // use, in either spelling.
        if (!given.insert(name).second)
            return lineError(where, name + " is given twice");
        *entry->value = value;
    }
    if (options.words() != nullptr)
        *options.words() = words;
    else if (!words.empty())
        return lineError(where,
                         command.name + std::string(" takes no word like ") + excerpt(words[0]));
    return run();
}

} // namespace

int runCommandLine(int argc, char** argv) {
    // With argc 0 both ends are argv itself, which gives an empty list; otherwise the program's
    // own name is skipped.
    std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + (argc > 0 ? argc : 0));
    if (args.empty()) {
        std::cerr << "gaugehost: which command?\n" << usageLines();
        return exitUsage;
    }
    const std::string& first = args[0];
    if (isHelp(first)) {
        std::cout << programHelp();
        return 0;
    }
    if (first == "--version") {
        std::cout << "gaugehost " KESTOVAR_VERSION "\n";
        return 0;
    }
    std::vector<std::string> names;
    for (const Command& c : commands())
        names.push_back(c.name);
    // Help and version are handled above, so a leading dash here is an error. An empty first word
    // passes on to the unknown command message.
    if (!first.empty() && first[0] == '-')
        return usageError("unknown option " + excerpt(first) +
                          didYouMean(first, {"--help", "--version"}) +
                          " (gaugehost --help tells more)");
    for (const Command& c : commands())
        if (first == c.name)
            return runCommand(c, std::vector<std::string>(args.begin() + 1, args.end()));
    std::string list;
    for (const std::string& n : names)
        list += (list.empty() ? "" : ", ") + n;
    return usageError("unknown command " + excerpt(first) + didYouMean(first, names) +
                      " (commands: " + list + ")");
}

} // namespace host::cli
