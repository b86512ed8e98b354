// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The music player: turns the game's wishes (play this song, stop) into
// requests to the MIDI driver through the software interrupt held in
// state.midiVector, and keeps the song clock in state.midiStartTime.
//
// A session (platform/Session.h) builds it on its interrupt layer, with the
// runtime's clock and a resolver that maps the game's song paths into the
// data folder:
//     MusicPlayer music(state, [&] { return runtime.clock().clockSeconds(); }, interrupts,
//                       [&](const std::string& gamePath) { return paths.hostPath(gamePath); });
//     music.playMidi(state.midiDir + "debut.mid");
//     ...
//     music.stopMidi();
//
// The resolver is handed to the interrupt layer, which uses it when the
// driver opens a file. Song paths are the game's CP437 byte strings.

#include <cstdint>
#include <functional>
#include <string>

#include "game/GameState.h"
#include "music/InterruptLayer.h"

namespace grilou {

class MusicPlayer {
public:
    using Clock = std::function<float()>;  // clockSeconds: seconds since midnight
    using PathResolver = InterruptLayer::PathResolver;

    // Where the normalised song path is put in the layer's memory.
    static constexpr std::uint16_t kPathOffset = 0x0100;

    MusicPlayer(GameState& state, Clock clockSeconds, InterruptLayer& interrupts, PathResolver resolver);

    // Loads and starts the song, from its beginning even when it is already
    // playing. Always -1; callers ignore it.
    std::int16_t playMidi(const std::string& path);
    // Stops the song; the song clock goes back to 0.
    void stopMidi();
    // loadMidi, restartMidi and midiElapsed complete the player's interface
    // that the parts are written against; the game itself calls only
    // playMidi and stopMidi.
    // Loads the song without starting it.
    void loadMidi(const std::string& path);
    // Starts the loaded song again: -1, or 0 (and no request) when no song
    // was ever loaded.
    std::int16_t restartMidi();
    // Seconds since the current song was started, across midnight; 0 when
    // no song is running.
    float midiElapsed();

    // ".MID" appended when the path has no dot at all, then one NUL unless
    // the path already ends in one.
    static std::string normalizePath(std::string path);

private:
    void ensureVector();
    void sendLoad(const std::string& path);
    void sendRequest(std::uint16_t code);

    GameState& state_;
    Clock clockSeconds_;
    InterruptLayer& interrupts_;
};

}  // namespace grilou
