// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/window/Screenshots.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <system_error>

#include "console/OutsideText.h"
#include "platform/HomeDir.h"
#include "platform/files/PosixFiles.h"
#include "platform/pixels/PngFile.h"

namespace grilou::window {
namespace {

// Works out the folder for screenshots and writes frames there as PNG files. The environment's
// values go through screenshotsFolder to picturesDirFrom, which picks the pictures folder from the
// text of the user-dirs file. The resulting path, when not empty, is what saveScreenshot takes,
// and it tries names from screenshotName until one is free. Nothing is remembered between shots:
// the number comes from the files already in the folder.
constexpr std::string_view kPicturesKey = "XDG_PICTURES_DIR=";

// getline splits on the newline alone, so a carriage return before it is cut here with the blanks.
std::string trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r");
    return std::string(text.substr(first, last - first + 1));
}

}  // namespace

std::string picturesDirFrom(std::string_view userDirsFile, const std::string& home) {
    std::string found;
    std::istringstream lines{std::string(userDirsFile)};
    for (std::string line; std::getline(lines, line);) {
        std::string entry = trimmed(line);
        // The key must open the line, so a line commented out with # is passed over.
        if (entry.rfind(kPicturesKey, 0) != 0) continue;
        std::string value = trimmed(std::string_view(entry).substr(kPicturesKey.size()));
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
        // With home "/home/u", "$HOME/Images" becomes "/home/u/Images"; this comes before the
        // slash test, which the raw value would fail.
        if (value.rfind("$HOME", 0) == 0) value.replace(0, 5, home);
        // Only the two forms the user-dirs file may hold are taken; the last line wins.
        if (!value.empty() && value.front() == '/') found = value;
    }
    return found.empty() ? home + "/Pictures" : found;
}

std::string screenshotName(const std::tm& localTime, int sameSecond) {
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d-%H-%M-%S", &localTime);
    std::string name = std::string("grilou-") + stamp;
    if (sameSecond > 1) {
        name += '-';
        name += std::to_string(sameSecond);
    }
    return name + ".png";
}

std::string screenshotsFolder(const std::string& configHome, const std::string& home, Files& files) {
    if (home.empty()) return "";
    // An unset XDG_CONFIG_HOME arrives as "", which is not absolute, and so leads to .config too.
    const std::string config = isAbsolutePath(configHome) ? configHome : home + "/.config";
    // The user-dirs file is a few lines: a plain file, never waited on.
    constexpr std::size_t kLongestUserDirs = 64 * 1024;
    const FileRead userDirs = files.read(config + "/user-dirs.dirs", kLongestUserDirs);
    return picturesDirFrom(userDirs.bytes, home) + "/grilou";
}

std::string screenshotsFolderOfProcess() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    PosixFiles files;
    return screenshotsFolder(config ? config : "", homeOfProcess(), files);
}

std::optional<std::string> saveScreenshot(const pixels::Image& frame, const std::string& folderPath,
                                          std::string& error) {
    const std::filesystem::path folder(folderPath);
    std::error_code made;
    std::filesystem::create_directories(folder, made);
    // A folder already there sets no error, so the code is tested and not the call's result.
    if (made) {
        error = outsideText(folder.string()) + ": " + made.message();
        return std::nullopt;
    }
    // The time is read once, so that each name tried below differs only in its number.
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::filesystem::path path;
    for (int shot = 1;; ++shot) {
        path = folder / screenshotName(local, shot);
        std::error_code unused;
        // When the check itself fails, exists gives false: the loop ends, and writePng meets the
        // trouble.
        if (!std::filesystem::exists(path, unused)) break;
    }
    PosixFiles files;
    if (!pixels::writePng(path.string(), frame, files, error)) {
        error = outsideText(path.string()) + ": " + error;
        return std::nullopt;
    }
    return path.string();
}

}  // namespace grilou::window
