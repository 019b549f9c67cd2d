// kestovar_artwork: draws every bitmap of the manifest and writes what the two module builds
// embed them with.
//
//   kestovar_artwork OUTDIR [--review] [--version X.Y.Z] [WAVE.wav ...]
//   kestovar_artwork --montage OUT.png IN.png ...   (rendered gauges side by side)
//
// OUTDIR/bitmaps/ID.bmp    every bitmap, a 16-bit BMP file
// OUTDIR/cells/STRIP_N.bmp the window's view of each drum cell, for the tests
// OUTDIR/contact_sheet.png every bitmap with its id, for review
// OUTDIR/review/GAUGE.png  with --review: the bitmaps of each gauge
// OUTDIR/Kestovar.rc       the Windows resource script (bitmaps, waves, and the version
//                          block when --version gives one)
// OUTDIR/embedded_resources.cpp  the Linux module's resource table
// OUTDIR/panel/NAME.bmp    the panel windows' backgrounds, as panel/ ships them
#include <cairo.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "art.h"
#include "art_backgrounds.h"
#include "resource_version.h"
#include "resources/wave_manifest.h"
#include "sheet_layout.h"

namespace fs = std::filesystem;

namespace {

// Pairs a manifest entry with its painted surface. Copies share the one surface, and main destroys
// it once through its own list, after the cells and sheets have drawn from it.
struct Drawn {
    const BitmapEntry* entry;
    cairo_surface_t* surface;
};

// A bitmap that no family paints is an error: a blank or stand-in picture would ship unseen.
bool draw(const BitmapEntry& e, Drawn& drawn) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, e.width, e.height);
    cairo_t* cr = cairo_create(s);
    // Grey antialiasing keeps edges free of the coloured fringes that subpixel smoothing would
    // bake into the bitmap.
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_GRAY);
    Canvas c{e, s, cr, e.width, e.height};
    // The painters are asked in turn, and the first to return true claims the bitmap: the || chain
    // then skips the rest, so the order matters if two would accept the same entry.
    bool painted = paintDrums(c) || paintFlight(c) || paintNav(c) || paintRadios(c) ||
                   paintEngine(c) || paintSystems(c) || paintPanel(c);
    cairo_destroy(cr);
    // Flushing finishes pending drawing, so code that reads the pixels directly sees all of it.
    cairo_surface_flush(s);
    // The surface is handed over even when nothing painted it, so the caller can carry on and must
    // release it either way.
    drawn = {&e, s};
    return painted;
}

bool writeFile(const fs::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return static_cast<bool>(out);
}

bool writeText(const fs::path& path, const std::string& s) {
    std::ofstream out(path, std::ios::binary);
    out << s;
    return static_cast<bool>(out);
}

// A window-sized view of a strip surface at an offset.
std::vector<uint8_t> cellImage(cairo_surface_t* strip, const BitmapEntry& window, bool horizontal,
                               int offset) {
    cairo_surface_t* s =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, window.width, window.height);
    cairo_t* cr = cairo_create(s);
    // Shifting the strip back by the offset brings the cell to the window's origin: with a
    // vertical strip and offset 40, strip row 40 lands on window row 0. Only the axis the strip
    // runs along moves.
    cairo_set_source_surface(cr, strip, horizontal ? -offset : 0, horizontal ? 0 : -offset);
    // SOURCE copies the strip's alpha as it is instead of blending, so transparent parts reach
    // toDib16 still transparent.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr);
    Canvas c{window, s, cr, window.width, window.height};
    std::vector<uint8_t> bytes = toDib16(c);
    cairo_destroy(cr);
    cairo_surface_destroy(s);
    return bytes;
}

