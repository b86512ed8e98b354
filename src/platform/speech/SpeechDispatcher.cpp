// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/speech/SpeechDispatcher.h"

#include <libspeechd.h>
#include <pthread.h>

#include <csignal>
#include <cstdlib>
#include <ctime>
#include <utility>

#include "console/Cp437.h"

namespace grilou {

namespace {

// Texts that pile up while the server is slow: a new text cuts off the old
// ones anyway, so only the latest few are kept.
constexpr std::size_t kMostWaiting = 64;

// How long after a broken connection the next text tries to connect again:
// a server that is gone costs one try now and then, not one a text.
constexpr std::chrono::seconds kReconnectPause{5};

// The library writes to its socket with write(): a server gone away would
// end the game by SIGPIPE. While one of these stands, SIGPIPE is held off
// in this thread, the write fails with EPIPE instead, and a SIGPIPE it
// raised is taken away before the signal is let through again. Only this
// thread's mask changes: every other signal, and SIGPIPE elsewhere, stay as
// the terminal's handlers want them.
class PipeSignalHeld {
public:
    PipeSignalHeld() {
        sigemptyset(&pipe_);
        sigaddset(&pipe_, SIGPIPE);
        ::pthread_sigmask(SIG_BLOCK, &pipe_, &old_);
    }
    ~PipeSignalHeld() {
        sigset_t pending;
        sigemptyset(&pending);
        if (::sigpending(&pending) == 0 && sigismember(&pending, SIGPIPE) == 1) {
            const timespec now{};
            ::sigtimedwait(&pipe_, nullptr, &now);
        }
        ::pthread_sigmask(SIG_SETMASK, &old_, nullptr);
    }
    PipeSignalHeld(const PipeSignalHeld&) = delete;
    PipeSignalHeld& operator=(const PipeSignalHeld&) = delete;

private:
    sigset_t pipe_{};
    sigset_t old_{};
};

// Connects, in that language; null, with the reason in `error`, when there is
// no server. A server that is not running is started only when `spawn`.
SPDConnection* connect(const std::string& language, bool spawn, std::string& error) {
    const PipeSignalHeld quiet;
    char* reason = nullptr;
    SPDConnection* connection = spd_open2("grilou", "main", nullptr, SPD_MODE_SINGLE, nullptr, spawn ? 1 : 0, &reason);
    if (!connection) {
        error = reason ? reason : "speech-dispatcher cannot be reached";
        while (!error.empty() && (error.back() == '\n' || error.back() == ' ')) error.pop_back();
    }
    std::free(reason);
    if (connection && spd_set_language(connection, language.c_str()) != 0) {
        spd_close(connection);
        error = "speech-dispatcher does not answer";
        return nullptr;
    }
    return connection;
}

}  // namespace

struct SpeechDispatcher::Connection {
    SPDConnection* server;  // null while the connection is broken
};

std::unique_ptr<SpeechDispatcher> SpeechDispatcher::open(std::string& error, const std::string& language) {
    SPDConnection* connection = grilou::connect(language, true, error);
    if (!connection) return nullptr;
    return std::unique_ptr<SpeechDispatcher>(
        new SpeechDispatcher(std::make_unique<Connection>(Connection{connection}), language));
}

SpeechDispatcher::SpeechDispatcher(std::unique_ptr<Connection> connection, std::string language)
    : connection_(std::move(connection)), language_(std::move(language)), speaker_([this] { speakAll(); }) {}

SpeechDispatcher::~SpeechDispatcher() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        closing_ = true;
    }
    wake_.notify_one();
    speaker_.join();
    dropConnection();
}

void SpeechDispatcher::say(std::string_view text) { post(Kind::Text, text); }

void SpeechDispatcher::sayNext(std::string_view text) { post(Kind::NextText, text); }

void SpeechDispatcher::sayLetter(char letter) { post(Kind::Letter, std::string_view(&letter, 1)); }

void SpeechDispatcher::post(Kind kind, std::string_view cp437) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // What a new text cuts off need not be sent at all.
        if (kind != Kind::NextText) requests_.clear();
        // Reached only by a run of next texts, since the other kinds have just emptied the queue;
        // the 65th waiting text pushes out the oldest.
        if (requests_.size() >= kMostWaiting) requests_.pop_front();
        requests_.push_back(Request{kind, cp437TextToUtf8(cp437)});
    }
    wake_.notify_one();
}

void SpeechDispatcher::speakAll() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return closing_ || !requests_.empty(); });
        // Tested before the queue is read, so texts still waiting at closing are dropped.
        if (closing_) return;
        Request request = std::move(requests_.front());
        requests_.pop_front();
        // Released while the server is spoken to, so that post() never waits for a slow server.
        lock.unlock();
        speak(request);
        lock.lock();
    }
}

// Whether there is a connection to speak through: the one there is, or,
// once the pause after a break is over, a new one to a server that is
// running again (never one the game starts itself).
bool SpeechDispatcher::connected() {
    if (connection_->server) return true;
    if (std::chrono::steady_clock::now() - lostAt_ < kReconnectPause) return false;
    std::string unused;
    connection_->server = grilou::connect(language_, false, unused);
    if (!connection_->server) lostAt_ = std::chrono::steady_clock::now();
    return connection_->server != nullptr;
}

void SpeechDispatcher::dropConnection() {
    if (!connection_->server) return;
    const PipeSignalHeld quiet;
    spd_close(connection_->server);
    connection_->server = nullptr;
}

void SpeechDispatcher::speak(const Request& request) {
    if (!connected()) return;
    SPDConnection* server = connection_->server;
    const PipeSignalHeld quiet;
    bool sent = request.kind == Kind::NextText || spd_cancel(server) == 0;
    if (sent && !request.utf8.empty())
        sent = (request.kind == Kind::Letter ? spd_char(server, SPD_TEXT, request.utf8.c_str())
                                             : spd_say(server, SPD_TEXT, request.utf8.c_str())) >= 0;
    if (sent) return;
    // The server went away (or no longer answers): silent until it is back.
    lost_ = true;
    lostAt_ = std::chrono::steady_clock::now();
    dropConnection();
}

}  // namespace grilou
