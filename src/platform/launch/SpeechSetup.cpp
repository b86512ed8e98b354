// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/launch/SpeechSetup.h"

#include "platform/audio/AudioLog.h"
#include "platform/speech/WhereAmIKeys.h"
#ifdef GRILOU_WITH_SPEECH
#include "platform/speech/SpeechDispatcher.h"
#endif

namespace grilou {

namespace {

std::unique_ptr<Speech> openServer(std::string& error, const std::string& language, const Messages& messages) {
#ifdef GRILOU_WITH_SPEECH
    (void)messages;
    return SpeechDispatcher::open(error, language);
#else
    (void)language;
    error = messages.said("ce grilou a été construit sans la voix (libspeechd manquait)");
    return nullptr;
#endif
}

}  // namespace

PlayerSpeech::PlayerSpeech(const CommandLine& options, const std::string& language, const Messages& messages) {
    if (!options.speech) return;
    std::string error;
    server_ = openServer(error, language, messages);
    if (!server_) {
        notice_ = messages.said("pas de voix : {} ; le jeu a continué en silence", {error});
        audioLog("speech: " + error);
        return;
    }
    audioLog("speech: speaking through speech-dispatcher");
    voice_ = std::make_unique<RepeatableSpeech>(*server_);
}

PlayerSpeech::~PlayerSpeech() = default;

SpeechKeys::Handler PlayerSpeech::keysFor(GameContext& game) {
    if (!voice_) return {};
    return whereAmIKeys(*voice_, game);
}

}  // namespace grilou