// Every bitmap at full size on a neutral blue, so that transparent black shows, in one box per
// gauge with the gauge's name and each bitmap's id; boxes packed in shelves, tallest first.
bool contactSheet(const std::vector<Drawn>& drawn, const fs::path& path, int sheetWidth = 3200) {
    // label is the room under each bitmap for its id, caption the room at the top of a box for the
    // gauge's name.
    const int gap = 10, label = 14, caption = 18, boxWidth = 1300;
    // Item positions are relative to their box, while box positions are relative to the sheet;
    // drawing adds the two.
    struct Item {
        const Drawn* d;
        int w, h; // the bitmap and its id below it
        int x = 0, y = 0;
    };
    struct Box {
        std::string owner;
        std::vector<Item> items;
        int w = 0, h = 0, x = 0, y = 0;
    };
    // Boxes start in the order in which their owners first appear in the list.
    std::vector<Box> boxes;
    for (const Drawn& d : drawn) {
        auto found = std::find_if(boxes.begin(), boxes.end(),
                                  [&](const Box& b) { return b.owner == d.entry->owner; });
        if (found == boxes.end()) {
            boxes.push_back({d.entry->owner, {}});
            // push_back may move the boxes and so invalidates found; it has to be taken again
            // before use.
            found = boxes.end() - 1;
        }
        // A narrow bitmap still gets 34 pixels, so that its id does not run into its neighbour's:
        // one of 20 by 50 takes up 34 by 64.
        found->items.push_back({&d, std::max<int>(d.entry->width, 34), d.entry->height + label});
    }
    for (Box& b : boxes) {
        // Items start below the caption. A single item of 100 by 64 sits at (10, 28) and makes a
        // box of 120 by 102, gaps included.
        sheet::Extent e = sheet::shelve(b.items, boxWidth, gap, caption + gap);
        b.w = e.w;
        b.h = e.h;
    }
    // Sorting needs the box heights just computed. Boxes of like height share a shelf and waste
    // less space, and the stable sort keeps equal ones in list order.
    std::stable_sort(boxes.begin(), boxes.end(),
                     [](const Box& a, const Box& b) { return a.h > b.h; });
    // shelve also places the boxes as it measures them, so this call must come after the sort and
    // before the drawing loop. Only its height is used, as the sheet's width is fixed.
    cairo_t* cr = sheet::begin(sheetWidth, sheet::shelve(boxes, sheetWidth, gap, gap).h);
    for (const Box& b : boxes) {
        sheet::fillBox(cr, b.x, b.y, b.w, b.h);
        cairo_set_font_size(cr, 13);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_move_to(cr, b.x + gap, b.y + 15);
        cairo_show_text(cr, b.owner.c_str());
        cairo_set_font_size(cr, 11);
        for (const Item& item : b.items) {
            // The surface becomes the source anew for each item, because setting the label colour
            // below replaces it.
            cairo_set_source_surface(cr, item.d->surface, b.x + item.x, b.y + item.y);
            cairo_paint(cr);
            cairo_set_source_rgb(cr, 1, 1, 0.75);
            // Text is placed by its baseline, here 12 pixels under the bitmap and so within the 14
            // kept for the label.
            cairo_move_to(cr, b.x + item.x, b.y + item.y + item.d->entry->height + 12);
            cairo_show_text(cr, idText(item.d->entry->id).c_str());
        }
    }
    // finish releases the context whether or not the write succeeds, so neither path cleans up.
    if (sheet::finish(cr, path.string().c_str()))
        return true;
    std::cerr << "kestovar_artwork: cannot write " << path.string() << "\n";
    return false;
}

// The id of a wave file: the first run of digits in its name (click_10.wav is WAVE 10).
int waveId(const fs::path& p) {
    std::string stem = p.stem().string();
    auto digit = std::find_if(stem.begin(), stem.end(), [](char ch) { return std::isdigit(ch); });
    // No wave id is negative here, so -1 marks a name without digits, and main rejects it.
    if (digit == stem.end())
        return -1;
    // stoi stops at the first character that is not a digit, so the rest of the stem does no harm:
    // take7_b2 gives 7.
    return std::stoi(std::string(digit, stem.end()));
}

