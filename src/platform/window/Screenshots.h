// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Where the window's screenshots go: a folder "grilou" in the player's
// pictures folder, one file a shot named with the date and time.

#include <ctime>
#include <optional>
#include <string>
#include <string_view>

#include "host/Files.h"
#include "platform/pixels/WindowFrame.h"

namespace grilou::window {

// The pictures folder the user-dirs file names (XDG_PICTURES_DIR="$HOME/..."
// or an absolute path), else HOME's "Pictures".
std::string picturesDirFrom(std::string_view userDirsFile, const std::string& home);

// "grilou-2026-12-25-14-03-22.png"; from the second shot of that second on,
// "-2", "-3" and so on before the ".png".
std::string screenshotName(const std::tm& localTime, int sameSecond);

// The folder screenshots go to: "grilou" in the pictures folder that
// CONFIG/user-dirs.dirs names (CONFIG being `configHome` when that is an
// absolute path, else HOME/.config), read through `files` (a plain file
// only). `home` is the usable home (platform/HomeDir.h); "" when there is
// none, and then there is no such folder either.
std::string screenshotsFolder(const std::string& configHome, const std::string& home, Files& files);

// The same for this process: XDG_CONFIG_HOME, HOME or the password
// database's home, the real files.
std::string screenshotsFolderOfProcess();

// Writes the frame into the folder (made when missing) under a name no file
// has yet; gives its path, or nothing with the reason in `error`.
std::optional<std::string> saveScreenshot(const pixels::Image& frame, const std::string& folderPath,
                                          std::string& error);

}  // namespace grilou::window
