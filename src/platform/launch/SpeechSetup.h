// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The speech the player asks for with --speech: speech-dispatcher, with F1
// (where am I) and F2 (again) kept by the front end.

#include <functional>
#include <memory>
#include <string>

#include "platform/CommandLine.h"
#include "platform/lang/Messages.h"
#include "platform/speech/RepeatableSpeech.h"
#include "platform/speech/SpeechKeys.h"

namespace grilou {

class GameContext;

class PlayerSpeech {
public:
    // Connects to the speech server when --speech asks for it, to speak in
    // that language ("fr", "en"). Without one the game plays on silent;
    // notice() then says why, in the messages' language.
    PlayerSpeech(const CommandLine& options, const std::string& language, const Messages& messages);
    ~PlayerSpeech();
    PlayerSpeech(const PlayerSpeech&) = delete;
    PlayerSpeech& operator=(const PlayerSpeech&) = delete;

    // Whether the game speaks.
    bool on() const { return voice_ != nullptr; }
    // The speech the game is to use; only while on().
    Speech& voice() { return *voice_; }
    // What F1 and F2 do, for the front end to keep: F1 speaks where the hero
    // stands in `game`, F2 the last text again.
    SpeechKeys::Handler keysFor(GameContext& game);
    // Why there was no speech ("no speech: ...", or the server that went
    // away during the game), to give once the terminal is given back; empty
    // when speech played throughout or none was asked.
    std::string notice() const;

private:
    std::unique_ptr<Speech> server_;
    std::function<bool()> connectionLost_;
    std::string lostNotice_;
    std::unique_ptr<RepeatableSpeech> voice_;
    std::string notice_;
};

}  // namespace grilou
