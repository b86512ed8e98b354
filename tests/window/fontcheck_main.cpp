// SPDX-License-Identifier: GPL-3.0-or-later
// fontcheck FONT.hex
// Checks that a glyph file has the 8x16 glyph of every one of the 256 code
// page 437 codes, as the window needs.

#include <iostream>

#include "platform/pixels/HexFont.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: fontcheck FONT.hex\n";
        return 2;
    }
    std::string error;
    if (!grilou::pixels::loadCp437Font(argv[1], error)) {
        std::cerr << error << "\n";
        return 1;
    }
    std::cout << argv[1] << ": all 256 glyphs\n";
    return 0;
}
