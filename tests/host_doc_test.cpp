// The gauge reference in docs/ is what gaugehost doc writes from the module now: a change of
// a gauge, its artwork or its notes that is not regenerated fails here.
#if defined(GAUGEHOST_PATH)

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "host/core/gauge_notes.h"
#include "tests/support.h"

namespace fs = std::filesystem;

namespace {

std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::set<std::string> filesIn(const fs::path& dir) {
    std::set<std::string> names;
    for (const auto& f : fs::directory_iterator(dir))
        names.insert(f.path().filename().string());
    return names;
}

} // namespace

TEST(GaugeReference, NotesDescribeEveryGaugeOfTheCatalogueAndNoOther) {
    std::set<std::string> catalogue;
    for (GaugeHeader* g : testing_support::module().catalogue()) {
        catalogue.insert(g->name);
        const host::GaugeNote* note = host::gaugeNote(g->name);
        ASSERT_NE(note, nullptr) << g->name << " has no note";
        EXPECT_GT(std::string(note->shows).size(), 10u) << g->name;
        EXPECT_EQ(*note->example == '\0',
                  *note->options == '\0' || std::string(note->options).rfind("none", 0) == 0)
            << g->name << ": a gauge with options shows one of them as its example";
    }
    for (const host::GaugeNote* n = host::gaugeNotesBegin(); n != host::gaugeNotesEnd(); ++n)
        EXPECT_EQ(catalogue.count(n->gauge), 1u) << n->gauge << " is not in the catalogue";
}

// A pilot reads a needle against its scale: every gauge with an instrument needle (one lit by
// the panel lights, reading a variable) says what its dial runs over.
TEST(GaugeReference, EveryNeedleGaugeSaysItsDialRange) {
    for (GaugeHeader* g : testing_support::module().catalogue()) {
        host::Sim sim;
        host::Placement p(testing_support::module(), sim, *g, "",
                          host::Placement::Definitions::shared);
        bool needle = false;
        for (ElementHeader* e : p.elements())
            needle = needle || (e->kind == kindNeedle && (e->imageFlags & 0x4000) != 0 &&
                                !host::elementTokens(*e).empty());
        const host::GaugeNote* note = host::gaugeNote(g->name);
        ASSERT_NE(note, nullptr) << g->name;
        if (needle) {
            EXPECT_STRNE(note->dial, "") << g->name << " has a needle but no dial range";
        }
    }
}

TEST(GaugeReference, TheCommittedReferenceIsWhatTheModuleWritesNow) {
    fs::path out = fs::temp_directory_path() / ("kestovar_doc_" + std::to_string(getpid()));
    std::string command = std::string("ALSOFT_DRIVERS=null ") + GAUGEHOST_PATH +
                          " doc ./" KESTOVAR_MODULE_NAME " " + out.string() + " >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    const fs::path committed = KESTOVAR_DOCS_DIR;
    const char* hint = "; regenerate with: build/linux-i686/gaugehost doc "
                       "build/linux-i686/Kestovar.so docs";
    for (const char* page : {"gauges.md", "gauges.html"})
        EXPECT_TRUE(readAll(out / page) == readAll(committed / page))
            << "docs/" << page << " differs" << hint;
    ASSERT_EQ(filesIn(out / "gauges"), filesIn(committed / "gauges")) << hint;
    for (const std::string& name : filesIn(out / "gauges"))
        EXPECT_TRUE(readAll(out / "gauges" / name) == readAll(committed / "gauges" / name))
            << "docs/gauges/" << name << " differs" << hint;

    // Every variable the gauges read has its unit and meaning in the token table.
    std::string md = readAll(out / "gauges.md");
    EXPECT_EQ(md.find("(not in the token table)"), std::string::npos);
    fs::remove_all(out);
}

#endif
