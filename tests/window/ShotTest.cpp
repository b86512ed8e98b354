// SPDX-License-Identifier: GPL-3.0-or-later
// The script mode's "shot" line: the PNG it writes is the frame the window
// would show, pixel for pixel; a shot that cannot be written is a bad line
// that says why.

#include <gtest/gtest.h>

#include <sstream>

#include "PngRead.h"
#include "console/Cp437.h"
#include "console/OutsideText.h"
#include "platform/pixels/WindowFrame.h"
#include "support/GameFixture.h"

namespace grilou::pixels {
namespace {

// The text screen rebuilt from the "screen", "colors" and "cursor" answers.
ScreenModel textScreenOf(const test::ScriptResult& run) {
    ScreenModel model;
    const std::vector<std::string> rows = run.screen();
    const std::vector<std::string> colors = run.lines("");
    const auto colorsAt = std::find(colors.begin(), colors.end(), "colors");
    for (int row = 1; row <= kTextRows; ++row) {
        const std::string codes = utf8ToCp437(rows[static_cast<std::size_t>(row - 1)]);
        const std::string& hex = *(colorsAt + row);
        for (int col = 1; col <= kTextCols; ++col)
            model.textCell(row, col) = Cell{
                static_cast<std::uint8_t>(codes[static_cast<std::size_t>(col - 1)]),
                static_cast<std::uint8_t>(std::stoi(hex.substr(static_cast<std::size_t>(col - 1), 1), nullptr, 16))};
    }
    std::istringstream cursor(run.lines("cursor ").back().substr(7));
    cursor >> model.cursorRow >> model.cursorCol;
    return model;
}

TEST(ScriptShot, ThePngIsTheFrameTheWindowShows) {
    test::GameFixture fixture;
    const std::string file = (fixture.dir() / "frame.png").string();
    // 0.2 s in, the cursor is off (it blinks every 8/70 s); 0.05 s in it is on.
    for (double at : {0.05, 0.2}) {
        const auto run = fixture.runOn(GRILOU_DATA_DIR,
                                       "wait " + std::to_string(at) + "\nshot " + file + "\nscreen\ncolors\ncursor\n");
        ASSERT_EQ(run.status, 0) << run.err;
        std::string error;
        const auto font = loadCp437Font(std::string(GRILOU_DATA_DIR) + "/" + kFontFile, error);
        const auto shot = readPng(file, error);
        ASSERT_TRUE(font && shot) << error;
        Image frame;
        drawFrame(textScreenOf(run), *font, cursorShown(at), frame);
        EXPECT_EQ(shot->size, frameSize());
        EXPECT_TRUE(shot->pixels == frame.pixels) << "at " << at;
    }
}

TEST(ScriptShot, AShotThatCannotBeWrittenIsABadLine) {
    test::GameFixture fixture;
    // The path is quoted as outside text: its control bytes escaped.
    const std::string missing = (fixture.dir() / "no-such-\x1b[2J" / "a.png").string();
    const std::pair<std::string, std::string> cases[] = {
        {"shot\n", "script line 1"},
        {"shot a.png b.png\n", "script line 1"},
        {"shot " + missing + "\n", "script line 1: shot: " + outsideText(missing) + ": no such folder"},
        {"shot " + fixture.dir().string() + "\n", "access denied"},
    };
    for (const auto& [script, said] : cases) {
        const auto run = fixture.runOn(GRILOU_DATA_DIR, script);
        EXPECT_EQ(run.status, 2) << script;
        EXPECT_NE(run.err.find(said), std::string::npos) << run.err;
        EXPECT_EQ(run.err.find('\x1b'), std::string::npos) << run.err;
    }
}

}  // namespace
}  // namespace grilou::pixels
