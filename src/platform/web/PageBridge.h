// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the game's browser host asks of its page (site/grilou-page.js): the
// picture to show, the keys typed, a wait that yields to the browser and the
// music (the saved games are SyncedFiles'). Each is one call into the
// page's `Module.page` object; the page does the rest.

#include <cstdint>
#include <string>

namespace grilou::web {

// Where the cursor is drawn over the screen: a bar of width x 2 pixels at
// (x, y) in the colour 0xRRGGBB, blinking with the half period given; none
// when width is 0.
struct CursorBar {
    int x = 0;
    int y = 0;
    int width = 0;
    std::uint32_t color = 0;
    double halfPeriodSeconds = 0;
};

// Shows a screen of width x height pixels, RGBA bytes row by row, and its cursor.
void pageShow(const std::uint8_t* rgba, int width, int height, const CursorBar& cursor);

// Yields to the browser until a key is typed (when wakeOnKey) or the
// milliseconds have passed; a negative number of milliseconds sets no timer.
void pageWait(double milliseconds, bool wakeOnKey);

// The next key code typed and not yet taken; empty when none is waiting.
std::string pageTakeKey();
bool pageHasKey();

// Milliseconds of the page's monotonic clock (performance.now()).
double pageNow();

// The song to play: its MIDI bytes and where it loops (loopTick -1: it plays
// once); then starting and stopping it.
void pageLoadSong(const std::string& bytes, long loopTick, long endTick);
void pageStartSong();
void pageStopSong();

// Tells the page when the game starts and ends reading a typed entry, and
// what it asks for ("number", "text", "save" or "load"), so that a phone's
// own keyboard can open for it.
void pageTypingEntry(bool typing, const char* purpose);

// Tells the page that the game is over (the player left, or a fatal error).
void pageGameOver(int exitCode);

// How the page is to speak a text: cutting off the one being spoken ("say"),
// after it ("next"), one character typed into a prompt ("letter"), or a
// fatal error ("alert").
enum class SpokenKind { Say, Next, Letter, Alert };

// Hands a text (UTF-8) to the page to be spoken.
void pageSpeak(const std::string& text, SpokenKind kind);

}  // namespace grilou::web
