// SPDX-License-Identifier: GPL-3.0-or-later
#include "pause/SaveFiles.h"

#include "console/Cp437.h"
#include "console/FileFaultMessage.h"
#include "pause/SaveName.h"

namespace grilou {

// Checks typed save names, builds their paths and passes save bytes through Files, turning faults
// into messages. savePath returns an empty path when there is no saves folder, and both
// writeSaveFile and readSaveFile then report PathNotFound without calling Files.
std::optional<std::string> refuseName(std::string_view typed) {
    // fit: 79
    if (typed.empty()) return utf8ToCp437("Nom vide : tapez un nom de partie");
    for (char ch : typed) {
        // Where char is signed, CP437 letters above 127 are negative; without the cast, é (130)
        // would be -126 and be refused as a control character.
        auto code = static_cast<unsigned char>(ch);
        // fit: 79
        if (code < 32 || code == 127) return utf8ToCp437("Nom refusé : caractère de contrôle");
    }
    return refuseFileName(typed);
}

std::string savePath(const std::string& savesDir, std::string_view typed) {
    if (savesDir.empty()) return "";
    return savesDir + "/" + cp437TextToUtf8(typed) + ".grl";
}

std::optional<std::string> writeSaveFile(Files& files, const std::string& path, std::string_view bytes) {
    const FileFault fault = path.empty() ? FileFault::PathNotFound : files.replace(path, bytes);
    if (fault == FileFault::None) return std::nullopt;
    return faultMessage(fault);
}

SaveFileRead readSaveFile(Files& files, const std::string& path) {
    FileRead file;
    if (path.empty()) file.fault = FileFault::PathNotFound;
    else file = files.read(path, kMaxSavedGameBytes);
    return SaveFileRead{std::move(file.bytes), faultMessage(file.fault), file.wholeFile};
}

}  // namespace grilou
