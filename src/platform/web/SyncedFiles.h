// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The game's files in the browser: emscripten's file system, whose saves
// folder the page keeps in IndexedDB. Every file replaced there is kept
// before the game goes on, so a save survives a reload or a closed tab.

#include "platform/files/PosixFiles.h"

namespace grilou::web {

class SyncedFiles final : public Files {
public:
    FileRead read(const std::string& path, std::size_t maxBytes, const EnoughRead& enough = {}) override {
        return files_.read(path, maxBytes, enough);
    }
    FileFault replace(const std::string& path, std::string_view bytes) override;

private:
    PosixFiles files_;
};

}  // namespace grilou::web
