// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Speech through the player's speech-dispatcher, in French with the player's
// own voice and rate. The game never waits for it: each text is handed to a
// thread of its own, which talks to the server while the game plays on. The
// server may come and go: a broken connection never ends the game (SIGPIPE
// is held off while the library writes), the speech goes silent, and the
// next texts try to connect again now and then.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "host/Speech.h"

namespace grilou {

class SpeechDispatcher final : public Speech {
public:
    // Connects to speech-dispatcher (which starts it when it is installed
    // and not yet running). Fails, with the reason in `error`, when there is
    // no server to speak through. It speaks in that language ("fr", "en").
    static std::unique_ptr<SpeechDispatcher> open(std::string& error, const std::string& language);

    ~SpeechDispatcher() override;
    SpeechDispatcher(const SpeechDispatcher&) = delete;
    SpeechDispatcher& operator=(const SpeechDispatcher&) = delete;

    void say(std::string_view text) override;
    void sayNext(std::string_view text) override;
    void sayLetter(char letter) override;

    // Whether the connection to the server broke at some point of the game
    // (it may have been made again since).
    bool connectionLost() const { return lost_; }

private:
    enum class Kind { Text, NextText, Letter };
    struct Request {
        Kind kind;
        std::string utf8;
    };

    // The library's connection, kept out of this header.
    struct Connection;

    SpeechDispatcher(std::unique_ptr<Connection> connection, std::string language);
    void post(Kind kind, std::string_view cp437);
    void speakAll();
    void speak(const Request& request);
    bool connected();
    void dropConnection();

    std::unique_ptr<Connection> connection_;
    std::string language_;
    std::atomic<bool> lost_ = false;
    std::chrono::steady_clock::time_point lostAt_{};
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Request> requests_;
    bool closing_ = false;
    std::thread speaker_;
};

}  // namespace grilou
