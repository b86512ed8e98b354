// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/web/PageBridge.h"

#include <emscripten.h>

namespace grilou::web {
namespace {

// clang-format off
EM_JS(void, jsShow, (const std::uint8_t* rgba, int width, int height, int cursorX, int cursorY, int cursorWidth,
                     std::uint32_t cursorColor, double halfPeriod), {
    Module.page.show(HEAPU8.subarray(rgba, rgba + width * height * 4), width, height,
                     {x: cursorX, y: cursorY, width: cursorWidth, color: cursorColor, halfPeriod: halfPeriod});
});

// Awaiting the page's promise suspends the C++ stack here and resumes it once the promise settles,
// so browser events can run in between.
EM_ASYNC_JS(void, jsWait, (double milliseconds, int wakeOnKey), {
    await Module.page.wait(milliseconds, wakeOnKey !== 0);
});

EM_JS(int, jsKeyLength, (), { return Module.page.nextKeyLength(); });

// Copies the key's bytes straight into the module's memory with no terminator, so the buffer must
// hold at least the length jsKeyLength gave.
EM_JS(void, jsTakeKey, (char* buffer), {
    const key = Module.page.takeKey();
    for (let i = 0; i < key.length; ++i) HEAPU8[buffer + i] = key[i];
});

// slice copies the bytes, where the subarray in jsShow is only a view, so the song outlives the
// caller's string.
EM_JS(void, jsLoadSong, (const char* bytes, int length, double loopTick, double endTick), {
    Module.page.loadSong(HEAPU8.slice(bytes, bytes + length), loopTick, endTick);
});

EM_JS(void, jsStartSong, (), { Module.page.startSong(); });

EM_JS(void, jsStopSong, (), { Module.page.stopSong(); });

// A page without the touch script has nothing to open for an entry.
EM_JS(void, jsTypingEntry, (int typing, const char* purpose), {
    if (Module.page.typingEntry) Module.page.typingEntry(typing !== 0, UTF8ToString(purpose));
});

EM_JS(void, jsGameOver, (int exitCode), { Module.page.gameOver(exitCode); });

EM_JS(void, jsSpeak, (const char* text, int length, const char* kind), {
    Module.page.speak(UTF8ToString(text, length), UTF8ToString(kind));
});
// clang-format on

const char* kindName(SpokenKind kind) {
    switch (kind) {
    case SpokenKind::Say: return "say";
    case SpokenKind::Next: return "next";
    case SpokenKind::Letter: return "letter";
    case SpokenKind::Alert: return "alert";
    }
    // Reached only by a value outside the enumeration, which is then spoken as "say".
    return "say";
}

}  // namespace

// The page sees the pixels in place, so rgba must stay valid throughout the call. The half period
// crosses in seconds, unlike pageWait's milliseconds.
void pageShow(const std::uint8_t* rgba, int width, int height, const CursorBar& cursor) {
    jsShow(rgba, width, height, cursor.x, cursor.y, cursor.width, cursor.color, cursor.halfPeriodSeconds);
}

void pageWait(double milliseconds, bool wakeOnKey) { jsWait(milliseconds, wakeOnKey ? 1 : 0); }

bool pageHasKey() { return jsKeyLength() > 0; }

// Asks for the length first to size the string, then takes the key. Nothing waits between the two
// calls, so both concern the same key: a length of 2 gives a two-byte string.
std::string pageTakeKey() {
    const int length = jsKeyLength();
    if (length <= 0) return {};
    std::string key(static_cast<std::size_t>(length), '\0');
    jsTakeKey(key.data());
    return key;
}

double pageNow() { return emscripten_get_now(); }

// The ticks cross as doubles, which JavaScript receives as plain numbers; a loopTick of -1 arrives
// as -1.
void pageLoadSong(const std::string& bytes, long loopTick, long endTick) {
    jsLoadSong(bytes.data(), static_cast<int>(bytes.size()), static_cast<double>(loopTick),
               static_cast<double>(endTick));
}

void pageStartSong() { jsStartSong(); }

void pageStopSong() { jsStopSong(); }

void pageTypingEntry(bool typing, const char* purpose) { jsTypingEntry(typing ? 1 : 0, purpose); }

void pageGameOver(int exitCode) { jsGameOver(exitCode); }

void pageSpeak(const std::string& text, SpokenKind kind) {
    jsSpeak(text.data(), static_cast<int>(text.size()), kindName(kind));
}

}  // namespace grilou::web
