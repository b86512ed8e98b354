// SPDX-License-Identifier: GPL-3.0-or-later
// picturec SCRIPT OUT.bsv [OUT.png]
// Draws the picture script into the game's memory-image file and, if asked,
// a PNG (shown twice as large) for the documentation.

#include <iostream>

#include "FileIo.h"
#include "Picture.h"

using namespace datatools;

int main(int argc, char** argv) {
    if (argc != 3 && argc != 4) {
        std::cerr << "usage: picturec SCRIPT OUT.bsv [OUT.png]\n";
        return 2;
    }
    const auto script = readFile(argv[1]);
    if (!script) {
        std::cerr << argv[1] << ": cannot read\n";
        return 1;
    }
    std::string error;
    const Picture pic = drawPicture(*script, error);
    if (!error.empty()) {
        std::cerr << argv[1] << ": " << error << "\n";
        return 1;
    }
    if (!writeFile(argv[2], writeBsv(pic)) || (argc == 4 && !writeFile(argv[3], writePng(pic, 2)))) {
        std::cerr << "cannot write the picture\n";
        return 1;
    }
    return 0;
}
