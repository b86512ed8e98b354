// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A session's assembly: the state, the pace, the console, the music and the
// context of the parts, built from its parts in one go on the host `played`
// and wired to its front end. `Context` is the Game for a whole run
// (platform/Session.h, which puts the key map and the recording between the
// parts' host and `played`), or the bare GameContext for tests that call one
// part directly and link only that part.

#include <memory>

#include "console/Console.h"
#include "console/Runtime.h"
#include "game/GameContext.h"
#include "game/GameState.h"
#include "music/InterruptLayer.h"
#include "music/MusicPlayer.h"
#include "platform/SessionParts.h"
#include "platform/speech/RepeatableSpeech.h"

namespace grilou {

template <class Context> struct SessionOf {
    SessionOf(const SessionParts& parts, Host& played)
        : voice(parts.speech ? std::make_unique<RepeatableSpeech>(*parts.speech) : nullptr),
          runtime(played, voice ? static_cast<Speech&>(*voice) : silence), console(runtime), paths(parts.paths),
          music(
              state, [this] { return runtime.clock().clockSeconds(); }, interrupts,
              [this](const std::string& gamePath) { return paths.hostPath(gamePath); }),
          game(state, runtime, console, music, parts.files, paths,
               parts.texts ? *parts.texts : Context::frenchAsWritten()),
          shownOn(parts.shownOn) {
        interrupts.installMidiDriver(parts.driver);
        if (!shownOn) return;
        shownOn->attachScreen(console.screen());
        shownOn->watch(console, state);
    }
    SessionOf(const SessionOf&) = delete;
    SessionOf& operator=(const SessionOf&) = delete;

    std::unique_ptr<RepeatableSpeech> voice;  // the parts' speech, which F2 repeats
    SilentSpeech silence;
    GameState state;
    Runtime runtime;
    Console console;
    DataPaths paths;
    InterruptLayer interrupts;
    MusicPlayer music;
    Context game;
    FrontEnd* shownOn;
};

}  // namespace grilou
