// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The game's files in the browser: emscripten's file system in memory, whose
// saves folder mirrors the saved games the browser keeps (the page's
// GrilouSaves, site/grilou-saves.js, one IndexedDB entry per saved game).
//
// A saved game is kept there, on its own, before the game goes on, so that
// it survives a reload or a closed tab and replaces no other tab's save; a
// saved game is read from there as it is now, so that the game loads what
// another tab saved since this one started.

#include <optional>
#include <string>

#include "platform/files/PosixFiles.h"

namespace grilou::web {

class SyncedFiles final : public Files {
public:
    explicit SyncedFiles(std::string savesDir) : savesDir_(std::move(savesDir)) {}

    // A file of the saves folder is first brought up to date from the
    // browser's storage (removed when the storage has no save of its name;
    // left as it was when the storage cannot be read).
    FileRead read(const std::string& path, std::size_t maxBytes, const EnoughRead& enough = {}) override;

    // A file of the saves folder is kept by the browser first: when it
    // cannot be (no room, a failed write), the fault is the game's and the
    // file stays as it was. When the browser gives the page no storage at
    // all, the file is kept in memory alone, as long as the tab lasts (the
    // page says so).
    FileFault replace(const std::string& path, std::string_view bytes) override;

private:
    // The name of a file directly in the saves folder.
    std::optional<std::string> saveName(const std::string& path) const;

    std::string savesDir_;
    PosixFiles files_;
};

// Why the page refuses a file from the player's disk as a saved game.
enum class UploadRefusal { None, Name, TooLarge, NotASavedGame };
UploadRefusal refuseUpload(std::string_view name, std::string_view bytes);

}  // namespace grilou::web
