// gaugehost list [MODULE]: the catalogue, one gauge a line.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "host/commands/cli.h"

namespace host::cli {

namespace {

int rootBitmap(const GaugeHeader& g) {
    return g.rootList != nullptr && g.rootList[0] != nullptr ? g.rootList[0]->bitmapId : -1;
}

int list(ModuleAndNames& words) {
    if (!takeWords("list", words, {}, true))
        return exitUsage;
    auto module = loadModule(words.module);
    if (module == nullptr)
        return exitFailure;
    int place = 0;
    for (GaugeHeader* g : module->catalogue()) {
        // The last column is left out where it says nothing: no line ends in blanks.
        char bitmap[16];
        std::snprintf(bitmap, sizeof bitmap, "%d", rootBitmap(*g));
        std::printf("%2d  %-24s %3d mm  root bitmap %s", ++place, g->name, g->widthMm, bitmap);
        if (g->service != nullptr)
            std::printf("%*s service callback",
                        std::max(0, 5 - static_cast<int>(std::strlen(bitmap))), "");
        std::printf("\n");
    }
    return 0;
}

} // namespace

Run addList(Options& options) {
    auto words = std::make_shared<ModuleAndNames>();
    addModuleAndNames(options, *words);
    return [words] { return list(*words); };
}

} // namespace host::cli
