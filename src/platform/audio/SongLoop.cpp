// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/audio/SongLoop.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>

namespace grilou {

namespace {

// Finds where a MIDI song loops and how long it lasts. Reader is a bounds-checked cursor whose
// failure flag is never reset, so callers may make several reads and test it once. findSongLoop
// checks the header and hands each "MTrk" body to readTrack, which records into one loop tick and
// one tempo map shared by the tracks. Seconds are worked out only after the last track, since any
// track may change the tempo.
class Reader {
public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}

    bool atEnd() const { return pos_ >= bytes_.size(); }
    bool failed() const { return failed_; }
    std::size_t pos() const { return pos_; }

    std::uint32_t byte() {
        if (atEnd()) {
            failed_ = true;
            return 0;
        }
        return static_cast<unsigned char>(bytes_[pos_++]);
    }
    std::uint32_t bigEndian(int count) {
        std::uint32_t value = 0;
        while (count--) value = (value << 8) | byte();
        return value;
    }
    // Seven bits a byte, highest first, with the top bit set while more follow: 0x81 0x48 gives (1
    // << 7) | 0x48 = 200. A fourth byte that still announces another is a failure.
    std::uint32_t varLen() {
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i) {
            const std::uint32_t b = byte();
            value = (value << 7) | (b & 0x7F);
            if (!(b & 0x80)) return value;
        }
        failed_ = true;
        return value;
    }
    std::string_view take(std::size_t count) {
        // Compared with what remains, because pos_ + count could wrap for a huge count.
        if (count > bytes_.size() - std::min(pos_, bytes_.size())) {
            failed_ = true;
            pos_ = bytes_.size();
            return {};
        }
        std::string_view part = bytes_.substr(pos_, count);
        pos_ += count;
        return part;
    }

private:
    std::string_view bytes_;
    std::size_t pos_ = 0;
    bool failed_ = false;
};

// Walks one track chunk; gives its end tick, or -1 when it is broken.
// Tempo changes (microseconds a quarter note) are noted by tick.
long readTrack(std::string_view track, long& loopTick, std::map<long, std::uint32_t>& tempos) {
    Reader in(track);
    long tick = 0;
    std::uint32_t status = 0;
    while (!in.atEnd() && !in.failed()) {
        tick += static_cast<long>(in.varLen());
        std::uint32_t first = in.byte();
        if (first == 0xFF) {
            const std::uint32_t type = in.byte();
            const std::string_view data = in.take(in.varLen());
            // The last mark read wins, in file order, even over one at a later tick in an earlier
            // track.
            if (type == 0x06 && data == "loopStart") loopTick = tick;
            if (type == 0x51 && data.size() == 3) {
                // Bytes 07 A1 20 give 500000. The cast to an unsigned byte keeps a value above
                // 0x7F from spreading its sign over the higher bits.
                tempos[tick] = (std::uint32_t(std::uint8_t(data[0])) << 16) |
                               (std::uint32_t(std::uint8_t(data[1])) << 8) | std::uint8_t(data[2]);
            }
            if (type == 0x2F) return tick;
            continue;
        }
        if (first == 0xF0 || first == 0xF7) {
            in.take(in.varLen());
            continue;
        }
        // Running status: a byte below 0x80 is already the first data byte of an event that reuses
        // the last status. With no status yet, the event's length is unknown and the track counts
        // as broken.
        if (first & 0x80) {
            status = first;
            first = in.byte();
        } else if (status == 0) {
            return -1;
        }
        const std::uint32_t kind = status & 0xF0;
        const std::uint32_t second = (kind == 0xC0 || kind == 0xD0) ? 0 : in.byte();
        (void)second;
        // The mask dropped the channel, so controller 111 counts on any channel and with any
        // value.
        if (kind == 0xB0 && first == 111) loopTick = tick;
    }
    // A track without an end event still counts and ends at its last event.
    return in.failed() ? -1 : tick;
}

}  // namespace

SongLoop findSongLoop(std::string_view bytes) {
    Reader in(bytes);
    if (in.take(4) != "MThd") return {};
    const std::uint32_t headerLength = in.bigEndian(4);
    if (headerLength < 6) return {};
    in.bigEndian(4);  // format and track count
    const std::uint32_t division = in.bigEndian(2);
    in.take(headerLength - 6);
    // Only ticks a quarter note are used by songs that loop.
    if (division == 0 || division >= 0x8000) return {};
    SongLoop found;
    long loopTick = -1;
    // The tempo until a track sets one; an event at tick 0 overwrites this entry.
    std::map<long, std::uint32_t> tempos{{0, 500000}};
    while (!in.atEnd() && !in.failed()) {
        const std::string_view id = in.take(4);
        const std::string_view body = in.take(in.bigEndian(4));
        if (in.failed()) return {};
        if (id != "MTrk") continue;
        const long end = readTrack(body, loopTick, tempos);
        if (end < 0) return {};
        found.endTick = std::max(found.endTick, end);
    }
    found.loopTick = loopTick;
    long tick = 0;
    std::uint32_t tempo = 500000;
    // The map is in tick order, so each stretch is timed at the tempo set before it. With division
    // 480, 500000 up to tick 960 and 250000 up to the end at 1920 give 1.0 + 0.5 = 1.5 seconds.
    for (const auto& [at, next] : tempos) {
        if (at >= found.endTick) break;
        found.endSeconds += double(at - tick) * tempo / 1e6 / division;
        tick = at;
        tempo = next;
    }
    found.endSeconds += double(found.endTick - tick) * tempo / 1e6 / division;
    return found;
}

}  // namespace grilou
