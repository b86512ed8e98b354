// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/speech/SpeechDispatcher.h"

#include <libspeechd.h>

#include <cstdlib>
#include <utility>

#include "console/Cp437.h"

namespace grilou {

namespace {

// Texts that pile up while the server is slow: a new text cuts off the old
// ones anyway, so only the latest few are kept.
constexpr std::size_t kMostWaiting = 64;

}  // namespace

// Callers queue requests under a mutex, and one worker thread takes them out in order and makes
// the blocking library calls. After open() has set the language, only that thread uses the
// connection until the destructor has joined it. A text or a letter empties the queue before it is
// added, while a next text lines up behind what is there.
struct SpeechDispatcher::Connection {
    SPDConnection* server;
};

std::unique_ptr<SpeechDispatcher> SpeechDispatcher::open(std::string& error, const std::string& language) {
    char* reason = nullptr;
    SPDConnection* connection = spd_open2("grilou", "main", nullptr, SPD_MODE_SINGLE, nullptr, 1, &reason);
    if (!connection) {
        error = reason ? reason : "speech-dispatcher cannot be reached";
        // The library allocates the reason with malloc, so it is freed here, after its text has
        // been copied into `error`.
        std::free(reason);
        while (!error.empty() && (error.back() == '\n' || error.back() == ' ')) error.pop_back();
        return nullptr;
    }
    std::free(reason);
    spd_set_language(connection, language.c_str());
    // The constructor is private, which rules out std::make_unique for the object itself.
    return std::unique_ptr<SpeechDispatcher>(
        new SpeechDispatcher(std::make_unique<Connection>(Connection{connection})));
}

// The thread starts inside the initializer list, so speaker_ must stay the last member: the mutex,
// the queue and closing_ have to exist before speakAll() runs.
SpeechDispatcher::SpeechDispatcher(std::unique_ptr<Connection> connection)
    : connection_(std::move(connection)), speaker_([this] { speakAll(); }) {}

SpeechDispatcher::~SpeechDispatcher() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Set under the lock, so the worker cannot test the flag, miss the change and then sleep
        // through the notification.
        closing_ = true;
    }
    wake_.notify_one();
    // The worker may still be inside a library call, so the connection is closed only after it has
    // ended.
    speaker_.join();
    spd_close(connection_->server);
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

void SpeechDispatcher::speak(const Request& request) {
    SPDConnection* server = connection_->server;
    // Comes before the test for empty text, so saying an empty text still silences the current
    // one.
    if (request.kind != Kind::NextText) spd_cancel(server);
    if (request.utf8.empty()) return;
    if (request.kind == Kind::Letter) spd_char(server, SPD_TEXT, request.utf8.c_str());
    else spd_say(server, SPD_TEXT, request.utf8.c_str());
}

}  // namespace grilou
