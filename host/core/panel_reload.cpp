/*
 * Notices changed panel files by comparing their state with what was last seen, and brings the new
 * text into a cockpit, either by building a new one or by updating the running one. Both ways
 * parse into a local configuration and hand it to the caller only after success. PanelReloader
 * joins the two; follow must come before poll, since an empty watch list never reports a change.
 */
#include "host/core/panel_reload.h"

#include <filesystem>
#include <system_error>

#include "host/core/panel_edit.h"

namespace host {

// On an error time and size both stay -1, so a file that stays missing compares equal, and its
// coming or going counts as a change.
FileWatch::Seen FileWatch::look(const std::string& path) {
    Seen s{path};
    std::error_code e;
    auto time = std::filesystem::last_write_time(path, e);
    if (e)
        return s;
    auto size = std::filesystem::file_size(path, e);
    if (e)
        return s;
    s.time = static_cast<long long>(time.time_since_epoch().count());
    s.size = static_cast<long long>(size);
    return s;
}

void FileWatch::watch(const std::vector<std::string>& paths) {
    seen_.clear();
    for (const std::string& p : paths)
        seen_.push_back(look(p));
}

bool FileWatch::changed() {
    bool any = false;
    // No early exit: each entry takes its new state, so several files saved together give one
    // true, not one per call.
    for (Seen& s : seen_) {
        Seen now = look(s.path);
        if (!(now == s)) {
            s = now;
            any = true;
        }
    }
    return any;
}

std::vector<std::string> panelFiles(const PanelConfig& config) {
    std::vector<std::string> files{config.file};
    for (const WindowConfig& w : config.windows)
        if (!w.background.empty())
            files.push_back(backgroundPath(config, w));
    return files;
}

std::unique_ptr<Cockpit> rebuildCockpit(const PanelSource& source, const std::string& text,
                                        Cockpit* previous, PanelConfig& config,
                                        std::string& error) {
    PanelConfig parsed;
    if (!parsePanelConfig(text, source.path, parsed, error))
        return nullptr;
    // Created before the previous cockpit is stopped, so a failure here leaves that one running.
    auto cockpit = Cockpit::create(*source.module, source.moduleName, parsed, error);
    if (cockpit == nullptr)
        return nullptr;
    std::vector<std::pair<int, bool>> open; // window number, open
    if (previous != nullptr) {
        for (const Cockpit::Window& w : previous->windows())
            open.emplace_back(w.config.number, w.open);
        previous->stop();
    }
    cockpit->start();
    // Windows are matched by number and toggled only where they differ from before. A window new
    // to the text keeps its configured state.
    for (auto [number, wasOpen] : open)
        for (Cockpit::Window& w : cockpit->windows())
            if (w.config.number == number && w.open != wasOpen)
                cockpit->toggleWindow(w.config.id);
    config = std::move(parsed);
    return cockpit;
}

bool reloadCockpit(const PanelSource& source, const std::string& text, Cockpit& cockpit,
                   PanelConfig& config, std::string& error) {
    PanelConfig parsed;
    if (!parsePanelConfig(text, source.path, parsed, error) ||
        !cockpit.replace(source.moduleName, parsed, error))
        return false;
    config = std::move(parsed);
    return true;
}

bool PanelReloader::poll(Cockpit& cockpit, std::string& error) {
    error.clear();
    auto now = std::chrono::steady_clock::now();
    if (now < next_)
        return false;
    next_ = now + std::chrono::milliseconds(static_cast<int>(pollSeconds * 1000));
    if (!watch_.changed())
        return false;
    std::string text;
    if (!readWholeFile(source_.path, text)) {
        error = source_.path + ": cannot be read";
        return false;
    }
    // changed() has already taken the new state, so a text that fails is reported by this one
    // poll, and tried again only after another change.
    if (!reloadCockpit(source_, text, cockpit, config_, error))
        return false;
    follow(config_); // a background may have been added or renamed
    return true;
}

} // namespace host
