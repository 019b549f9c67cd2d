// picture_sheet MODULE OUTDIR: every gauge at its chosen states, by day and by night, as
// OUTDIR/gauges/GAUGE.png (what the picture test compares with tests/pictures/reference/) and
// all of them on one labelled contact sheet, OUTDIR/contact_sheet.png.
// picture_sheet MODULE --states [GAUGE...]: what each element shows at each of its states.
#include <algorithm>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "host/core/host.h"
#include "resources/bitmap_manifest.h"
#include "tests/pictures/pictures.h"
#include "tools/bitmaps/sheet_layout.h"

namespace fs = std::filesystem;

namespace {

struct Drawn {
    const pictures::GaugePictures* gauge;
    cairo_surface_t* strip;
    double scale; // on the sheet: large gauges at half size
    int w, h;     // the box on the sheet, with its labels
    int x = 0, y = 0;
};

constexpr int gap = 12, caption = 18, label = 12, sheetWidth = 2400;

// A state's column on the sheet: its picture, or room for its name beside small gauges.
double columnWidth(double picture) {
    return std::max(picture + 6, 72.0);
}

void text(cairo_t* cr, double x, double y, const std::string& s, double size) {
    cairo_set_font_size(cr, size);
    cairo_move_to(cr, x, y);
    cairo_show_text(cr, s.c_str());
}

bool writeSheet(std::vector<Drawn>& drawn, const fs::path& path) {
    cairo_t* cr = sheet::begin(sheetWidth, sheet::shelve(drawn, sheetWidth, gap, gap).h);
    for (const Drawn& d : drawn) {
        sheet::fillBox(cr, d.x, d.y, d.w, d.h);
        cairo_set_source_rgb(cr, 1, 1, 1);
        text(cr, d.x + 6, d.y + 14, d.gauge->gauge, 12);
        // Each state's column, day over night, under its name.
        const size_t n = d.gauge->states.size();
        const double cell = cairo_image_surface_get_width(d.strip) / static_cast<double>(n);
        const double height = cairo_image_surface_get_height(d.strip);
        for (size_t i = 0; i < n; ++i) {
            double left = d.x + 6 + i * columnWidth(cell * d.scale);
            cairo_set_source_rgb(cr, 1, 1, 0.75);
            text(cr, left, d.y + caption + label - 2, d.gauge->states[i].name, 9);
            cairo_save(cr);
            cairo_translate(cr, left, d.y + caption + label);
            cairo_scale(cr, d.scale, d.scale);
            cairo_rectangle(cr, 0, 0, cell, height);
            cairo_clip(cr);
            cairo_set_source_surface(cr, d.strip, -cell * i, 0);
            cairo_paint(cr);
            cairo_restore(cr);
        }
    }
    return sheet::finish(cr, path.c_str());
}

// What every element shows at each state of the named gauges once settled: the values a
// state's checks are written from, each element with the bitmap a check names it by (a text
// string, without one, by its place among the strings).
// Without names, every gauge's.
int listStates(const std::string& modulePath, char** names, int count) {
    std::vector<std::string> gauges(names, names + count);
    if (gauges.empty())
        for (const pictures::GaugePictures& g : pictures::table())
            gauges.push_back(g.gauge);
    int status = 0;
    for (const std::string& name : gauges) {
        const pictures::GaugePictures* gauge = pictures::find(name);
        if (gauge == nullptr) {
            std::cerr << "picture_sheet: no pictures of " << name << "\n";
            status = 1;
            continue;
        }
        std::string error;
        auto print = [](const pictures::State& state, const host::Placement& placement) {
            std::cout << placement.header().name << " \"" << state.name << "\"\n";
            for (size_t i = 0; i < placement.views().size(); ++i) {
                const host::ElementView& v = placement.view(i);
                const BitmapEntry* bitmap = findBitmap(placement.elements()[i]->bitmapId);
                std::cout << "  " << i + 1 << " " << host::kindName(v.kind)
                          << (bitmap != nullptr ? " bitmap " + std::to_string(bitmap->id) + " (" +
                                                      bitmap->description + ")"
                                                : "")
                          << " value " << v.value << " angle " << v.angle << " values "
                          << v.values[0] << " " << v.values[1] << " " << v.values[2]
                          << (v.text.empty() ? "" : " text \"" + v.text + "\"")
                          << (v.hidden ? " hidden" : "") << (v.lit ? " lit" : "") << "\n";
            }
        };
        cairo_surface_t* strip = pictures::render(
            [&modulePath](std::string& e) { return pictures::loadCopy(modulePath, e); }, *gauge,
            error, print);
        if (strip != nullptr)
            cairo_surface_destroy(strip);
        else
            std::cerr << "picture_sheet: " << error << "\n";
        status = strip != nullptr ? status : 1;
    }
    return status;
}

} // namespace

int main(int argc, char** argv) {
    if (argc >= 3 && std::string(argv[2]) == "--states")
        return listStates(argv[1], argv + 3, argc - 3);
    if (argc != 3) {
        std::cerr << "usage: picture_sheet MODULE OUTDIR | MODULE --states [GAUGE...]\n";
        return 2;
    }
    const fs::path out = argv[2];
    std::error_code ec;
    fs::create_directories(out / "gauges", ec);
    if (ec) {
        std::cerr << "picture_sheet: cannot create " << out << ": " << ec.message() << "\n";
        return 1;
    }
    std::vector<Drawn> drawn;
    bool ok = true;
    for (const pictures::GaugePictures& g : pictures::table()) {
        std::string error;
        const std::string modulePath = argv[1];
        cairo_surface_t* strip = pictures::render(
            [&modulePath](std::string& e) { return pictures::loadCopy(modulePath, e); }, g, error);
        if (strip == nullptr) {
            std::cerr << "picture_sheet: " << error << "\n";
            ok = false;
            continue;
        }
        fs::path file = out / "gauges" / (std::string(g.gauge) + ".png");
        if (cairo_surface_write_to_png(strip, file.c_str()) != CAIRO_STATUS_SUCCESS) {
            std::cerr << "picture_sheet: cannot write " << file << "\n";
            ok = false;
        }
        int h = cairo_image_surface_get_height(strip) / 2;
        double scale = h > 160 ? 0.5 : 1.0;
        double cell = cairo_image_surface_get_width(strip) * scale / g.states.size();
        int w = static_cast<int>(g.states.size() * columnWidth(cell)) + 6;
        drawn.push_back({&g, strip, scale, std::max(w, 160),
                         caption + label + static_cast<int>(2 * h * scale) + 6});
    }
    if (!writeSheet(drawn, out / "contact_sheet.png")) {
        std::cerr << "picture_sheet: cannot write " << (out / "contact_sheet.png") << "\n";
        ok = false;
    }
    for (Drawn& d : drawn)
        cairo_surface_destroy(d.strip);
    return ok ? 0 : 1;
}
