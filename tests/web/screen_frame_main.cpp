// SPDX-License-Identifier: GPL-3.0-or-later
// screen_frame DATA SCRIPT on|off OUT
// Plays SCRIPT in the headless script mode on the data folder DATA and
// writes the screen it ends on as the game's window draws it at scale 1,
// the cursor in its shown (on) or hidden (off) half, to OUT: a binary PPM
// (P6). A recording plays from the time of day its first line names, with
// the saved games it carries; saves stay in memory. The browser tests set
// the page's screenshots beside it.

#include <fstream>
#include <iostream>
#include <sstream>

#include "music/RecordingMidiDriver.h"
#include "platform/Session.h"
#include "platform/files/MemoryOverlayFiles.h"
#include "platform/files/PosixFiles.h"
#include "platform/pixels/WindowFrame.h"
#include "platform/record/ScriptHeader.h"
#include "platform/script/ScriptHost.h"

using namespace grilou;

int main(int argc, char** argv) {
    if (argc != 5 || (std::string(argv[3]) != "on" && std::string(argv[3]) != "off")) {
        std::cerr << "usage: screen_frame DATA SCRIPT on|off OUT\n";
        return 2;
    }
    std::string error;
    const auto font = pixels::loadCp437Font(std::string(argv[1]) + "/" + pixels::kFontFile, error);
    std::ifstream script(argv[2]);
    if (!font || !script) {
        std::cerr << "screen_frame: " << (font ? std::string("cannot read ") + argv[2] : error) << "\n";
        return 2;
    }
    ScriptHeader header(script);
    std::ostringstream answers;
    RecordingMidiDriver music;
    ScriptHost host(header.script(), answers, header.clock() ? parseClockOption(*header.clock()) : 12 * 3600, &music);
    PosixFiles disk;
    MemoryOverlayFiles files(disk);
    const DataPaths folders{argv[1], "."};
    host.keepSavesIn(files, folders.savesDir);
    Session session({.host = host, .shownOn = &host, .driver = music, .files = files, .paths = folders});
    try {
        session.game.run();
    } catch (const ScriptEnded&) {}
    pixels::Image image;
    pixels::drawScreen(session.console.screen(), *font, std::string(argv[3]) == "on", 1, image);
    std::ofstream out(argv[4], std::ios::binary);
    out << "P6\n" << image.size.width << " " << image.size.height << "\n255\n";
    for (std::uint32_t pixel : image.pixels)
        out << static_cast<char>((pixel >> 16) & 0xff) << static_cast<char>((pixel >> 8) & 0xff)
            << static_cast<char>(pixel & 0xff);
    return out ? 0 : 1;
}
