// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/terminal/KeyDecoder.h"

#include "host/Keys.h"

namespace grilou::terminal {
namespace {

std::string arrow(char scan) { return std::string{'\0', scan}; }

// The arrow named by the final byte of "ESC [ A" or "ESC O A" (and the
// application keypad's 8, 2, 4, 6 as "ESC O x", "r", "t", "v").
bool arrowOf(unsigned char final, std::string& key) {
    switch (final) {
    case 'A':
    case 'x': key = arrow('H'); return true;
    case 'B':
    case 'r': key = arrow('P'); return true;
    case 'D':
    case 't': key = arrow('K'); return true;
    case 'C':
    case 'v': key = arrow('M'); return true;
    default: return false;
    }
}

// F1 and F2 as "ESC O P" and "ESC O Q" (xterm), "ESC [ 1 ; 2 P" (with a
// modifier) and "ESC [ [ A" (Linux console).
bool functionKeyOf(unsigned char final, std::string& key) {
    switch (final) {
    case 'P':
    case 'A': key = keys::kF1; return true;
    case 'Q':
    case 'B': key = keys::kF2; return true;
    default: return false;
    }
}

// F1 and F2 as "ESC [ 1 1 ~" and "ESC [ 1 2 ~" (rxvt, the VT220 keys).
bool tildeKeyOf(int number, std::string& key) {
    if (number == 11) key = keys::kF1;
    else if (number == 12) key = keys::kF2;
    else return false;
    return true;
}

// The key that "ESC [ ... final" names, `number` its first parameter.
bool csiKeyOf(unsigned char final, int number, std::string& key) {
    // "ESC [ 1 ; 5 A" (an arrow with Shift or Ctrl) is still an arrow.
    if (final >= 'A' && final <= 'D') return arrowOf(final, key);
    if (final == 'P' || final == 'Q') return functionKeyOf(final, key);
    return final == '~' && tildeKeyOf(number, key);
}

// The key that "ESC O final" names.
bool ss3KeyOf(unsigned char final, std::string& key) {
    if (final == 'M') {
        key = "\r";  // keypad Enter
        return true;
    }
    if (final == 'P' || final == 'Q') return functionKeyOf(final, key);
    return arrowOf(final, key);
}

}  // namespace

double escTimeoutFromEnvironment(const char* escdelay) {
    if (escdelay == nullptr || *escdelay == '\0') return KeyDecoder::kDefaultEscTimeout;
    constexpr long kLongest = 10000;
    long milliseconds = 0;
    for (const char* c = escdelay; *c != '\0'; ++c) {
        if (*c < '0' || *c > '9') return KeyDecoder::kDefaultEscTimeout;
        milliseconds = milliseconds * 10 + (*c - '0');
        if (milliseconds > kLongest) return KeyDecoder::kDefaultEscTimeout;
    }
    return static_cast<double>(milliseconds) / 1000.0;
}

std::vector<std::string> KeyDecoder::feed(std::string_view bytes, double secondsSinceLastByte) {
    std::vector<std::string> keys = expire(secondsSinceLastByte);
    for (char c : bytes) byte(static_cast<unsigned char>(c), keys);
    return keys;
}

std::vector<std::string> KeyDecoder::expire(double secondsSinceLastByte) {
    std::vector<std::string> keys;
    if (secondsSinceLastByte < escTimeout_) return keys;
    // Only a lone Esc is a key; the start of a longer sequence, or of a
    // multi-byte character, is dropped.
    if (state_ == State::Escape) keys.emplace_back("\x1b");
    state_ = State::Ground;
    return keys;
}

void KeyDecoder::byte(unsigned char b, std::vector<std::string>& keys) {
    switch (state_) {
    case State::Ground: groundByte(b, keys); return;
    case State::Escape: escapeByte(b, keys); return;
    case State::Csi: csiByte(b, keys); return;
    case State::CsiBracket: linuxFunctionByte(b, keys); return;
    case State::Ss3: ss3Byte(b, keys); return;
    case State::Mouse:
    case State::Utf8: skippedByte(b, keys); return;
    }
}

void KeyDecoder::groundByte(unsigned char b, std::vector<std::string>& keys) {
    if (b == 0x1b) {
        state_ = State::Escape;
    } else if (b == '\r' || b == '\n') {
        keys.emplace_back("\r");
    } else if (b == 0x7f || b == 0x08) {
        keys.emplace_back("\x08");
    } else if (b == 0) {
        // Ctrl-Space: byte 0 would read as the start of an arrow.
    } else if (b >= 0x80) {
        // Lead byte of a UTF-8 character: skip its continuation bytes.
        remaining_ = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
        if (remaining_ > 0) state_ = State::Utf8;
    } else {
        keys.emplace_back(1, static_cast<char>(b));
    }
}

void KeyDecoder::escapeByte(unsigned char b, std::vector<std::string>& keys) {
    if (b == '[') {
        state_ = State::Csi;
        csiHasParameters_ = false;
        csiFirstNumber_ = 0;
        csiPastFirst_ = false;
    } else if (b == 'O') {
        state_ = State::Ss3;
    } else if (b == 0x1b) {
        // Esc pressed twice: the first is a key, the second may start
        // a sequence.
        keys.emplace_back("\x1b");
    } else {
        // Alt with a key: not a key of the game.
        state_ = State::Ground;
        if (b >= 0xC0) byte(b, keys);  // still skip a whole character
    }
}

void KeyDecoder::csiByte(unsigned char b, std::vector<std::string>& keys) {
    if (b == '[' && !csiHasParameters_) {
        state_ = State::CsiBracket;
    } else if (b == 'M' && !csiHasParameters_) {
        state_ = State::Mouse;
        remaining_ = 3;
    } else if (b >= 0x20 && b <= 0x3f) {
        csiHasParameters_ = true;  // parameters and intermediates
        if (b >= '0' && b <= '9' && !csiPastFirst_ && csiFirstNumber_ < 1000)
            csiFirstNumber_ = csiFirstNumber_ * 10 + (b - '0');
        else csiPastFirst_ = true;
    } else if (b >= 0x40 && b <= 0x7e) {
        std::string key;
        if (csiKeyOf(b, csiFirstNumber_, key)) keys.push_back(key);
        state_ = State::Ground;
    } else if (b == 0x1b) {
        state_ = State::Escape;  // a broken sequence, then a new one
    } else {
        state_ = State::Ground;
    }
}

void KeyDecoder::ss3Byte(unsigned char b, std::vector<std::string>& keys) {
    if (b >= 0x20 && b <= 0x3f) return;  // modifier parameters
    if (b >= 0x40 && b <= 0x7e) {
        std::string key;
        if (ss3KeyOf(b, key)) keys.push_back(key);
    } else if (b == 0x1b) {
        state_ = State::Escape;
        return;
    }
    state_ = State::Ground;
}

void KeyDecoder::linuxFunctionByte(unsigned char b, std::vector<std::string>& keys) {
    std::string key;
    if ((b == 'A' || b == 'B') && functionKeyOf(b, key)) keys.push_back(key);
    state_ = State::Ground;
}

void KeyDecoder::skippedByte(unsigned char b, std::vector<std::string>& keys) {
    if (state_ == State::Utf8 && (b & 0xC0) != 0x80) {
        // Not a continuation byte: the character was broken; this
        // byte starts afresh.
        state_ = State::Ground;
        byte(b, keys);
        return;
    }
    if (--remaining_ == 0) state_ = State::Ground;
}

}  // namespace grilou::terminal
