// gaugehost doc [MODULE] OUTDIR: the gauge reference, OUTDIR/gauges.md, gauges.html and their
// pictures.
#include <filesystem>
#include <iostream>

#include "host/commands/cli.h"
#include "host/commands/interrupt.h"
#include "host/doc/doc.h"

namespace host::cli {

namespace {

int doc(ModuleAndNames& words) {
    if (!takeWords("doc", words, {"OUTDIR"}, true))
        return exitUsage;
    std::string path = words.module.empty() ? defaultModule() : words.module;
    auto module = loadModule(path);
    if (module == nullptr)
        return exitFailure;
    // The reference takes about a second: Ctrl-C lets it finish, so that no half of it is left
    // beside an older other half.
    catchInterrupts();
    std::string error;
    // The gauge lines name the module by its file name without the extension.
    if (!writeGaugeReference(*module, std::filesystem::path(path).stem().string(), words.names[0],
                             error))
        return fail(error);
    std::cout << "gauges.md, gauges.html and the gauges' pictures in " << words.names[0] << "\n";
    if (interrupted()) {
        std::cout.flush();
        fail("interrupted: the reference was finished first");
        return exitInterrupted;
    }
    return 0;
}

} // namespace

Run addDoc(Options& options) {
    auto words = std::make_shared<ModuleAndNames>();
    addModuleAndNames(options, *words);
    return [words] { return doc(*words); };
}

} // namespace host::cli
