// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/pixels/FrameShot.h"

#include "console/OutsideText.h"
#include "platform/pixels/PngFile.h"
#include "platform/pixels/WindowFrame.h"

namespace grilou::pixels {

bool FrameShot::write(const ScreenModel& screen, bool cursorOn, const std::string& path, Files& files,
                      std::string& error) {
    // Kept for later shots once read; a failed read leaves it empty, so the next shot tries again.
    if (!font_) font_ = loadCp437Font(dataDir_ + "/" + kFontFile, error);
    if (!font_) return false;
    Image frame;
    drawFrame(screen, *font_, cursorOn, frame);
    if (writePng(path, frame, files, error)) return true;
    // Only the PNG writer's reason gets the path put before it here; a glyph error returned
    // earlier, unchanged.
    error = outsideText(path) + ": " + error;
    return false;
}

}  // namespace grilou::pixels
