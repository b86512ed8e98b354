// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What must hold for any bytes a terminal may send: every key the decoder
// gives is a key code the game knows, how the bytes are split into reads
// changes nothing while they come close together, and a pause always ends
// a waiting escape sequence.
//
// The input is a list of reads: a control byte, whose low four bits give the
// length of the read less one and whose high four bits the pause before it in
// steps of 5 ms (0 to 75 ms, across the Esc timeout), then the read's bytes.

#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/terminal/KeyDecoder.h"

namespace grilou {

// One byte from 1 to 126 but the line feed (read as Enter) and Delete (read
// as Backspace), or byte 0 and the scan code of an arrow, F1 or F2.
inline bool validKeyCode(const std::string& key) {
    if (key.size() == 2) return key[0] == '\0' && std::string_view("HPKM;<").find(key[1]) != std::string_view::npos;
    if (key.size() != 1) return false;
    const auto byte = static_cast<unsigned char>(key[0]);
    return byte >= 1 && byte <= 126 && byte != '\n';
}

inline void checkKeyDecoderBytes(std::string_view data) {
    using terminal::KeyDecoder;
    KeyDecoder timed, chunked, whole;
    std::vector<std::string> chunkedKeys;
    std::string all;
    auto expect = [](bool holds) {
        if (!holds) std::abort();
    };
    for (std::size_t at = 0; at < data.size();) {
        const auto control = static_cast<unsigned char>(data[at++]);
        const std::string_view read = data.substr(at, (control & 0x0fu) + 1u);
        at += read.size();
        const double pause = (control >> 4) * 0.005;
        for (const auto& key : timed.feed(read, pause)) expect(validKeyCode(key));
        for (auto& key : chunked.feed(read, 0)) chunkedKeys.push_back(std::move(key));
        all += read;
    }
    for (const auto& key : timed.expire(KeyDecoder::kDefaultEscTimeout)) expect(validKeyCode(key));
    expect(!timed.waiting());

    for (auto& key : chunked.expire(KeyDecoder::kDefaultEscTimeout)) chunkedKeys.push_back(std::move(key));
    std::vector<std::string> wholeKeys = whole.feed(all, 0);
    for (auto& key : whole.expire(KeyDecoder::kDefaultEscTimeout)) wholeKeys.push_back(std::move(key));
    expect(chunkedKeys == wholeKeys);
    for (const auto& key : wholeKeys) expect(validKeyCode(key));
}

}  // namespace grilou
