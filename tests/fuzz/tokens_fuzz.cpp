// Token values and mouse flags: one gauge installed, then any mix of token values (any bit
// pattern, integer tokens as any 32-bit word), mouse events with any flag word, and frames.
// Input: the gauge's place in the catalogue, then steps of one kind byte each.
#include <cstddef>
#include <cstdint>

#include "host/core/sim_model.h"
#include "tests/fuzz/harness.h"

namespace {

int32_t tokenOf(fuzz::Bytes& in) {
    uint16_t pick = in.u16();
    // The high bit asks for any token id, so that remapped engines' ids are reached too.
    if ((pick & 0x8000) != 0)
        return pick & 0x3ff;
    return fuzz::moduleTokens[pick % fuzz::moduleTokens.size()];
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Bytes in(data, size);
    host::Sim sim;
    // The model answers the events the way our simulator does, when the input asks for it.
    bool modelled = (in.byte() & 1) != 0;
    std::unique_ptr<host::SimModel> model;
    std::unique_ptr<host::KeyEventListener> answers;
    if (modelled) {
        model = std::make_unique<host::SimModel>(sim);
        answers = std::make_unique<host::KeyEventListener>(
            sim, [&model](host::Sim&, const host::KeyEvent& e) { model->apply(e); });
    }
    host::Panel panel{fuzz::module(), sim};
    host::Placement& placement = panel.place(fuzz::gaugeAt(in.byte()).name);
    placement.install();
    const auto& centres = fuzz::areaCentres(placement);
    for (int steps = 0; !in.empty() && steps < 200; ++steps) {
        switch (in.byte() % 5) {
        case 0: {
            int32_t token = tokenOf(in);
            if (sim.isIntegerToken(token))
                sim.set(token, static_cast<int32_t>(in.u32()));
            else
                sim.set(token, in.f64());
            break;
        }
        case 1:
            if (!centres.empty()) {
                auto [x, y] = centres[in.byte() % centres.size()];
                placement.mouse(x, y,
                                fuzz::mouseFlagWords[in.byte() % fuzz::mouseFlagWords.size()]);
            }
            break;
        case 2: {
            // Anywhere, with any flag word.
            int32_t x = static_cast<int16_t>(in.u16()), y = static_cast<int16_t>(in.u16());
            placement.mouse(x, y, in.u32());
            break;
        }
        case 3:
            if (model)
                model->advance((in.byte() % 8) / 4.0);
            panel.frame();
            break;
        default: placement.preUpdate(); break;
        }
        fuzz::checkSent(sim, {placement.header().name}, "token values and mouse events");
    }
    panel.killAll();
    fuzz::checkNothingOpen("token values and mouse events");
    return 0;
}
