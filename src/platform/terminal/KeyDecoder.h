// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Turns the bytes a terminal sends for key presses into the game's key codes.
//
// The decoder does no input of its own: it is fed bytes with the time that
// passed since the byte before, and gives back whole key codes. Ordinary keys
// are one byte (Enter "\r", Esc "\x1b", Backspace "\x08", letters as typed);
// the arrows are byte 0 and the scan code ("\0H" up, "\0P" down, "\0K" left,
// "\0M" right), and so are F1 and F2 ("\0;" and "\0<"), which the front end
// keeps for speech. Every other escape sequence is dropped whole, and so are
// non-ASCII characters, which no game key uses.

#include <string>
#include <string_view>
#include <vector>

namespace grilou::terminal {

class KeyDecoder {
public:
    // A lone Esc is the Esc key once this long has passed without another
    // byte; a byte that comes sooner belongs to the same escape sequence.
    // Long enough for an arrow key's bytes to cross a slow link, short
    // enough that Esc still feels at once.
    static constexpr double kDefaultEscTimeout = 0.100;

    explicit KeyDecoder(double escTimeout = kDefaultEscTimeout) : escTimeout_(escTimeout) {}

    double escTimeout() const { return escTimeout_; }

    // Decodes bytes that arrived together, `secondsSinceLastByte` after the
    // byte fed before them. Returns the keys they complete.
    std::vector<std::string> feed(std::string_view bytes, double secondsSinceLastByte);

    // To be called when no byte has come for `secondsSinceLastByte`: from
    // escTimeout() on, a waiting Esc becomes the Esc key and an unfinished
    // escape sequence is dropped.
    std::vector<std::string> expire(double secondsSinceLastByte);

    // True while an Esc or an escape sequence waits for more bytes; the caller
    // then calls expire() once escTimeout() has passed with nothing new.
    bool waiting() const { return state_ != State::Ground; }

private:
    enum class State {
        Ground,
        Escape,      // after ESC
        Csi,         // after ESC [ (and parameters)
        CsiBracket,  // after ESC [ [ (Linux console function keys)
        Ss3,         // after ESC O (and parameters)
        Mouse,       // after ESC [ M: three raw bytes follow
        Utf8,        // inside a multi-byte character
    };

    // One byte, handed to the rule of the state the decoder is in.
    void byte(unsigned char b, std::vector<std::string>& keys);
    void groundByte(unsigned char b, std::vector<std::string>& keys);         // between keys
    void escapeByte(unsigned char b, std::vector<std::string>& keys);         // right after ESC
    void csiByte(unsigned char b, std::vector<std::string>& keys);            // inside ESC [ ...
    void ss3Byte(unsigned char b, std::vector<std::string>& keys);            // inside ESC O ...
    void linuxFunctionByte(unsigned char b, std::vector<std::string>& keys);  // after ESC [ [
    // A mouse report's raw bytes or a character's continuation bytes, skipped.
    void skippedByte(unsigned char b, std::vector<std::string>& keys);

    double escTimeout_;
    State state_ = State::Ground;
    bool csiHasParameters_ = false;
    int csiFirstNumber_ = 0;  // the first parameter of ESC [ ..., for "ESC [ 1 1 ~"
    bool csiPastFirst_ = false;
    int remaining_ = 0;  // bytes still to skip in Mouse and Utf8
};

// The Esc wait in seconds from ESCDELAY, which curses programs read as
// milliseconds: a whole number from 0 to 10000; anything else (unset, empty,
// not a number, out of range) gives the default.
double escTimeoutFromEnvironment(const char* escdelay);

}  // namespace grilou::terminal
