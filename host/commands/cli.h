// What every gaugehost command shares: its registration, the options it declares, the exit
// codes, the one error line, the module option and the grammars of --set and --click.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/core/cockpit.h"
#include "host/core/excerpt.h"
#include "host/core/host.h"

namespace host::cli {

constexpr int exitFailure = 1;
constexpr int exitUsage = 2;

// What a command takes on its command line: options by name, filled in as text by the parser
// (command_line.cpp); every word that is not an option goes to words, and the command checks
// what they are, so that every message about them is its own.
class Options {
  public:
    struct Entry {
        std::string name, form, help; // form: the value's placeholder, empty for a flag
        bool* flag = nullptr;
        std::string* value = nullptr;             // taken once
        std::vector<std::string>* list = nullptr; // taken any number of times
    };
    void flag(const std::string& name, bool& into, const std::string& help) {
        entries_.push_back({name, "", help, &into});
    }
    void value(const std::string& name, const std::string& form, std::string& into,
               const std::string& help) {
        entries_.push_back({name, form, help, nullptr, &into});
    }
    void repeated(const std::string& name, const std::string& form, std::vector<std::string>& into,
                  const std::string& help) {
        entries_.push_back({name, form, help, nullptr, nullptr, &into});
    }
    void words(std::vector<std::string>& into) { words_ = &into; }

    const std::vector<Entry>& entries() const { return entries_; }
    std::vector<std::string>* words() const { return words_; }

  private:
    std::vector<Entry> entries_;
    std::vector<std::string>* words_ = nullptr;
};

// A command declares its options and hands back what runs it once the command line has been
// read; that returns the exit code.
using Run = std::function<int()>;
struct Command {
    const char* name;
    const char* usage; // the words after "gaugehost"
    const char* summary;
    Run (*add)(Options& options);
};
// Every command, in the order the usage lists them.
const std::vector<Command>& commands();

// Reads the command line and runs the command it names: the exit code.
int runCommandLine(int argc, char** argv);

// "gaugehost: message" on standard error; returns exitFailure.
int fail(const std::string& message);
void warn(const std::string& message);
// "gaugehost: message" on standard error; returns exitUsage.
int usageError(const std::string& message);

// The module beside the gaugehost program, where the build puts both: Kestovar.so, or
// Kestovar.gau beside gaugehost.exe.
std::string defaultModule();
// The module a command line names: the default one for none; a bare file name that is not in
// the current folder, beside gaugehost.
std::string modulePath(const std::string& named);
// --module PATH, for the commands that take it as an option.
void addModuleOption(Options& options, std::string& path);
// Loads the module that modulePath finds for the name; null after saying why.
std::unique_ptr<Module> loadModule(const std::string& path);

// The words of a command: an optional module first where the command takes one, then the
// command's own names (GAUGE, OUT.png); --module may name the module instead.
struct ModuleAndNames {
    std::string module;
    std::vector<std::string> words;
    std::vector<std::string> names; // the named words, once takeWords has sorted them
};
void addModuleAndNames(Options& options, ModuleAndNames& words);
// Sorts the words into the module and the names the command calls for (names: "GAUGE",
// "OUT.png"); with optionalModule, a first word may be the module. false, after saying which
// word is missing or too many, for any other count.
bool takeWords(const std::string& command, ModuleAndNames& words,
               const std::vector<std::string>& names, bool optionalModule);
// The module and the gauge that show and render name first, once takeWords has sorted the
// words; 0, or the exit code after saying why not.
int openGauge(const ModuleAndNames& words, std::unique_ptr<Module>& module, GaugeHeader*& gauge);
// The module (the default one for an empty path) and the panel placed over it: 0, or the exit
// code after saying why not.
int placePanel(const PanelConfig& config, const std::string& named, std::unique_ptr<Module>& module,
               std::unique_ptr<Cockpit>& cockpit);

// A number option's text: a finite number from low to high; false after saying why.
bool readNumberOption(const std::string& option, const std::string& text, double low, double high,
                      double& value);
bool readWholeOption(const std::string& option, const std::string& text, int low, int high,
                     int& value);

// --set TOKEN=VALUE: the variable by id or name, its value with a unit where the table knows
// it (host/core/token_value.h).
struct Setting {
    int32_t token;
    double value;
};
void addSetOption(Options& options, std::vector<std::string>& texts);
// The --set texts read; false after saying which is wrong.
bool readSettings(const std::vector<std::string>& texts, std::vector<Setting>& settings);
void applySettings(const std::vector<Setting>& settings, Sim& sim);

// The gauge that show and render install: MODULE and GAUGE (and the command's other words),
// --param TEXT and --set.
struct GaugeOptions {
    ModuleAndNames words;
    std::string parameters;
    std::vector<std::string> settingTexts;
};
void addGaugeOptions(Options& options, GaugeOptions& gauge);

// --click X,Y: whole gauge pixels.
struct Point {
    int32_t x, y;
};
void addClickOption(Options& options, std::vector<std::string>& texts);
bool readClicks(const std::vector<std::string>& texts, std::vector<Point>& points);

} // namespace host::cli