std::string quoted(const fs::path& p) {
    // An absolute path keeps the script valid whatever directory the resource compiler runs in.
    std::string s = fs::absolute(p).generic_string();
    std::string out = "\"";
    for (char ch : s) {
        // Quotes and backslashes would end or alter the quoted string, so each gets a backslash
        // before it.
        if (ch == '"' || ch == '\\')
            out += '\\';
        out += ch;
    }
    return out + "\"";
}

struct Wave {
    int id;
    fs::path path;
    // Size in bytes, written to the Linux table as the length of the embedded data.
    uintmax_t size;
};

// The waves given are the ones resources/waves.def lists, each once (waves sorted by id).
bool wavesMatchManifest(const std::vector<Wave>& waves) {
    // Problems are gathered instead of stopping at the first, so one run reports them all.
    bool ok = true;
    // This pass finds files that do not belong and repeats. Comparing neighbours is enough only
    // because equal ids stand together after sorting.
    for (size_t i = 0; i < waves.size(); ++i) {
        if (findWave(waves[i].id) == nullptr) {
            std::cerr << "kestovar_artwork: " << waves[i].path.string()
                      << " is no wave of resources/waves.def\n";
            ok = false;
        } else if (i > 0 && waves[i - 1].id == waves[i].id) {
            std::cerr << "kestovar_artwork: two files for wave " << waves[i].id << "\n";
            ok = false;
        }
    }
    // The second pass goes the other way, from the manifest to the files, to find waves that were
    // not given.
    for (const WaveEntry& e : waveManifest) {
        if (std::none_of(waves.begin(), waves.end(), [&](const Wave& w) { return w.id == e.id; })) {
            std::cerr << "kestovar_artwork: no file for wave " << e.id << " (" << e.text << ")\n";
            ok = false;
        }
    }
    return ok;
}

std::string resourceScript(const fs::path& bitmapDir, const std::vector<Wave>& waves,
                           const std::vector<int>& version) {
    std::string rc = "// Generated by kestovar_artwork.\n\n";
    for (const BitmapEntry& e : bitmapManifest)
        rc += idText(e.id) + " BITMAP " + quoted(bitmapDir / (idText(e.id) + ".bmp")) + "\n";
    for (const Wave& w : waves)
        rc += idText(w.id) + " WAVE " + quoted(w.path) + "\n";
    // An empty version means the option was not given, and the script then carries no version
    // block.
    if (!version.empty())
        rc += versionBlock(version);
    return rc;
}

// The Linux table holds what a Windows BITMAP resource holds: the DIB without its file header.
std::string embeddedTable(const fs::path& bitmapDir, const std::vector<Wave>& waves,
                          const std::map<int, size_t>& bitmapSizes) {
    std::string asmText, table;
    // Each call adds to two texts, the assembly that pulls in the file and the declaration of its
    // label, and returns the table row. The three must agree on the label, which joins type and id
    // so that a bitmap and a wave may share a number.
    auto add = [&](const std::string& type, int id, const fs::path& file, int skip, size_t size) {
        std::string label = "kestovar_" + type + "_" + idText(id);
        // The skip makes .incbin leave out the file's first bytes, and .balign pads the end so
        // that the next label starts on a 4-byte boundary.
        asmText += "  \"" + label + ":\\n .incbin \\\"" + fs::absolute(file).generic_string() +
                   "\\\", " + idText(skip) + "\\n .balign 4\\n\"\n";
        // Hidden visibility keeps the labels out of the module's exported symbols.
        table +=
            "extern \"C\" const uint8_t " + label + "[] __attribute__((visibility(\"hidden\")));\n";
        return "    {\"" + type + "\", " + idText(id) + ", " + label + ", " + std::to_string(size) +
               "},\n";
    };
    std::string rows;
    // The 14 bytes of the BMP file header are skipped and also taken off the size: a file of 1014
    // bytes gives a row of 1000. Changing one without the other would make the length wrong.
    for (const BitmapEntry& e : bitmapManifest)
        rows +=
            add("BITMAP", e.id, bitmapDir / (idText(e.id) + ".bmp"), 14, bitmapSizes.at(e.id) - 14);
    for (const Wave& w : waves)
        rows += add("WAVE", w.id, w.path, 0, w.size);
    // pushsection and popsection put the data in read-only storage and then return to the section
    // the compiler was using. The declarations come before the array that names them, and a row of
    // nulls ends the table.
    return "// Generated by kestovar_artwork: the module's bitmaps and waves.\n"
           "#include <cstdint>\n\n#include \"module/export.h\"\n"
           "#include \"platform/embedded_resources.h\"\n\n"
           "__asm__(\".pushsection .rodata\\n .balign 4\\n\"\n" +
           asmText + "  \".popsection\\n\");\n\n" + table +
           "\nextern \"C\" KESTOVAR_EXPORT const EmbeddedResource KestovarResources[] = {\n" +
           rows + "    {nullptr, 0, nullptr, 0},\n};\n";
}

} // namespace

