// SPDX-License-Identifier: GPL-3.0-or-later
// fontc UNIFONT.hex OUT.hex
// Picks the 8x16 glyphs of the 256 code page 437 codes out of a .hex font
// (GNU Unifont's unifont.hex) and writes them as a small .hex file of their
// own, in code page order, each code point once (codes 0 and 32 share the
// blank). The game reads it through the same code page table.

#include <fstream>
#include <iostream>
#include <set>

#include "console/Cp437.h"
#include "platform/pixels/HexFont.h"

using namespace grilou;

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: fontc UNIFONT.hex OUT.hex\n";
        return 2;
    }
    std::ifstream in(argv[1]);
    if (!in) {
        std::cerr << argv[1] << ": cannot read\n";
        return 1;
    }
    std::string error;
    const auto glyphs = pixels::readHexGlyphs(in, error);
    if (!glyphs) {
        std::cerr << argv[1] << ": " << error << "\n";
        return 1;
    }
    std::vector<int> missing;
    const pixels::TextFont font = pixels::cp437Font(*glyphs, missing);
    if (!missing.empty()) {
        std::cerr << argv[1] << ": no 8x16 glyph for the codes";
        for (int code : missing) std::cerr << " " << code;
        std::cerr << "\n";
        return 1;
    }
    std::ofstream out(argv[2], std::ios::binary);
    std::set<char32_t> written;
    for (int code = 0; code < 256; ++code) {
        const char32_t point = cp437ToUnicode(static_cast<std::uint8_t>(code));
        if (written.insert(point).second) out << pixels::hexLine(point, font[static_cast<std::size_t>(code)]) << "\n";
    }
    out.close();
    if (!out) {
        std::cerr << argv[2] << ": cannot write\n";
        return 1;
    }
    return 0;
}
