// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The frame the window would show, written as a PNG file, without a window:
// the script mode's "shot" line. The glyphs are read from the data folder
// when the first shot is taken.

#include <optional>
#include <string>

#include "console/ScreenModel.h"
#include "host/Files.h"
#include "platform/pixels/HexFont.h"

namespace grilou::pixels {

class FrameShot {
public:
    explicit FrameShot(std::string dataDir) : dataDir_(std::move(dataDir)) {}

    // Writes the PNG file at `path` through `files`, as a save is written.
    // False, with the reason in `error` (the path quoted as outside text),
    // when the glyphs cannot be read or the file cannot be written.
    bool write(const ScreenModel& screen, bool cursorOn, const std::string& path, Files& files, std::string& error);

private:
    std::string dataDir_;
    std::optional<TextFont> font_;
};

}  // namespace grilou::pixels
