// SPDX-License-Identifier: GPL-3.0-or-later
#include "MidiFile.h"

#include <algorithm>
#include <map>
#include <string>

namespace datatools {
namespace {

// Parses a MIDI file held in memory into a summary, collecting problems rather than stopping at
// the first. Bytes is a cursor whose bad flag stays set once a read passes the end; MidiReader
// drives it through the header, then chunk by chunk and event by event. TrackState starts afresh
// with each track, while tempo changes and the latest tick gather across tracks, so the playing
// time can be worked out only after the chunks are read.
class Bytes {
public:
    Bytes(std::string_view data) : data_(data) {}
    bool left(std::size_t n) const { return pos_ + n <= data_.size(); }
    std::size_t pos() const { return pos_; }
    // Past the end this gives 0 and leaves the position alone, so callers may finish an event and
    // test bad() afterwards.
    unsigned byte() { return left(1) ? static_cast<unsigned char>(data_[pos_++]) : (bad_ = true, 0u); }
    unsigned be(int n) {
        unsigned v = 0;
        for (int i = 0; i < n; ++i) v = (v << 8) | byte();
        return v;
    }
    // Seven bits a byte, the high bit meaning that more follow: 81 48 gives (1 << 7) | 0x48 = 200.
    // A fourth byte that still has the high bit set marks the data bad.
    unsigned varLen() {
        unsigned v = 0;
        for (int i = 0; i < 4; ++i) {
            const unsigned b = byte();
            v = (v << 7) | (b & 0x7F);
            if (!(b & 0x80)) return v;
        }
        bad_ = true;
        return v;
    }
    void skip(std::size_t n) {
        if (!left(n)) bad_ = true;
        // Stopping at the end keeps pos() a valid start for substr, which throws beyond it.
        pos_ = std::min(data_.size(), pos_ + n);
    }
    bool bad() const { return bad_; }

private:
    std::string_view data_;
    std::size_t pos_ = 0;
    bool bad_ = false;
};

// What one track carries from one event to the next.
struct TrackState {
    unsigned long tick = 0;
    unsigned status = 0;          // the running status
    bool ended = false;           // an end of track was seen
    std::map<int, int> sounding;  // channel*128+key -> open notes
};

// Reads a whole file into a summary, noting every problem on the way.
class MidiReader {
public:
    explicit MidiReader(std::string_view bytes) : bytes_(bytes), in_(bytes) {}

    MidiSummary read() {
        if (!readHeader()) return s_;
        // A chunk header takes 8 bytes; a shorter tail is left unread.
        while (in_.left(8) && !in_.bad())
            if (!readChunk()) break;
        if (in_.bad()) problem("the file ends in the middle of an event");
        if (s_.trackCount != declared_)
            problem("the header counts " + std::to_string(declared_) + " tracks, the file has " +
                    std::to_string(s_.trackCount));
        s_.endTick = static_cast<long>(lastTick_);
        // The division is a divisor in playingSeconds, so 0 must not get there.
        if (s_.division > 0) s_.seconds = playingSeconds();
        return s_;
    }

private:
    void problem(const std::string& p) { s_.problems.push_back(p); }
    std::string trackName() const { return "track " + std::to_string(s_.trackCount); }

    // False when the file is not a MIDI file at all.
    bool readHeader() {
        if (bytes_.substr(0, 4) != "MThd") {
            problem("no MThd header");
            return false;
        }
        in_.skip(4);
        if (in_.be(4) != 6) problem("header length is not 6");
        s_.format = static_cast<int>(in_.be(2));
        declared_ = static_cast<int>(in_.be(2));
        s_.division = static_cast<int>(in_.be(2));
        if (s_.format != 0 && s_.format != 1) problem("format " + std::to_string(s_.format) + " (0 or 1 expected)");
        if (s_.division <= 0 || s_.division >= 0x8000) problem("division is not in ticks per quarter note");
        if (s_.format == 0 && declared_ != 1) problem("format 0 with more than one track");
        return true;
    }

    // One chunk: a track is read, any other kind is stepped over. False when
    // the rest of the file cannot be read.
    bool readChunk() {
        const std::string id(bytes_.substr(in_.pos(), 4));
        in_.skip(4);
        const unsigned length = in_.be(4);
        const std::size_t end = in_.pos() + length;
        if (id != "MTrk") {
            in_.skip(length);
            return true;
        }
        ++s_.trackCount;
        if (end > bytes_.size()) {
            problem(trackName() + " runs past the end of the file");
            return false;
        }
        readTrack(end);
        return true;
    }

