#pragma once
// Renders a job stream with ghostscript behind the probe prologue and reads back what a
// printer would have done: the page-device requests between sheets and, per emitted sheet,
// which labelled page landed where (txtwrite). Also makes labelled test documents.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "psToQVZelPS/tests/FilterProcess.h"

namespace gs_probe {

inline std::string sFixture(const std::string& name)
{
    return filter_test::sReadFile(std::string(QV_SOURCE_DIR) +
                     "/Plugins/filter/psToQVZelPS/tests/fixtures/" + name);
}

// A document of labelled pages "P1".."Pn" from an upstream filter that leaves showpage alone;
// each label is centred on its A4 page.
inline std::string sLabelledDocument(int pages, const char* creator = "pictwpstops")
{
    std::string text = std::string("%!PS-Adobe-3.0\n%%Creator: ") + creator +
                       "\n%%Pages: (atend)\n%%EndComments\n%%BeginProlog\n"
                       "/qvlabel { /Helvetica findfont 40 scalefont setfont dup stringwidth pop "
                       "2 div 297.5 exch sub 411 moveto show } bind def\n"
                       "%%EndProlog\n%%BeginSetup\n%%EndSetup\n";
    for (int i = 1; i <= pages; ++i) {
        const std::string n = std::to_string(i);
        text += "%%Page: " + n + " " + n + "\n%%BeginPageSetup\n%%EndPageSetup\n(P" + n +
                ") qvlabel\nshowpage\n";
    }
    return text + "%%Trailer\n%%Pages: " + std::to_string(pages) + "\n%%EOF\n";
}

// A document of pages "A", "B", .. each carrying a k by k grid of labels, "A11" at the top
// left, "A1k" at the top right: which label a tile sheet shows tells which part of the page
// it holds.
inline std::string sTiledDocument(int pages, int k)
{
    std::string text = "%!PS-Adobe-3.0\n%%Creator: pictwpstops\n%%EndComments\n%%BeginProlog\n"
                       "/qvlabel { /Helvetica findfont 16 scalefont setfont 3 1 roll moveto dup "
                       "stringwidth pop -2 div 0 rmoveto show } bind def\n%%EndProlog\n";
    for (int p = 0; p < pages; ++p) {
        const std::string n = std::to_string(p + 1);
        text += "%%Page: " + n + " " + n + "\n";
        for (int row = 1; row <= k; ++row) {
            for (int column = 1; column <= k; ++column) {
                char line[96];
                std::snprintf(line, sizeof(line), "%.1f %.1f (%c%d%d) qvlabel\n",
                              (column - 0.5) * 595.0 / k, 842.0 - (row - 0.5) * 842.0 / k,
                              'A' + p, row, column);
                text += line;
            }
        }
        text += "showpage\n";
    }
    return text + "%%EOF\n";
}

struct Label
{
    std::string text;
    double x; // centre, points from the left
    double y; // centre, points from the top
};

struct ProbeResult
{
    std::vector<std::string> log;             // "SPD ..." and "SHEET" lines in order
    std::vector<std::vector<Label>> sheets;   // labels of each emitted sheet
    bool rendered = false;
};

// The job stream without its PJL lines, which ghostscript does not speak.
inline std::string sPostScriptOnly(const std::string& stream)
{
    std::istringstream in(stream);
    std::string out;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && (line[0] == '\x1b' || line.rfind("@PJL", 0) == 0))
            continue;
        out += line + "\n";
    }
    return out;
}

inline std::vector<Label> stReadLabels(const std::string& xml)
{
    std::vector<Label> labels;
    size_t at = 0;
    while ((at = xml.find("<span bbox=\"", at)) != std::string::npos) {
        double x0 = 0;
        double y0 = 0;
        double x1 = 0;
        double y1 = 0;
        std::sscanf(xml.c_str() + at + 12, "%lf %lf %lf %lf", &x0, &y0, &x1, &y1);
        const size_t end = xml.find("</span>", at);
        std::string text;
        for (size_t c = xml.find(" c=\"", at); c < end; c = xml.find(" c=\"", c + 1))
            text += xml[c + 4];
        labels.push_back({text, (x0 + x1) / 2, (y0 + y1) / 2});
        at = end;
    }
    return labels;
}

