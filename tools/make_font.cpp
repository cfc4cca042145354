// make_font <drawing.txt> <out.vxq>
//
// Turns the font's text drawing into the binary the toolkit loads: 128 glyphs
// x 6 columns x 8 rows, one byte per cell (1 ink, 0 blank), byte offset
// glyph * 48 + column * 8 + row. Any malformed drawing stops the build with a
// message naming the line, so a typo never ships as a silently wrong glyph.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int kGlyphs = 128;
constexpr int kColumns = 6;
constexpr int kRows = 8;

[[noreturn]] void fail(const std::string& file, int line, const std::string& what) {
    std::cerr << file << ":" << line << ": " << what << "\n";
    std::exit(1);
}

std::string strip_line_end(std::string s) {
    while (!s.empty() && (s.back() == '\r' || s.back() == ' ' || s.back() == '\t')) s.pop_back();
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: make_font <drawing.txt> <out.vxq>\n";
        return 2;
    }
    const std::string source = argv[1];
    std::ifstream in(source);
    if (!in) {
        std::cerr << source << ": cannot open\n";
        return 1;
    }

    std::vector<unsigned char> font(kGlyphs * kColumns * kRows, 0);
    std::vector<bool> seen(kGlyphs, false);

    std::string raw;
    int line_no = 0;
    int glyph = -1;    // the glyph whose rows are being read, -1 between glyphs
    int row = 0;
    int header_line = 0;
    while (std::getline(in, raw)) {
        ++line_no;
        const std::string line = strip_line_end(raw);
        if (glyph < 0) {
            if (line.empty() || line[0] == ';') continue;
            std::istringstream words(line);
            std::string keyword, code_text, name;
            words >> keyword >> code_text >> name;
            if (keyword != "glyph" || code_text.empty() || name.empty())
                fail(source, line_no, "expected \"glyph <code> <name>\"");
            char* end = nullptr;
            long code = std::strtol(code_text.c_str(), &end, 10);
            if (*end != '\0' || code < 0 || code >= kGlyphs) fail(source, line_no, "glyph code must be 0..127");
            if (seen[code]) fail(source, line_no, "glyph " + code_text + " drawn twice");
            seen[code] = true;
            glyph = static_cast<int>(code);
            row = 0;
            header_line = line_no;
            continue;
        }
        if (line.size() != kColumns) fail(source, line_no, "a glyph row has exactly 6 cells");
        for (int column = 0; column < kColumns; ++column) {
            const char cell = line[column];
            if (cell != '#' && cell != '.') fail(source, line_no, "cells are '#' (ink) or '.' (blank)");
            font[glyph * kColumns * kRows + column * kRows + row] = cell == '#' ? 1 : 0;
        }
        if (++row == kRows) glyph = -1;
    }
    if (glyph >= 0) fail(source, header_line, "glyph has fewer than 8 rows");

    std::ofstream out(argv[2], std::ios::binary);
    out.write(reinterpret_cast<const char*>(font.data()), static_cast<std::streamsize>(font.size()));
    // Closed before the check so a failed flush counts; a partly written file
    // is removed, or its fresh date would let the next build skip it.
    out.close();
    if (!out) {
        std::cerr << argv[2] << ": cannot write\n";
        std::remove(argv[2]);
        return 1;
    }
    return 0;
}
