/*
 * Holds the steps gaugehost's commands share: registering options, checking the words and texts
 * they collected, then loading a module and opening a gauge or placing a panel. Options are
 * gathered as raw text first and read afterwards, so takeWords must succeed before openGauge uses
 * the names. Problems are printed to standard error where they are found. A reader that returns
 * false has already reported, and its caller only has to return exitUsage; openGauge and
 * placePanel return 0 or an exit code.
 */
#include "host/commands/cli.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iostream>

#include "host/core/text.h"
#include "host/core/token_value.h"

#if defined(_WIN32)
#include <windows.h>
#endif

namespace host::cli {

namespace fs = std::filesystem;

// Returns the exit code so that a command can report and leave in one statement, return
// fail(error).
int fail(const std::string& message) {
    std::cerr << "gaugehost: " << printable(message) << "\n";
    return exitFailure;
}

void warn(const std::string& message) {
    std::cerr << "gaugehost: warning: " << printable(message) << "\n";
}

namespace {

fs::path ownFolder() {
#if defined(_WIN32)
    char self[MAX_PATH] = "";
    DWORD n = GetModuleFileNameA(nullptr, self, sizeof self);
    // A path too long for the buffer is cut short and reported as the buffer's full size, so that
    // length counts as a failure, like 0, and the current folder is used.
    return n > 0 && n < sizeof self ? fs::path(self).parent_path() : fs::path(".");
#else
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path(".") : self.parent_path();
#endif
}

} // namespace

std::string defaultModule() {
#if defined(_WIN32)
    return (ownFolder() / "Kestovar.gau").string();
#else
    return (ownFolder() / "Kestovar.so").string();
#endif
}

std::string modulePath(const std::string& named) {
    if (named.empty())
        return defaultModule();
    // A bare file name that is not in the current folder is looked for beside gaugehost.
    std::error_code ec;
    fs::path beside = ownFolder() / named;
    // Only a bare name qualifies: Kestovar.so may be found beside gaugehost, while ./Kestovar.so
    // is kept as typed. A file in the current folder wins over one beside gaugehost.
    if (fs::path(named).filename() == named && !fs::exists(named, ec) && fs::exists(beside, ec))
        return beside.string();
    return named;
}

void addModuleOption(Options& options, std::string& path) {
    options.value("--module", "PATH", path, "the gauge module (default: the one beside gaugehost)");
}

std::unique_ptr<Module> loadModule(const std::string& path) {
    std::string error;
    // Resolving a path that placePanel has already resolved is harmless, since a result with a
    // folder in it comes back unchanged.
    auto module = Module::load(modulePath(path), error);
    if (module == nullptr)
        fail(error);
    return module;
}

void addModuleAndNames(Options& options, ModuleAndNames& words) {
    addModuleOption(options, words.module);
    options.words(words.words);
}

namespace {

// A word with a library's extension, or the path of a file, is no gauge name; a folder's path
// (doc's OUTDIR) is no module.
bool looksLikeModule(const std::string& word) {
    std::string ext = fs::path(word).extension().string();
    for (char& c : ext)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::error_code ec;
    return ext == ".so" || ext == ".gau" || ext == ".dll" ||
           (word.find_first_of("/\\") != std::string::npos && fs::is_regular_file(word, ec));
}

} // namespace

// Sorts the plain words into an optional leading module and one word for each entry of names. With
// names {GAUGE}, "a.so Radome_Switch" has one word to spare, so a.so is the module; "a.so" alone
// is taken as the module by its extension, and GAUGE is reported missing. If --module was given, a
// lone word is always the gauge. The module and names are written only on success.
bool takeWords(const std::string& command, ModuleAndNames& words,
               const std::vector<std::string>& names, bool optionalModule) {
    const std::vector<std::string>& w = words.words;
    std::string more = " (gaugehost " + command + " --help tells more)";
    bool leadingModule =
        optionalModule && !w.empty() &&
        (w.size() > names.size() || (words.module.empty() && looksLikeModule(w[0])));
    size_t given = w.size() - (leadingModule ? 1 : 0);
    if (given < names.size()) {
        std::string after = w.empty() ? "" : " after " + excerpt(w.back());
        usageError(command + ": " + names[given] + " is missing" + after + more);
        return false;
    }
    if (given > names.size()) {
        // A leading module shifts the words by one, the bool counting as 1: with one name
        // expected, the surplus word is w[2] after a module and w[1] without.
        usageError(command + ": one word too many, " + excerpt(w[names.size() + leadingModule]) +
                   more);
        return false;
    }
    if (leadingModule && !words.module.empty()) {
        usageError("the module is named twice: " + excerpt(w[0]) + " and --module " +
                   excerpt(words.module));
        return false;
    }
    if (leadingModule)
        words.module = w[0];
    words.names.assign(w.begin() + (leadingModule ? 1 : 0), w.end());
    return true;
}

int usageError(const std::string& message) {
    fail(message);
    // Replaces fail's own code, so a mistake in the command line can be told from a failure in the
    // work.
    return exitUsage;
}

namespace {

bool parsePoint(const std::string& text, Point& point) {
    size_t comma = text.find(',');
    int x = 0, y = 0;
    // Blanks are refused anywhere in the text: "12,40" gives {12, 40}, but "12, 40" is an error.
    if (comma == std::string::npos || text.find_first_of(" \t") != std::string::npos ||
        !parseInt(text.substr(0, comma), x) || !parseInt(text.substr(comma + 1), y))
        return false;
    point = {x, y};
    return true;
}

// Every text of a repeatable option read by parse; the first it refuses is a usage error
// saying what was expected.
template <class T>
bool readRepeated(const std::string& option, const std::vector<std::string>& texts,
                  std::vector<T>& values, bool (*parse)(const std::string&, T&),
                  const std::string& expected) {
    for (const std::string& text : texts) {
        T value{};
        if (!parse(text, value)) {
            usageError(option + ": bad " + excerpt(text) + ": expected " + expected);
            return false;
        }
        // Values read before a bad text stay in the list, so a caller must not use it after false.
        values.push_back(value);
    }
    return true;
}

} // namespace

bool readNumberOption(const std::string& option, const std::string& text, double low, double high,
                      double& value) {
    double v = 0;
    // Both bounds are themselves allowed. On refusal value is left untouched.
    if (!parseDouble(text, v) || v < low || v > high) {
        char range[64];
        std::snprintf(range, sizeof range, "a number from %g to %g", low, high);
        usageError(option + ": bad " + excerpt(text) + ": expected " + range);
        return false;
    }
    value = v;
    return true;
}

bool readWholeOption(const std::string& option, const std::string& text, int low, int high,
                     int& value) {
    int v = 0;
    if (!parseInt(text, v) || v < low || v > high) {
        usageError(option + ": bad " + excerpt(text) + ": expected a whole number from " +
                   std::to_string(low) + " to " + std::to_string(high));
        return false;
    }
    value = v;
    return true;
}

void addSetOption(Options& options, std::vector<std::string>& texts) {
    options.repeated("--set", "TOKEN=VALUE", texts,
                     "sets a variable before the frames, by id or name, with a unit where it has "
                     "one (airspeed=180kt)");
}

void addGaugeOptions(Options& options, GaugeOptions& gauge) {
    addModuleAndNames(options, gauge.words);
    options.value("--param", "TEXT", gauge.parameters, "the placement's parameter text");
    addSetOption(options, gauge.settingTexts);
}

// Only parses; applySettings does the setting once there is a Sim, so a bad text can be reported
// before one exists.
bool readSettings(const std::vector<std::string>& texts, std::vector<Setting>& settings) {
    for (const std::string& text : texts) {
        TokenValue setting;
        std::string problem;
        if (!parseTokenValue(text, setting, problem)) {
            usageError("--set " + excerpt(text) + ": " + problem);
            return false;
        }
        settings.push_back({setting.token, setting.value});
    }
    return true;
}

void applySettings(const std::vector<Setting>& settings, Sim& sim) {
    for (const Setting& s : settings)
        sim.set(s.token, s.value);
}

void addClickOption(Options& options, std::vector<std::string>& texts) {
    options.repeated("--click", "X,Y", texts, "clicks at gauge pixel X,Y, a frame after each");
}

bool readClicks(const std::vector<std::string>& texts, std::vector<Point>& points) {
    return readRepeated("--click", texts, points, parsePoint, "X,Y in whole gauge pixels");
}

// Needs words.names to hold at least one entry, the gauge's name. The gauge pointer comes from the
// module, so the caller must keep module alive while using it.
int openGauge(const ModuleAndNames& words, std::unique_ptr<Module>& module, GaugeHeader*& gauge) {
    module = loadModule(words.module);
    if (module == nullptr)
        return exitFailure;
    gauge = module->find(words.names[0]);
    if (gauge == nullptr) {
        std::vector<std::string> all;
        // The names are gathered only after a failed search, to suggest a close match.
        for (const GaugeHeader* g : module->catalogue())
            all.push_back(g->name);
        return fail("no gauge named " + excerpt(words.names[0]) + " in the module" +
                    didYouMean(words.names[0], all));
    }
    return 0;
}

int placePanel(const PanelConfig& config, const std::string& named, std::unique_ptr<Module>& module,
               std::unique_ptr<Cockpit>& cockpit) {
    // Resolved here rather than left to loadModule because the file name is needed again below:
    // with no module named, the stem comes from the default module's file and is Kestovar.
    std::string path = modulePath(named);
    module = loadModule(path);
    if (module == nullptr)
        return exitFailure;
    // The gauge lines name the module by its file name without the extension.
    std::string error;
    cockpit = Cockpit::create(*module, fs::path(path).stem().string(), config, error);
    if (cockpit == nullptr)
        return fail(error);
    for (const std::string& warning : cockpit->warnings())
        std::cerr << printable(warning) << "\n";
    return 0;
}

} // namespace host::cli
