// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/web/WebMidiDriver.h"

#include <fstream>
#include <iterator>

#include "platform/audio/SongLoop.h"
#include "platform/web/PageBridge.h"

namespace grilou::web {

void WebMidiDriver::load(const std::string& hostPath, const std::string& /*gamePath*/) {
    pageStopSong();
    std::ifstream file(hostPath, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // A song that cannot be read (nothing comes) plays as silence, as it does natively.
    loaded_ = !bytes.empty();
    if (!loaded_) return;
    const SongLoop loop = findSongLoop(bytes);
    pageLoadSong(bytes, loop.loops() ? loop.loopTick : -1, loop.endTick);
}

void WebMidiDriver::start() {
    if (loaded_) pageStartSong();
}

void WebMidiDriver::stop() { pageStopSong(); }

}  // namespace grilou::web