// Tiles PNG files in rows of four, for a look at rendered gauges side by side.
int montage(int argc, char** argv) {
    std::vector<cairo_surface_t*> images;
    int cellW = 0, cellH = 0;
    // Inputs start at 3, after the option and the output path.
    for (int i = 3; i < argc; ++i) {
        images.push_back(cairo_image_surface_create_from_png(argv[i]));
        // Every cell takes the largest width and height found, so images of different sizes do not
        // overlap; smaller ones sit at the top left of their cell.
        cellW = std::max(cellW, cairo_image_surface_get_width(images.back()));
        cellH = std::max(cellH, cairo_image_surface_get_height(images.back()));
    }
    // Rounds up to whole rows: five images give (5 + 3) / 4 = 2.
    const int columns = 4, rows = (static_cast<int>(images.size()) + columns - 1) / columns;
    cairo_surface_t* s =
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, cellW * columns, std::max(1, rows) * cellH);
    cairo_t* cr = cairo_create(s);
    cairo_set_source_rgb(cr, 0.18, 0.26, 0.36);
    cairo_paint(cr);
    for (size_t i = 0; i < images.size(); ++i) {
        // Image 5, counted from 0, goes to column 1 of row 1.
        cairo_set_source_surface(cr, images[i], (i % columns) * cellW, (i / columns) * cellH);
        cairo_paint(cr);
        cairo_surface_destroy(images[i]);
    }
    cairo_destroy(cr);
    cairo_status_t status = cairo_surface_write_to_png(s, argv[2]);
    cairo_surface_destroy(s);
    return status == CAIRO_STATUS_SUCCESS ? 0 : 1;
}

