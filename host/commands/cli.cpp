#include "host/commands/cli.h"

#include <cmath>
#include <filesystem>
#include <iostream>

#include "host/core/text.h"

#if defined(_WIN32)
#include <windows.h>
#endif

namespace host::cli {

namespace fs = std::filesystem;

int fail(const std::string& message) {
    std::cerr << "gaugehost: " << message << "\n";
    return exitFailure;
}

void warn(const std::string& message) {
    std::cerr << "gaugehost: warning: " << message << "\n";
}

namespace {

fs::path ownFolder() {
#if defined(_WIN32)
    char self[MAX_PATH] = "";
    DWORD n = GetModuleFileNameA(nullptr, self, sizeof self);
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
    if (fs::path(named).filename() == named && !fs::exists(named, ec) && fs::exists(beside, ec))
        return beside.string();
    return named;
}

void addModuleOption(CLI::App& command, std::string& path) {
    command.add_option("--module", path, "the gauge module (default: the one beside gaugehost)")
        ->type_name("PATH");
}

std::unique_ptr<Module> loadModule(const std::string& path) {
    std::string error;
    auto module = Module::load(modulePath(path), error);
    if (module == nullptr)
        fail(error);
    return module;
}

void addModuleAndNames(CLI::App& command, ModuleAndNames& words, const std::string& names,
                       size_t count) {
    addModuleOption(command, words.module);
    std::string name = names.empty() ? "[MODULE]" : "[MODULE] " + names;
    CLI::Option* option =
        command
            .add_option(name, words.names,
                        names.empty() ? "the gauge module" : "the gauge module, then " + names)
            ->type_name("")
            ->expected(static_cast<int>(count), static_cast<int>(count + 1));
    if (count > 0)
        option->required();
}

bool takeModule(ModuleAndNames& words, size_t count) {
    if (words.names.size() <= count)
        return true;
    if (!words.module.empty()) {
        usageError("the module is named twice: " + words.names[0] + " and --module " +
                   words.module);
        return false;
    }
    words.module = words.names[0];
    words.names.erase(words.names.begin());
    return true;
}

int usageError(const std::string& message) {
    fail(message);
    return exitUsage;
}

namespace {

bool parseSetting(const std::string& text, Setting& setting) {
    size_t eq = text.find('=');
    int token = 0;
    double value = 0;
    if (eq == std::string::npos || text.find_first_of(" \t") != std::string::npos ||
        !parseInt(text.substr(0, eq), token) || token <= 0 ||
        !parseDouble(text.substr(eq + 1), value))
        return false;
    setting = {token, value};
    return true;
}

bool parsePoint(const std::string& text, Point& point) {
    size_t comma = text.find(',');
    int x = 0, y = 0;
    if (comma == std::string::npos || text.find_first_of(" \t") != std::string::npos ||
        !parseInt(text.substr(0, comma), x) || !parseInt(text.substr(comma + 1), y))
        return false;
    point = {x, y};
    return true;
}

// A repeatable option whose every value is parsed by parse; a value it refuses is a usage
// error saying what was expected.
template <class T>
void addRepeated(CLI::App& command, const std::string& name, std::vector<T>& values,
                 bool (*parse)(const std::string&, T&), const std::string& form,
                 const std::string& expected, const std::string& help) {
    command
        .add_option_function<std::vector<std::string>>(
            name,
            [=, &values](const std::vector<std::string>& texts) {
                for (const std::string& text : texts) {
                    T value{};
                    if (!parse(text, value))
                        throw CLI::ValidationError(name,
                                                   "bad \"" + text + "\": expected " + expected);
                    values.push_back(value);
                }
            },
            help)
        ->type_name(form)
        ->allow_extra_args(false);
}

} // namespace

void addSetOption(CLI::App& command, std::vector<Setting>& settings) {
    addRepeated(command, "--set", settings, parseSetting, "TOKEN=VALUE",
                "TOKEN=VALUE, a whole token id above 0 and a number",
                "sets a simulator variable before the frames");
}

void applySettings(const std::vector<Setting>& settings, Sim& sim) {
    for (const Setting& s : settings)
        sim.set(s.token, s.value);
}

void addClickOption(CLI::App& command, std::vector<Point>& points) {
    addRepeated(command, "--click", points, parsePoint, "X,Y", "X,Y in whole gauge pixels",
                "clicks at gauge pixel X,Y, a frame after each");
}

int openGauge(ModuleAndNames& words, size_t count, std::unique_ptr<Module>& module,
              GaugeHeader*& gauge) {
    if (!takeModule(words, count))
        return exitUsage;
    module = loadModule(words.module);
    if (module == nullptr)
        return exitFailure;
    gauge = module->find(words.names[0]);
    if (gauge == nullptr)
        return fail("no gauge named \"" + words.names[0] + "\" in the module");
    return 0;
}

int placePanel(const PanelConfig& config, const std::string& named, std::unique_ptr<Module>& module,
               std::unique_ptr<Cockpit>& cockpit) {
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
        std::cerr << warning << "\n";
    return 0;
}

} // namespace host::cli
