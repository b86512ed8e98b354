// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/launch/SpeechSetup.h"

#include "platform/audio/AudioLog.h"
#include "platform/speech/WhereAmIKeys.h"
#ifdef GRILOU_WITH_SPEECH
#include "platform/speech/SpeechDispatcher.h"
#endif

namespace grilou {

namespace {

// The server, and what tells whether its connection broke during the game.
std::unique_ptr<Speech> openServer(std::string& error, const std::string& language, const Messages& messages,
                                   std::function<bool()>& connectionLost) {
#ifdef GRILOU_WITH_SPEECH
    (void)messages;
    auto server = SpeechDispatcher::open(error, language);
    // The plain pointer is taken while the server still has its own type, before the return turns
    // it into a Speech. Moving the unique_ptr leaves the object where it is, so the pointer holds
    // as long as the server does.
    if (server) connectionLost = [dispatcher = server.get()] { return dispatcher->connectionLost(); };
    return server;
#else
    (void)language;
    (void)connectionLost;
    error = messages.said("ce grilou a été construit sans la voix (libspeechd manquait)");
    return nullptr;
#endif
}

}  // namespace

// A failure here is never fatal: voice_ stays null, which is what on() reports, and the reason
// waits in notice_.
PlayerSpeech::PlayerSpeech(const CommandLine& options, const std::string& language, const Messages& messages) {
    if (!options.speech) return;
    std::string error;
    server_ = openServer(error, language, messages, connectionLost_);
    if (!server_) {
        notice_ = messages.said("pas de voix : {} ; le jeu a continué en silence", {error});
        audioLog("speech: " + error);
        return;
    }
    audioLog("speech: speaking through speech-dispatcher");
    // The voice speaks through *server_, so the server must outlive it; the order of the members
    // sees to that, as voice_ is destroyed first.
    voice_ = std::make_unique<RepeatableSpeech>(*server_);
    // Worded now because notice() has no Messages to hand later.
    lostNotice_ = messages.said("la voix s'est tue : speech-dispatcher a coupé la connexion ; le jeu a continué");
}

std::string PlayerSpeech::notice() const {
    // The function is empty when no server was opened, hence the first test.
    if (connectionLost_ && connectionLost_()) return lostNotice_;
    return notice_;
}

PlayerSpeech::~PlayerSpeech() = default;

SpeechKeys::Handler PlayerSpeech::keysFor(GameContext& game) {
    if (!voice_) return {};
    return whereAmIKeys(*voice_, game);
}

}  // namespace grilou
