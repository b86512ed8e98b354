// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Tiny standard MIDI files made by the tests themselves. One tick is one
// millisecond (500 ticks per quarter note at the default 120 beats a minute).

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace grilou::testmidi {

struct Note {
    int startMs;
    int endMs;
    int key;
};

inline void putVarLen(std::string& out, std::uint32_t value) {
    std::uint8_t bytes[5];
    int count = 0;
    bytes[count++] = value & 0x7F;
    while (value >>= 7) bytes[count++] = static_cast<std::uint8_t>((value & 0x7F) | 0x80);
    while (count--) out.push_back(static_cast<char>(bytes[count]));
}

inline void putBigEndian(std::string& out, std::uint32_t value, int bytes) {
    while (bytes--) out.push_back(static_cast<char>((value >> (8 * bytes)) & 0xFF));
}

// How a test song marks the point it loops back to.
enum class LoopMark { None, Marker, Controller111 };

// A format 0 file: channel 0 set to a sustained organ, the notes, and the end
// of the track at endMs; with a loop mark at loopMs.
inline std::string song(const std::vector<Note>& notes, int endMs, int program = 16, LoopMark mark = LoopMark::None,
                        int loopMs = 0) {
    struct Event {
        int at;
        std::string bytes;
    };
    std::vector<Event> events;
    events.push_back({0, {char(0xC0), char(program)}});
    if (mark == LoopMark::Marker) events.push_back({loopMs, std::string("\xFF\x06\x09loopStart", 12)});
    if (mark == LoopMark::Controller111) events.push_back({loopMs, {char(0xB0), char(111), char(0)}});
    for (const Note& n : notes) {
        events.push_back({n.startMs, {char(0x90), char(n.key), char(110)}});
        events.push_back({n.endMs, {char(0x80), char(n.key), char(0)}});
    }
    std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) { return a.at < b.at; });
    std::string track;
    int last = 0;
    for (const Event& e : events) {
        putVarLen(track, static_cast<std::uint32_t>(e.at - last));
        track += e.bytes;
        last = e.at;
    }
    putVarLen(track, static_cast<std::uint32_t>(endMs - last));
    track += std::string("\xFF\x2F\x00", 3);

    std::string file = "MThd";
    putBigEndian(file, 6, 4);
    putBigEndian(file, 0, 2);    // format 0
    putBigEndian(file, 1, 2);    // one track
    putBigEndian(file, 500, 2);  // ticks per quarter note
    file += "MTrk";
    putBigEndian(file, static_cast<std::uint32_t>(track.size()), 4);
    file += track;
    return file;
}

inline void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace grilou::testmidi
