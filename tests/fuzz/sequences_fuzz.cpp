// Service sequences: two placements (of two gauges or of the same one, sharing its globals)
// installed, updated, clicked, killed and installed again in any order a host may use, and the
// sound mixer failing at any point. No callback reaches a placement that is not installed.
// Input: the two gauges' places in the catalogue, a failure byte, then one step a byte.
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <memory>

#include <sys/wait.h>
#include <unistd.h>

#include "tests/fuzz/harness.h"
#include "tests/recording_mixer.h"

namespace {

using recording_mixer::Call;
constexpr Call failingCalls[] = {Call::openDevice, Call::createContext, Call::genBuffers,
                                 Call::genSources, Call::bufferData,    Call::play,
                                 Call::getSource,  Call::gain};

// Runs the steps in a child process of its own when sound is to fail: the failure turns sound
// off for the rest of the module's life, and only the child's module sees it. A child that
// fails a check fails the input here too.
template <typename Steps> void inChild(Steps steps) {
    pid_t child = fork();
    if (child == 0) {
        steps();
        _exit(0);
    }
    int status = 0;
    pid_t waited = -1;
    // libFuzzer's timer interrupts the wait.
    while (child > 0 && (waited = waitpid(child, &status, 0)) < 0 && errno == EINTR) {
    }
    if (waited != child)
        fuzz::fail("a service sequence", "no child process to run it in");
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        fuzz::fail("a service sequence", "the child running it with a sound failure died");
}

void run(fuzz::Bytes& in, uint8_t first, uint8_t second) {
    host::Module& module = fuzz::module();
    {
        host::Sim sim;
        host::Panel panel{module, sim};
        host::Placement* placements[] = {&panel.place(fuzz::gaugeAt(first).name, ""),
                                         &panel.place(fuzz::gaugeAt(second).name, "s1")};
        for (int steps = 0; !in.empty() && steps < 100; ++steps) {
            uint8_t step = in.byte();
            host::Placement& p = *placements[step & 1];
            switch ((step >> 1) % 6) {
            case 0:
                if (!p.installed())
                    p.install();
                break;
            case 1:
                if (p.installed())
                    p.kill();
                break;
            case 2:
                if (p.installed())
                    p.preUpdate();
                break;
            case 3:
                if (p.installed())
                    p.updateElements();
                break;
            case 4:
                if (p.installed()) {
                    const auto& centres = fuzz::areaCentres(p);
                    if (!centres.empty()) {
                        auto [x, y] = centres[in.byte() % centres.size()];
                        p.mouse(x, y,
                                fuzz::mouseFlagWords[in.byte() % fuzz::mouseFlagWords.size()]);
                    }
                }
                break;
            default: {
                // Codes the gauges do not know, and the radio altimeter's 14; install and kill
                // go through the steps above, which keep the host's order.
                int32_t code = static_cast<int32_t>(in.byte()) - 8;
                if (p.installed() && code != serviceInstall && code != serviceKill)
                    p.service(code);
                break;
            }
            }
            fuzz::checkSent(sim, {placements[0]->header().name, placements[1]->header().name},
                            "a service sequence");
        }
        panel.killAll();
    }
    recording_mixer::clear();
    fuzz::checkNothingOpen("a service sequence");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::prepare();
    fuzz::Bytes in(data, size);
    uint8_t first = in.byte(), second = in.byte(), failure = in.byte();
    // One input in sixteen makes sound fail, after a number of calls that go through: the child
    // process it needs costs ten times an input's run.
    if (failure % 16 != 0) {
        run(in, first, second);
        return 0;
    }
    inChild([&] {
        recording_mixer::failNext(failingCalls[(failure / 16) % std::size(failingCalls)],
                                  failure / 128 * 3);
        run(in, first, second);
    });
    return 0;
}
