// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/launch/SpeechSetup.h"

#include "host/Keys.h"
#include "platform/audio/AudioLog.h"
#include "stages/Surroundings.h"
#ifdef GRILOU_WITH_SPEECH
#include "platform/speech/SpeechDispatcher.h"
#endif

namespace grilou {

namespace {

std::unique_ptr<Speech> openServer(std::string& error) {
#ifdef GRILOU_WITH_SPEECH
    return SpeechDispatcher::open(error);
#else
    error = "this grilou was built without speech (libspeechd was missing)";
    return nullptr;
#endif
}

}  // namespace

PlayerSpeech::PlayerSpeech(const CommandLine& options) {
    if (!options.speech) return;
    std::string error;
    server_ = openServer(error);
    if (!server_) {
        notice_ = "no speech: " + error + "; the game played on silent";
        audioLog("speech: " + error);
        return;
    }
    audioLog("speech: speaking through speech-dispatcher");
    voice_ = std::make_unique<RepeatableSpeech>(*server_);
}

PlayerSpeech::~PlayerSpeech() = default;

SpeechKeys::Handler PlayerSpeech::keysFor(GameContext& game) {
    return [this, &game](const std::string& key) {
        if (!voice_) return;
        if (key == keys::kF1) voice_->say(whereAmI(game));
        else voice_->again();
    };
}

}  // namespace grilou