inline ProbeResult stRender(const filter_test::TempDir& dir, const std::string& stream)
{
    ProbeResult result;
    const std::string job = dir.path() + "/probe-job.ps";
    std::ofstream(job, std::ios::binary) << sFixture("probe-prologue.ps") << sPostScriptOnly(stream);
    const std::string log = dir.path() + "/probe.log";
    const std::string command = "gs -q -dSAFER -dBATCH -dNOPAUSE -sPAPERSIZE=a4 -sDEVICE=txtwrite "
                                "-dTextFormat=1 -sOutputFile='" + dir.path() +
                                "/sheet-%03d.txt' '" + job + "' >'" + log + "' 2>&1";
    result.rendered = std::system(command.c_str()) == 0;
    std::istringstream lines(filter_test::sReadFile(log));
    std::string line;
    while (std::getline(lines, line)) {
        result.log.push_back(line);
        if (line == "SHEET") {
            char name[32];
            std::snprintf(name, sizeof(name), "/sheet-%03zu.txt", result.sheets.size() + 1);
            result.sheets.push_back(stReadLabels(filter_test::sReadFile(dir.path() + name)));
        }
    }
    return result;
}

// One word per logged page-device request that matters: "auto", "pos<n>", "manual",
// "media=<type>", "duplex=<b>", "tumble=<b>".
inline std::string sRequestWord(const std::string& line)
{
    auto value = [&line](const std::string& key) -> std::string {
        const size_t at = line.find(" " + key + "=");
        if (at == std::string::npos)
            return "";
        const size_t from = at + key.size() + 2;
        return line.substr(from, line.find(' ', from) - from);
    };
    if (value("ManualFeed") == "true")
        return "manual";
    const std::string position = value("MediaPosition");
    if (position == "null")
        return "auto";
    if (!position.empty())
        return "pos" + position;
    std::string media = value("MediaType");
    if (!media.empty())
        return "media=" + media.substr(1, media.size() - 2);
    if (!value("Duplex").empty())
        return "duplex=" + value("Duplex");
    if (!value("Tumble").empty())
        return "tumble=" + value("Tumble");
    return "";
}

// The run as one line: request words and sheets, "[P1 P2]" with the labels top to bottom,
// then left to right; with a grid, each label as "P1@column,row" (row 1 at the bottom).
inline std::string sTranscript(const ProbeResult& r, int columns = 0, int rows = 0)
{
    std::string out;
    size_t sheet = 0;
    for (const std::string& line : r.log) {
        std::string word;
        if (line.rfind("SPD", 0) == 0) {
            word = sRequestWord(line);
        } else if (line == "SHEET" && sheet < r.sheets.size()) {
            std::vector<Label> labels;
            // Text drawn beyond the paper is not on the sheet.
            for (const Label& label : r.sheets[sheet++]) {
                if (label.x >= 0 && label.x <= 595 && label.y >= 0 && label.y <= 842)
                    labels.push_back(label);
            }
            std::sort(labels.begin(), labels.end(), [](const Label& a, const Label& b) {
                return std::fabs(a.y - b.y) > 20 ? a.y < b.y : a.x < b.x;
            });
            word = "[";
            for (size_t i = 0; i < labels.size(); ++i) {
                word += (i ? " " : "") + labels[i].text;
                if (columns > 0) {
                    const int c = static_cast<int>(labels[i].x / (595.0 / columns)) + 1;
                    const int row = rows - static_cast<int>(labels[i].y / (842.0 / rows));
                    word += "@" + std::to_string(c) + "," + std::to_string(row);
                }
            }
            word += "]";
        } else if (!line.empty()) {
            word = "gs: " + line; // an error message of the interpreter
        }
        if (!word.empty())
            out += (out.empty() ? "" : " ") + word;
    }
    return out;
}

} // namespace gs_probe
