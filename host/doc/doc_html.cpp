// The gauge reference as one HTML page, for machines without a Markdown viewer: the Markdown
// text the reference is written in, turned into HTML line by line. Only what gaugeReference()
// writes is understood: headings, paragraphs, tables, lists, anchors, images, links, code and
// bold.
#include <sstream>
#include <string>
#include <vector>

#include "host/doc/doc.h"

namespace host {

namespace {

// Each character is replaced on its own and the output is never read again, so the & of an entity
// is not escaped twice. Quotes are covered because inlineHtml() also puts the result inside src,
// alt and href attributes.
std::string escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

// The text between open at `from` and close, or npos.
size_t closing(const std::string& s, size_t from, const std::string& close) {
    // The result is the position of close itself: the text is substr(from, result - from), and
    // reading goes on at result + close.size().
    return s.find(close, from);
}

// Inline Markdown: `code`, **bold**, ![alt](src), [text](href) and \| escapes.
std::string inlineHtml(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size();) {
        if (s.compare(i, 2, "\\|") == 0) {
            out += "|";
            i += 2;
        } else if (s[i] == '`') {
            size_t end = closing(s, i + 1, "`");
            if (end == std::string::npos)
                break;
            // Code is escaped but not parsed, so ** or [ inside it stays as written.
            out += "<code>" + escaped(s.substr(i + 1, end - i - 1)) + "</code>";
            i = end + 1;
        } else if (s.compare(i, 2, "**") == 0) {
            size_t end = closing(s, i + 2, "**");
            if (end == std::string::npos)
                break;
            // The inside is parsed again, so bold text may hold code or a link; it ends at the
            // next **, so bold cannot nest in bold.
            out += "<strong>" + inlineHtml(s.substr(i + 2, end - i - 2)) + "</strong>";
            i = end + 2;
        } else if (s[i] == '[' || s.compare(i, 2, "![") == 0) {
            bool image = s[i] == '!';
            size_t open = i + (image ? 2 : 1);
            size_t mid = closing(s, open, "](");
            // A missing "](" is passed on as npos, since npos + 2 would wrap round to 1 and search
            // from there; end alone then tells whether the link is complete.
            size_t end = mid == std::string::npos ? mid : closing(s, mid + 2, ")");
            // A bracket that starts no complete link is plain text: one character goes out and
            // parsing resumes right after it.
            if (end == std::string::npos) {
                out += escaped(s.substr(i, 1));
                ++i;
                continue;
            }
            std::string text = s.substr(open, mid - open),
                        target = s.substr(mid + 2, end - mid - 2);
            if (image)
                out += "<img src=\"" + escaped(target) + "\" alt=\"" + escaped(text) + "\">";
            else
                out += "<a href=\"" + escaped(target) + "\">" + inlineHtml(text) + "</a>";
            // For "[Back to the index](#index)" at i = 0: open is 1, mid 18, the target starts at
            // 20, end is 26 and reading resumes at 27.
            i = end + 1;
        } else {
            out += escaped(s.substr(i, 1));
            ++i;
        }
    }
    return out;
}

// A cell is stored when the bar after it is met, so a row must start and end with a bar: "| 1 | a
// |" gives "1" and "a".
std::vector<std::string> cells(const std::string& row) {
    std::vector<std::string> out;
    std::string cell;
    for (size_t i = 1; i < row.size(); ++i) {
        if (row.compare(i, 2, "\\|") == 0) {
            // The escape is kept whole, as inlineHtml() turns it into a bar later; here it must
            // only not end the cell.
            cell += "\\|";
            ++i;
        } else if (row[i] == '|') {
            out.push_back(cell);
            cell.clear();
        } else {
            cell += row[i];
        }
    }
    for (std::string& c : out) {
        size_t first = c.find_first_not_of(' '), last = c.find_last_not_of(' ');
        // A cell of blanks only has no first character to cut from and becomes empty.
        c = first == std::string::npos ? "" : c.substr(first, last - first + 1);
    }
    return out;
}

} // namespace

// Lines gather in block until an empty line or a heading, and the first line of a block decides
// how all of it is written.
std::string referenceHtml(const std::string& markdown, const std::string& title) {
    std::ostringstream html;
    html << "<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<title>" << escaped(title)
         << "</title>\n<style>\nbody { font-family: sans-serif; margin: 2em; max-width: 70em; }\n"
            "table { border-collapse: collapse; margin: 0.5em 0; }\n"
            "td, th { border: 1px solid #999; padding: 2px 6px; text-align: left; "
            "vertical-align: top; }\nimg { vertical-align: top; margin: 0 8px 8px 0; }\n"
            "code { background: #eee; }\n</style>\n</head>\n<body>\n";
    std::istringstream in(markdown);
    std::string line;
    std::vector<std::string> block; // the lines of a paragraph, table or list
    auto flush = [&] {
        if (block.empty())
            return;
        if (block[0].rfind("|", 0) == 0) {
            html << "<table>\n";
            for (size_t r = 0; r < block.size(); ++r) {
                // Row 0 holds the headings; row 1 is the separator and shows nothing.
                if (r == 1)
                    continue; // |---|---|
                const char* tag = r == 0 ? "th" : "td";
                html << "<tr>";
                for (const std::string& c : cells(block[r]))
                    html << "<" << tag << ">" << inlineHtml(c) << "</" << tag << ">";
                html << "</tr>\n";
            }
            html << "</table>\n";
        } else if (block[0].rfind("- ", 0) == 0) {
            html << "<ul>\n";
            // Each line is one item, and the two characters cut are its "- ", so every line of the
            // block must start with that.
            for (const std::string& item : block)
                html << "<li>" << inlineHtml(item.substr(2)) << "</li>\n";
            html << "</ul>\n";
        } else if (block[0].rfind("<a id=", 0) == 0) {
            // Anchors are already HTML and go out unchanged; inlineHtml() would escape their angle
            // brackets.
            for (const std::string& l : block)
                html << l << "\n";
        } else {
            html << "<p>";
            // Lines are parsed one at a time, so code, bold or a link must close on the line it
            // opens on.
            for (size_t i = 0; i < block.size(); ++i)
                html << (i ? "\n" : "") << inlineHtml(block[i]);
            html << "</p>\n";
        }
        block.clear();
    };
    while (std::getline(in, line)) {
        if (line.empty()) {
            flush();
        } else if (line.rfind("# ", 0) == 0 || line.rfind("## ", 0) == 0) {
            // The text gathered so far belongs before the heading, even with no empty line between
            // them.
            flush();
            int level = line[1] == '#' ? 2 : 1;
            // "## 3. Name" is level 2, so the text starts at index 3, past the marks and the
            // space.
            html << "<h" << level << ">" << inlineHtml(line.substr(level + 1)) << "</h" << level
                 << ">\n";
        } else {
            block.push_back(line);
        }
    }
    // The last block may have no empty line after it; with nothing gathered this does nothing.
    flush();
    html << "</body>\n</html>\n";
    return html.str();
}

} // namespace host
