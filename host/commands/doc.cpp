// gaugehost doc [MODULE] OUTDIR: the gauge reference, OUTDIR/gauges.md, gauges.html and their
// pictures.
#include <filesystem>
#include <iostream>

#include "host/commands/cli.h"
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
    std::string error;
    // The gauge lines name the module by its file name without the extension.
    if (!writeGaugeReference(*module, std::filesystem::path(path).stem().string(), words.names[0],
                             error))
        return fail(error);
    std::cout << "gauges.md, gauges.html and the gauges' pictures in " << words.names[0] << "\n";
    return 0;
}

} // namespace

Run addDoc(Options& options) {
    auto words = std::make_shared<ModuleAndNames>();
    addModuleAndNames(options, *words);
    return [words] { return doc(*words); };
}

} // namespace host::cli
