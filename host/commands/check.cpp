// gaugehost check PANEL.cfg: the panel read and placed as for a flight, and every error and
// warning a designer should see before shipping it, with file and line.
#include <filesystem>
#include <iostream>

#include "host/commands/cli.h"
#include "host/core/panel_check.h"

namespace host::cli {

namespace {

struct CheckOptions {
    std::vector<std::string> words;
    std::string module;
};

std::string count(int n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

int check(CheckOptions& o) {
    ModuleAndNames words{"", o.words, {}};
    if (!takeWords("check", words, {"PANEL.cfg"}, false))
        return exitUsage;
    PanelConfig config;
    std::string error;
    if (!readPanelConfig(words.names[0], config, error))
        return fail(error);
    std::string path = modulePath(o.module);
    auto module = loadModule(path);
    if (module == nullptr)
        return exitFailure;
    PanelFindings found = checkPanel(config, *module, std::filesystem::path(path).stem().string());
    for (const std::string& line : found.lines)
        std::cout << line << "\n";
    std::cout << config.file << ": " << count(found.windows, "window", "windows") << ", "
              << count(found.placed, "gauge placed", "gauges placed") << ": "
              << count(found.errors, "error", "errors") << ", "
              << count(found.warnings, "warning", "warnings") << "\n";
    return found.errors > 0 ? exitFailure : 0;
}

} // namespace

Run addCheck(Options& options) {
    auto o = std::make_shared<CheckOptions>();
    options.words(o->words);
    addModuleOption(options, o->module);
    return [o] { return check(*o); };
}

} // namespace host::cli
