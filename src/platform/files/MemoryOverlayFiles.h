// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The game's files with every write kept in memory: reads see what was
// written here, else the files below, which are never written. A replay,
// and the script mode of a recording, save through it, so that nothing is
// left behind however the run ends and the player's own saves stay as they
// are. Plain C++ only, so that any front end can put it over its own files.

#include <map>
#include <string>

#include "host/Files.h"

namespace grilou {

class MemoryOverlayFiles final : public Files {
public:
    explicit MemoryOverlayFiles(Files& below) : below_(below) {}

    FileRead read(const std::string& path, std::size_t maxBytes, const EnoughRead& enough = {}) override;
    // Keeps the bytes in memory under that path; only a file name longer
    // than a folder allows (255 bytes) is refused, as the disk would refuse
    // it, so that a replay meets the fault the game met.
    FileFault replace(const std::string& path, std::string_view bytes) override;

private:
    Files& below_;
    std::map<std::string, std::string> written_;
};

}  // namespace grilou