    void readTrack(std::size_t end) {
        TrackState track;
        // The end is tested only between events, so an event may read across it; the position
        // check after the loop then reports the mismatch.
        while (in_.pos() < end && !in_.bad()) {
            if (track.ended) {
                problem("events after the end of " + trackName());
                break;
            }
            if (!readEvent(track)) break;
        }
        if (!track.ended) problem(trackName() + " has no end of track");
        // One problem for each key still open, however many notes are open on it.
        for (const auto& [key, open] : track.sounding)
            if (open) problem("a note is never released in " + trackName());
        if (in_.pos() != end) problem(trackName() + " length does not match its events");
        lastTick_ = std::max(lastTick_, track.tick);
    }

    // False when the track cannot be read further.
    bool readEvent(TrackState& track) {
        // Events store the time since the previous one in the track, so the ticks add up.
        track.tick += in_.varLen();
        unsigned b = in_.byte();
        if (b == 0xFF) {
            readMeta(track);
            return true;
        }
        if (b == 0xF0 || b == 0xF7) {
            in_.skip(in_.varLen());
            return true;
        }
        // A status byte is remembered and the next byte read as data. Otherwise b is itself the
        // first data byte: in 90 3C 40, then 3E 40 after the next delta time, 3E is a note under
        // the remembered 90.
        if (b & 0x80) {
            track.status = b;
            b = in_.byte();
        } else if (!track.status) {
            problem("running status with no status before it");
            return false;
        }
        readChannelMessage(track, b);
        return true;
    }

    void readMeta(TrackState& track) {
        const unsigned type = in_.byte();
        const unsigned n = in_.varLen();
        if (type == 0x2F) {
            track.ended = true;
        } else if (type == 0x51) {
            if (n != 3) problem("tempo event of wrong size");
            // The three bytes are microseconds per quarter note, 07 A1 20 being 500000. They are
            // consumed here, hence the return before the skip below.
            tempoAt_[track.tick] = in_.be(3);
            return;
        } else if (type == 0x06 && in_.left(n) && bytes_.substr(in_.pos(), n) == "loopStart") {
            noteLoop(track.tick);
        }
        in_.skip(n);
    }

    // A channel message under the running status; its first data byte is read.
    void readChannelMessage(TrackState& track, unsigned first) {
        const unsigned kind = track.status & 0xF0;
        const int channel = static_cast<int>(track.status & 0x0F);
        if (first > 127) problem("data byte above 127");
        unsigned second = 0;
        // Program change and channel pressure carry a single data byte; reading another would
        // swallow the next event's delta time.
        if (kind != 0xC0 && kind != 0xD0) second = in_.byte();
        if (second > 127) problem("data byte above 127");
        // Keeps equal notes on different channels apart: channel 9, note 36 is 1188.
        const int key = channel * 128 + static_cast<int>(first);
        // A note on with velocity 0 is a release and falls to the next branch. Notes are counted,
        // not flagged, so a key struck twice needs two releases.
        if (kind == 0x90 && second > 0) {
            ++s_.noteCount;
            ++track.sounding[key];
        } else if (kind == 0x80 || kind == 0x90) {
            auto& open = track.sounding[key];
            if (open == 0) problem("note off with no note on");
            else --open;
        } else if (kind == 0xC0) {
            s_.programs.push_back(static_cast<int>(first));
        } else if (kind == 0xB0 && first == 111) {
            noteLoop(track.tick);
        }
    }

    void noteLoop(unsigned long tick) {
        // A negative loopTick means none noted yet. Repeated marks on the same tick are accepted;
        // on a different tick the later one wins, with a problem noted.
        if (s_.loopTick >= 0 && static_cast<unsigned long>(s_.loopTick) != tick) problem("more than one loop point");
        s_.loopTick = static_cast<long>(tick);
    }

    // Seconds from the start to the last end of track, each stretch at the
    // tempo in force there (120 beats a minute until the first tempo event).
    double playingSeconds() const {
        double seconds = 0;
        unsigned long prev = 0;
        unsigned tempo = 500000;
        for (const auto& [tick, t] : tempoAt_) {
            if (tick > lastTick_) break;
            // With division 480, a tempo of 500000 up to tick 960 and 250000 from there to tick
            // 1920, the stretches are 1.0 and 0.5 seconds.
            seconds += static_cast<double>(tick - prev) * tempo / 1e6 / s_.division;
            prev = tick;
            tempo = t;
        }
        seconds += static_cast<double>(lastTick_ - prev) * tempo / 1e6 / s_.division;
        return seconds;
    }

    std::string_view bytes_;
    Bytes in_;
    MidiSummary s_;
    int declared_ = 0;
    // Ordered by tick, so changes from different tracks merge into one timeline; a tempo event at
    // tick 0 replaces the default.
    std::map<unsigned long, unsigned> tempoAt_{{0, 500000}};
    unsigned long lastTick_ = 0;
};

}  // namespace

MidiSummary readMidi(std::string_view bytes) { return MidiReader(bytes).read(); }

}  // namespace datatools
