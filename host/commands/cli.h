// What every gaugehost command shares: its registration, the exit codes, the one error line,
// the module option and the grammars of --set and --click.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "host/core/cockpit.h"
#include "host/core/host.h"

namespace host::cli {

constexpr int exitFailure = 1;
constexpr int exitUsage = 2;

// A command adds its subcommand and options to the program and hands back what runs it once
// the command line has been parsed; it returns the exit code.
using Run = std::function<int()>;
struct Command {
    const char* name;
    const char* usage; // the words after "gaugehost"
    Run (*add)(CLI::App& program);
};
// Every command, in the order the usage lists them.
const std::vector<Command>& commands();

// "gaugehost: message" on standard error; returns exitFailure.
int fail(const std::string& message);
void warn(const std::string& message);

// The module beside the gaugehost program, where the build puts both: Kestovar.so, or
// Kestovar.gau beside gaugehost.exe.
std::string defaultModule();
// The module a command line names: the default one for none; a bare file name that is not in
// the current folder, beside gaugehost.
std::string modulePath(const std::string& named);
// --module PATH, for the commands that take it as an option.
void addModuleOption(CLI::App& command, std::string& path);
// Loads the module that modulePath finds for the name; null after saying why.
std::unique_ptr<Module> loadModule(const std::string& path);

// The leading words of list, show and render: an optional module, then the command's own
// names (GAUGE, OUT.png); --module may name the module instead.
struct ModuleAndNames {
    std::string module;
    std::vector<std::string> names;
};
void addModuleAndNames(CLI::App& command, ModuleAndNames& words, const std::string& names,
                       size_t count);
// Splits a leading module off the names; false, after saying why, if --module named one too.
bool takeModule(ModuleAndNames& words, size_t count);
// The module and the gauge that show and render name first; 0, or the exit code after saying
// why not.
int openGauge(ModuleAndNames& words, size_t count, std::unique_ptr<Module>& module,
              GaugeHeader*& gauge);
// The module (the default one for an empty path) and the panel placed over it: 0, or the exit
// code after saying why not.
int placePanel(const PanelConfig& config, const std::string& named, std::unique_ptr<Module>& module,
               std::unique_ptr<Cockpit>& cockpit);
// "gaugehost: message" on standard error; returns exitUsage.
int usageError(const std::string& message);

// --set TOKEN=VALUE: a whole positive token id and a finite number.
struct Setting {
    int32_t token;
    double value;
};
void addSetOption(CLI::App& command, std::vector<Setting>& settings);
void applySettings(const std::vector<Setting>& settings, Sim& sim);

// --click X,Y: whole gauge pixels.
struct Point {
    int32_t x, y;
};
void addClickOption(CLI::App& command, std::vector<Point>& points);

} // namespace host::cli
