// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Everything one run of the game is made of, built complete from its parts
// (platform/SessionParts.h): with speech, F1 and F2 of its front end speak
// where the hero stands and the last text again.

#include <memory>

#include "platform/SessionOf.h"
#include "platform/settings/KeyMapHost.h"
#include "platform/speech/WhereAmIKeys.h"
#include "play/Game.h"

namespace grilou {

// The hosts between the parts' host and the game: the key map, then the
// recording, which so holds the keys as the game took them.
struct SessionHosts {
    explicit SessionHosts(const SessionParts& parts)
        : mapped(parts.keys ? std::make_unique<KeyMapHost>(parts.host, *parts.keys) : nullptr),
          played(parts.record ? parts.record(mapped ? *mapped : parts.host) : (mapped ? *mapped : parts.host)) {}

    std::unique_ptr<KeyMapHost> mapped;
    Host& played;  // the host the game runs on
};

struct Session : SessionHosts, SessionOf<Game> {
    explicit Session(const SessionParts& parts) : SessionHosts(parts), SessionOf<Game>(parts, played) {
        if (!shownOn || !voice) return;
        shownOn->keepSpeechKeys(whereAmIKeys(*voice, game));
    }
};

}  // namespace grilou
