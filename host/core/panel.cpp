// A set of placements over one module and one simulator: the frame loop.
#include "host/core/host.h"

#include <stdexcept>

namespace host {

// Throws when the module has no gauge of that name. Placements are held by pointer, so the
// returned reference stays valid while more are added.
Placement& Panel::place(const std::string& name, const std::string& parameters,
                        Placement::Definitions definitions) {
    GaugeHeader* gauge = module_.find(name);
    if (gauge == nullptr)
        throw std::runtime_error("unknown gauge " + name);
    placements_.push_back(
        std::make_unique<Placement>(module_, sim_, *gauge, parameters, definitions));
    return *placements_.back();
}

// Skips placements already installed, so one added later can be installed by calling this again.
void Panel::installAll() {
    for (auto& p : placements_)
        if (!p->installed())
            p->install();
}

// Two passes in placing order: no element is updated until the preUpdate of every placement has
// run.
void Panel::frame() {
    for (auto& p : placements_)
        p->preUpdate();
    for (auto& p : placements_)
        p->updateElements();
}

void Panel::killAll() {
    for (auto& p : placements_)
        if (p->installed())
            p->kill();
}

} // namespace host
