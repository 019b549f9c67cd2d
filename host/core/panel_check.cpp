/*
 * Checks a parsed panel against a loaded module and gathers errors and warnings into one list in
 * line order. Gauge lines the module cannot satisfy become errors and are dropped from a copy of
 * the configuration. A Cockpit is then built from that copy, and its warnings join the list, so
 * one bad line does not hide what is wrong with the rest.
 */
#include "host/core/panel_check.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "host/core/cockpit.h"
#include "host/core/excerpt.h"
#include "host/core/text.h"

namespace host {

namespace {

// The line a finding names ("file:LINE: ..."); a finding of the whole file goes last.
long lineOf(const std::string& finding, const std::string& file) {
    // Matching the whole file name first keeps a colon inside a path from being taken for the one
    // before the line number.
    if (finding.compare(0, file.size() + 1, file + ":") != 0)
        return 0;
    char* end = nullptr;
    // For "panel.cfg: warning: and 3 more" strtol converts nothing and leaves end at the space, so
    // the finding gets 1 << 30 and sorts last.
    long line = std::strtol(finding.c_str() + file.size() + 1, &end, 10);
    return end != nullptr && *end == ':' ? line : 1L << 30;
}

} // namespace

PanelFindings checkPanel(const PanelConfig& config, Module& module, const std::string& moduleName) {
    PanelFindings found;
    std::vector<std::string> names;
    for (GaugeHeader* g : module.catalogue())
        names.push_back(g->name);
    // Lines in error are left out of the placing, so that the rest is still checked.
    PanelConfig placeable = config;
    for (WindowConfig& w : placeable.windows) {
        // The predicate also records the finding, one for each line it drops; the module name is
        // tested first, so a line wrong in both names is told once.
        std::erase_if(w.gauges, [&](const GaugeLine& g) {
            std::string where = config.file + ":" + std::to_string(g.line) + ": error: ";
            if (!sameName(g.module, moduleName)) {
                found.lines.push_back(where + "unknown module " + excerpt(g.module) +
                                      ": the lines name this module " + moduleName);
                return true;
            }
            if (module.find(g.gauge) == nullptr) {
                found.lines.push_back(where + "no gauge named " + excerpt(g.gauge) + " in " +
                                      moduleName + didYouMean(g.gauge, names));
                return true;
            }
            return false;
        });
        found.placed += static_cast<int>(w.gauges.size());
    }
    // Counted here, while the list still holds nothing but errors; the cockpit's warnings are
    // added below.
    found.errors = static_cast<int>(found.lines.size());
    found.windows = static_cast<int>(config.windows.size());
    std::string error;
    auto cockpit = Cockpit::create(module, moduleName, placeable, error);
    if (cockpit == nullptr) { // every line it could refuse is already left out
        found.lines.push_back(error);
        ++found.errors;
    } else {
        found.lines.insert(found.lines.end(), cockpit->warnings().begin(),
                           cockpit->warnings().end());
        found.warnings = static_cast<int>(cockpit->warnings().size());
    }
    // The sort is stable, so an error stays ahead of a warning of the same line.
    std::stable_sort(found.lines.begin(), found.lines.end(),
                     [&](const std::string& a, const std::string& b) {
                         return lineOf(a, config.file) < lineOf(b, config.file);
                     });
    return found;
}

} // namespace host