int main(int argc, char** argv) {
    if (argc >= 3 && std::string(argv[1]) == "--montage")
        return montage(argc, argv);
    if (argc < 2) {
        std::cerr << "usage: kestovar_artwork OUTDIR [--review] [--version X.Y.Z] [WAVE.wav ...]\n";
        // Exit status 2 means a wrong command line, 1 a failure while working.
        return 2;
    }
    const fs::path out = argv[1];
    const fs::path bitmapDir = out / "bitmaps", cellDir = out / "cells";
    // Passing an error code makes the filesystem calls report failure through it instead of
    // throwing.
    std::error_code ec;
    fs::create_directories(bitmapDir, ec);
    if (!ec)
        fs::create_directories(cellDir, ec);
    if (ec) {
        std::cerr << "kestovar_artwork: cannot create " << out.string() << ": " << ec.message()
                  << "\n";
        return 1;
    }

    std::vector<Wave> waves;
    bool review = false;
    std::vector<int> version;
    for (int i = 2; i < argc; ++i) {
        if (std::string(argv[i]) == "--review") {
            review = true;
            continue;
        }
        if (std::string(argv[i]) == "--version") {
            // The increment consumes the number as well, so the loop does not take it for a wave
            // file.
            version = i + 1 < argc ? versionNumbers(argv[++i]) : std::vector<int>{};
            if (version.empty()) {
                std::cerr << "kestovar_artwork: --version wants numbers like 1.2.3\n";
                return 2;
            }
            continue;
        }
        // The size means nothing until ec has been checked, which is why that test comes first.
        Wave w{waveId(argv[i]), argv[i], fs::file_size(argv[i], ec)};
        if (ec) {
            std::cerr << "kestovar_artwork: cannot read the wave " << argv[i] << ": "
                      << ec.message() << "\n";
            return 1;
        }
        if (w.id < 0) {
            std::cerr << "kestovar_artwork: no id in the wave file name " << argv[i] << "\n";
            return 1;
        }
        waves.push_back(w);
    }
    // wavesMatchManifest relies on this order, and it also fixes the order of the generated
    // entries.
    std::sort(waves.begin(), waves.end(), [](const Wave& a, const Wave& b) { return a.id < b.id; });
    // Giving no waves at all is allowed and yields resources with bitmaps only; giving some means
    // giving the full set.
    if (!waves.empty() && !wavesMatchManifest(waves))
        return 1;

    std::vector<Drawn> drawn;
    // Sizes count the whole BMP file, header included; embeddedTable takes the header off.
    std::map<int, size_t> sizes;
    std::map<int, cairo_surface_t*> byId;
    bool unpainted = false;
    for (const BitmapEntry& e : bitmapManifest) {
        Drawn d{};
        if (!draw(e, d)) {
            std::cerr << "kestovar_artwork: no painter for bitmap " << e.id << " of " << e.owner
                      << "\n";
            // The loop goes on after a missing painter, so that every such bitmap is named before
            // the run fails.
            unpainted = true;
        }
        // draw has already destroyed its context, and a Canvas needs one, so a new one is opened
        // on the same surface.
        cairo_t* cr = cairo_create(d.surface);
        Canvas c{e, d.surface, cr, e.width, e.height};
        std::vector<uint8_t> dib = toDib16(c);
        cairo_destroy(cr);
        if (!writeFile(bitmapDir / (idText(e.id) + ".bmp"), dib)) {
            std::cerr << "kestovar_artwork: cannot write bitmap " << e.id << "\n";
            return 1;
        }
        sizes[e.id] = dib.size();
        byId[e.id] = d.surface;
        drawn.push_back(d);
    }

    // Stopping here leaves the script and the resource table unwritten, so no build can embed an
    // unpainted bitmap from this run.
    if (unpainted)
        return 1;

    for (const DrumLayout& layout : drumLayouts()) {
        // A strip's window is the bitmap whose id is one higher, and its size sets the size of the
        // cell images.
        const BitmapEntry* window = findBitmap(layout.strip + 1);
        for (const DrumCell& cell : layout.cells)
            writeFile(cellDir / (idText(layout.strip) + "_" + idText(cell.index) + ".bmp"),
                      cellImage(byId.at(layout.strip), *window, layout.horizontal, cell.offset));
    }

    bool ok = contactSheet(drawn, out / "contact_sheet.png");
    if (review) {
        // One sheet per gauge, for a closer look.
        fs::create_directories(out / "review", ec);
        // The copied entries still point to the same surfaces, so these lists must not destroy
        // them.
        std::map<std::string, std::vector<Drawn>> byOwner;
        for (const Drawn& d : drawn)
            byOwner[d.entry->owner].push_back(d);
        // The sheet is drawn before ok is tested, so one failed sheet does not keep the others
        // from being written.
        for (const auto& [owner, list] : byOwner)
            ok = contactSheet(list, out / "review" / (owner + ".png"), 1100) && ok;
    }
    // Each step runs only if all before it succeeded, so the resource table comes last and a
    // failed sheet holds back everything here.
    ok = ok && paintBackgrounds(out / "panel") &&
         writeText(out / "Kestovar.rc", resourceScript(bitmapDir, waves, version)) &&
         writeText(out / "embedded_resources.cpp", embeddedTable(bitmapDir, waves, sizes));
    for (Drawn& d : drawn)
        cairo_surface_destroy(d.surface);
    return ok ? 0 : 1;
}
