// SPDX-License-Identifier: GPL-3.0-or-later
#include "Song.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <sstream>
#include <stdexcept>

namespace datatools {
namespace {

// Compiles a song written in note letters into timed notes and writes those as a MIDI file with
// several tracks. parseSong reads the settings line by line, gathers each track's music and gives
// it to a VoiceParser once the next track or the end of the text is reached. VoiceParser reads
// commands through short-lived Readers, adding notes to its own track and tempo changes to a list
// shared by the song. Times are absolute ticks until trackChunk sorts the events and writes the
// gaps between them. Faults are thrown as ParseError and end in parseSong, which returns an empty
// Song and the message.
struct ParseError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The state of one instrument's line while its notes are read.
struct Voice {
    // With octave 4, readKey gives c the key 60.
    int octave = 4;
    int length = kTicksPerQuarter;  // default note length
    int velocity = 90;
    // Leaves a short gap before the next note: at 7, a note of 480 ticks sounds for 420.
    int gate = 7;  // eighths of a note that sound
    // Where the next note starts, counted from the beginning of the song.
    std::uint32_t tick = 0;
};

// A cursor over a stretch of text that it does not own. Its positions start at 0 in that stretch,
// and its faults name the one line it was given.
class Reader {
public:
    Reader(std::string_view text, int line) : text_(text), line_(line) {}

    bool done() {
        skipBlanks();
        return pos_ >= text_.size();
    }
    // Gives '\0' at the end of the text. take does not move past that, so reading on at the end is
    // harmless and repeatable.
    char peek() {
        skipBlanks();
        return pos_ < text_.size() ? text_[pos_] : '\0';
    }
    char take() {
        const char c = peek();
        if (c) ++pos_;
        return c;
    }
    // Skips blanks first, so a number may stand apart from its letter: "c 4" reads like "c4".
    bool hasNumber() {
        skipBlanks();
        return pos_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[pos_]));
    }
    // Takes digits only, with no sign, so a minus in front is reported as a missing number.
    int number() {
        if (!hasNumber()) fail("a number is expected");
        int n = 0;
        while (pos_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[pos_])))
            n = n * 10 + (text_[pos_++] - '0');
        return n;
    }
    // A note length: 1, 2, 4, 8, 16 or 32, then dots; nothing means the default.
    int length(int fallback) {
        int ticks = fallback;
        if (hasNumber()) {
            const int n = number();
            // Accepts whatever divides the ticks of a whole note exactly, so no length is rounded.
            if (n <= 0 || (4 * kTicksPerQuarter) % n != 0)
                fail("length " + std::to_string(n) + " does not divide a bar");
            ticks = 4 * kTicksPerQuarter / n;
        }
        // Each dot adds half of what the one before added: 480 ticks with two dots become 480 +
        // 240 + 120 = 840. Dots without a number extend the default length.
        int add = ticks / 2;
        while (pos_ < text_.size() && text_[pos_] == '.') {
            ++pos_;
            ticks += add;
            add /= 2;
        }
        return ticks;
    }
    [[noreturn]] void fail(const std::string& what) const {
        throw ParseError("line " + std::to_string(line_) + ": " + what);
    }
    std::size_t pos() const { return pos_; }
    // Lets readKey give back a character it has taken but cannot use.
    void seek(std::size_t p) { pos_ = p; }

private:
    // Bar lines count as blanks: they are there for the eye, and nothing checks that a bar is
    // full.
    void skipBlanks() {
        while (pos_ < text_.size() && (std::isspace(static_cast<unsigned char>(text_[pos_])) || text_[pos_] == '|'))
            ++pos_;
    }
    std::string_view text_;
    std::size_t pos_ = 0;
    int line_;
};

// The -1 for any other character doubles as the test for whether a command is a note. Only small
// letters count.
int semitoneOf(char letter) {
    switch (letter) {
    case 'c': return 0;
    case 'd': return 2;
    case 'e': return 4;
    case 'f': return 5;
    case 'g': return 7;
    case 'a': return 9;
    case 'b': return 11;
    }
    return -1;
}

// Reads the notes of one instrument (all its lines joined) into the track.
class VoiceParser {
public:
    // The tempo list belongs to the whole song, so a tempo change in one track applies to all of
    // them. Both references must outlive the parser.
    VoiceParser(SongTrack& track, std::vector<TempoChange>& tempos) : track_(track), tempos_(tempos) {}

    // Meant to be called once per parser: the voice's octave, length and tick are not reset here,
    // so a second call would carry on from the first.
    void run(std::string_view text, int firstLine) {
        // The music of a track can span many lines; each keeps its own number
        // so that faults point at the right place.
        std::istringstream in{std::string(text)};
        std::string line;
        int number = firstLine;
        std::string joined;
        std::vector<std::pair<std::size_t, int>> lineStarts;
        while (std::getline(in, line)) {
            lineStarts.emplace_back(joined.size(), number++);
            joined += line + "\n";
        }
        text_ = joined;
        lineStarts_ = lineStarts;
        pos_ = 0;
        sequence(false);
        // The end includes closing rests and the silent part of the last note, not just the last
        // sound.
        track_.endTick = voice_.tick;
    }

private:
    // The starts are in rising order, so the last one not beyond p wins.
    int lineAt(std::size_t p) const {
        int n = lineStarts_.empty() ? 0 : lineStarts_.front().second;
        for (const auto& [start, line] : lineStarts_)
            if (start <= p) n = line;
        return n;
    }
    // Starts a new view at pos_. Whoever uses it must add its pos() to pos_ afterwards, or the
    // same text is read again.
    Reader reader() { return {std::string_view(text_).substr(pos_), lineAt(pos_)}; }

    // Reads commands until the end, or until the closing ] of a repeat.
    void sequence(bool inRepeat) {
        for (;;) {
            Reader r = reader();
            if (r.done()) {
                if (inRepeat) r.fail("a repeat [ has no closing ]");
                return;
            }
            const char c = r.take();
            if (c == ']') {
                if (!inRepeat) r.fail("] without [");
                // Moves past the ] before returning, because the caller looks there for the repeat
                // count.
                pos_ += r.pos();
                return;
            }
            if (c == '[') {
                pos_ += r.pos();
                const std::size_t bodyStart = pos_;
                // A repeat reads its text again instead of copying notes, so changes of octave,
                // length or tempo carry over from pass to pass: "[c>]3" plays three notes, each an
                // octave above the last.
                sequence(true);
                Reader after = reader();
                // The first pass has already been played here, so the loop below starts at 1; a
                // count of 0 or 1 adds nothing, and no count means two passes.
                const int times = after.hasNumber() ? after.number() : 2;
                const std::size_t bodyEnd = pos_ + after.pos();
                for (int k = 1; k < times; ++k) {
                    pos_ = bodyStart;
                    sequence(true);
                }
                // The last pass stops just after the ], so this jumps over the count, which would
                // otherwise be read as a command.
                pos_ = bodyEnd;
                continue;
            }
            command(c, r);
            pos_ += r.pos();
        }
    }

    // Octave 4 with a gives (4 + 1) * 12 + 9 = 69. Signs add up, so "c++" is two semitones up. The
    // range is checked after them, since a sign can push a key over the edge.
    int readKey(char letter, Reader& r, int& octave) {
        int key = (octave + 1) * 12 + semitoneOf(letter);
        for (;;) {
            // Remembered so that the first character that is not a sign can go back for the next
            // reader.
            const std::size_t at = r.pos();
            const char m = r.take();
            if (m == '+' || m == '#') {
                ++key;
            } else if (m == '-') {
                --key;
            } else {
                r.seek(at);
                break;
            }
        }
        if (key < 0 || key > 127) r.fail("note out of the MIDI range");
        return key;
    }

    // Does not move the tick, so the notes of a chord can share one start; the caller moves it. At
    // least one tick sounds, since a length of 1 at gate 7 would round to 0.
    void addNote(int key, int ticks) {
        const int sounding = std::max(1, ticks * voice_.gate / 8);
        track_.notes.push_back({voice_.tick, static_cast<std::uint32_t>(sounding), key, voice_.velocity});
    }

    void command(char c, Reader& r) {
        if (semitoneOf(c) >= 0) {
            const int key = readKey(c, r, voice_.octave);
            const int ticks = r.length(voice_.length);
            const std::size_t index = track_.notes.size();
            addNote(key, ticks);
            lastIndices_ = {index};
            voice_.tick += static_cast<std::uint32_t>(ticks);  // note lengths are checked positive
            return;
        }
        switch (c) {
        case 'r':
            voice_.tick += static_cast<std::uint32_t>(r.length(voice_.length));
            // A tie after a rest then finds no notes to lengthen and only adds more silence.
            lastIndices_.clear();
            return;
        case 'n': {
            const int key = r.number();
            if (key > 127) r.fail("note number above 127");
            // Digits after n belong to the key, so this note always takes the default length.
            const int ticks = voice_.length;
            const std::size_t index = track_.notes.size();
            addNote(key, ticks);
            lastIndices_ = {index};
            voice_.tick += static_cast<std::uint32_t>(ticks);
            return;
        }
        case '(': {
            // A chord: notes sounding together, one length for all.
            std::vector<int> keys;
            // A copy, so < and > inside the chord do not shift the notes after it.
            int octave = voice_.octave;
            for (;;) {
                const char k = r.take();
                if (k == ')') break;
                if (k == '>') {
                    ++octave;
                    continue;
                }
                if (k == '<') {
                    --octave;
                    continue;
                }
                // This also ends a chord with no closing bracket, as take gives '\0' when the text
                // runs out.
                if (semitoneOf(k) < 0) r.fail(std::string("unexpected '") + k + "' in a chord");
                keys.push_back(readKey(k, r, octave));
            }
            if (keys.empty()) r.fail("empty chord");
            const int ticks = r.length(voice_.length);
            lastIndices_.clear();
            for (int key : keys) {
                lastIndices_.push_back(track_.notes.size());
                addNote(key, ticks);
            }
            voice_.tick += static_cast<std::uint32_t>(ticks);
            return;
        }
        case '^': {
            // Tie: lengthens the notes just played by another length.
            const int ticks = r.length(voice_.length);
            // The length is worked out anew from the note's start, so the gate applies once to the
            // whole: two tied lengths of 480 at gate 7 give 960 * 7 / 8 = 840, not 420 + 420.
            // Indices are kept rather than pointers because the list of notes can move as it
            // grows.
            for (std::size_t i : lastIndices_) {
                NoteEvent& n = track_.notes[i];
                n.length = (voice_.tick + static_cast<std::uint32_t>(ticks) - n.tick) *
                           static_cast<std::uint32_t>(voice_.gate) / 8;
            }
            voice_.tick += static_cast<std::uint32_t>(ticks);
            return;
        }
        case 'o':
            voice_.octave = r.number();
            if (voice_.octave > 9) r.fail("octave above 9");
            return;
        // These are not checked here; readKey reports an octave that is out of range once a note
        // uses it.
        case '>': ++voice_.octave; return;
        case '<': --voice_.octave; return;
        case 'l': voice_.length = r.length(voice_.length); return;
        case 'v':
            voice_.velocity = r.number();
            if (voice_.velocity < 1 || voice_.velocity > 127) r.fail("velocity must be 1 to 127");
            return;
        case 'q':
            voice_.gate = r.number();
            if (voice_.gate < 1 || voice_.gate > 8) r.fail("gate must be 1 to 8");
            return;
        case 't': {
            const int bpm = r.number();
            if (bpm < 20 || bpm > 400) r.fail("tempo must be 20 to 400");
            // Stored in reading order, track by track; parseSong sorts the list by tick at the
            // end.
            tempos_.push_back({voice_.tick, static_cast<double>(bpm)});
            return;
        }
        default: r.fail(std::string("unknown command '") + c + "'");
        }
    }

    SongTrack& track_;
    std::vector<TempoChange>& tempos_;
    Voice voice_;
    // Owned here because every Reader looks straight into it.
    std::string text_;
    // Pairs of an offset in text_ and the line number that starts there.
    std::vector<std::pair<std::size_t, int>> lineStarts_;
    std::size_t pos_ = 0;
    std::vector<std::size_t> lastIndices_;  // the notes a tie ^ lengthens
};

void put16(std::string& out, int v) {
    out += static_cast<char>((v >> 8) & 0xFF);
    out += static_cast<char>(v & 0xFF);
}
void put32(std::string& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((v >> shift) & 0xFF);
}
// MIDI's variable-length number: seven bits to a byte, highest group first, the top bit set on all
// but the last byte. The groups are collected lowest first and written backwards: 480 becomes 0x83
// 0x60. Five bytes are enough for any 32-bit value.
void putVarLen(std::string& out, std::uint32_t v) {
    char bytes[5];
    int n = 0;
    bytes[n++] = static_cast<char>(v & 0x7F);
    while (v >>= 7) bytes[n++] = static_cast<char>(0x80 | (v & 0x7F));
    while (n) out += bytes[--n];
}

// One MIDI message without its delta time, which trackChunk adds once the order is settled.
struct RawEvent {
    std::uint32_t tick;
    int order;  // at one tick: controls first, then note-offs, then note-ons
    std::string bytes;
};

std::string chunk(const char* id, const std::string& body) {
    std::string out(id, 4);
    put32(out, static_cast<std::uint32_t>(body.size()));
    return out + body;
}

std::string trackChunk(std::vector<RawEvent> events, std::uint32_t endTick) {
    // The sort is stable so that events equal in tick and order stay as they were added. Note-offs
    // go before note-ons because, at gate 8, a repeated key ends on the very tick it starts again
    // and would otherwise be silenced at once.
    std::stable_sort(events.begin(), events.end(), [](const RawEvent& a, const RawEvent& b) {
        return a.tick != b.tick ? a.tick < b.tick : a.order < b.order;
    });
    std::string body;
    std::uint32_t now = 0;
    for (const auto& e : events) {
        putVarLen(body, e.tick - now);
        now = e.tick;
        body += e.bytes;
    }
    // Puts the end of track at endTick, or at the last event if that is later, so the unsigned
    // difference cannot wrap.
    putVarLen(body, std::max(endTick, now) - now);
    body += "\xFF\x2F";
    // The zero length is added on its own, since a '\0' inside the literal above would end it
    // early.
    body += '\0';
    return chunk("MTrk", body);
}

std::string meta(int type, const std::string& data) {
    std::string out;
    out += '\xFF';
    out += static_cast<char>(type);
    putVarLen(out, static_cast<std::uint32_t>(data.size()));
    return out + data;
}

}  // namespace

Song parseSong(std::string_view text, std::string& error) {
    Song song;
    // No more than 15 tracks are accepted, so the vector never grows past this and current stays
    // valid.
    song.tracks.reserve(16);  // tracks are filled through a pointer while read
    error.clear();
    try {
        std::istringstream in{std::string(text)};
        std::string line;
        int number = 0;
        SongTrack* current = nullptr;
        std::string music;
        int musicLine = 0;
        int loopBar = 0;  // 0: the song plays once
        // Parses the music gathered for the current track. Before the first track there is none,
        // and it does nothing of note.
        auto finish = [&] {
            if (current) VoiceParser(*current, song.tempos).run(music, musicLine);
            music.clear();
        };
        while (std::getline(in, line)) {
            ++number;
            if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
            std::istringstream words(line);
            std::string head;
            words >> head;
            auto fail = [&](const std::string& what) {
                throw ParseError("line " + std::to_string(number) + ": " + what);
            };
            if (head == "title") {
                std::getline(words >> std::ws, song.title);
            } else if (head == "tempo") {
                double bpm = 0;
                if (!(words >> bpm) || bpm < 20 || bpm > 400) fail("tempo must be 20 to 400");
                song.tempos.push_back({0, bpm});
            } else if (head == "time") {
                if (!(words >> song.beatsPerBar >> song.beatUnit)) fail("time needs two numbers");
            } else if (head == "loop") {
                // "loop" alone loops from the start; "loop N" from the start of bar N.
                loopBar = 1;
                // With nothing after the word, bar 1 stands; anything else has to be a number.
                if (!(words >> std::ws).eof() && (!(words >> loopBar) || loopBar < 1))
                    fail("loop wants a bar number from 1");
            } else if (head == "track") {
                finish();
                if (song.tracks.size() >= 15) fail("at most 15 tracks");
                song.tracks.emplace_back();
                current = &song.tracks.back();
                words >> current->name;
                current->channel = static_cast<int>(song.tracks.size() - 1);
                // The first nine tracks get channels 0 to 8 and later ones skip 9, so the
                // fifteenth gets 15, the last there is. That is where the limit of 15 tracks comes
                // from.
                if (current->channel >= 9) ++current->channel;  // channel 10 is for drums only
                std::string key;
                // Settings come in pairs of name and number. drums needs a number too, but beyond
                // the range check its value has no effect.
                while (words >> key) {
                    int value = 0;
                    if (!(words >> value)) fail("'" + key + "' needs a number");
                    if (key == "program") current->program = value;
                    else if (key == "volume") current->volume = value;
                    else if (key == "pan") current->pan = value;
                    else if (key == "reverb") current->reverb = value;
                    else if (key == "drums") current->channel = 9;
                    else fail("unknown track setting '" + key + "'");
                    if (value < 0 || value > 127) fail("'" + key + "' must be 0 to 127");
                }
                musicLine = number + 1;
            } else if (!head.empty()) {
                if (!current) fail("music before the first track");
                music += line + "\n";
                continue;
            }
            // Stands in for a blank or settings line among the music, so line numbers in later
            // faults stay right.
            if (current && head != "track") music += "\n";
        }
        finish();
        if (song.tracks.empty()) throw ParseError("the song has no track");
        if (song.tempos.empty()) song.tempos.push_back({0, 120});
        if (loopBar > 0) {
            // A bar of 3/4 and one of 6/8 both come to three quarter notes.
            const auto barTicks = static_cast<std::uint32_t>(4 * kTicksPerQuarter * song.beatsPerBar / song.beatUnit);
            const std::uint32_t tick = static_cast<std::uint32_t>(loopBar - 1) * barTicks;
            // The end of the first track is the measure here, even if another track is longer.
            if (tick >= song.tracks.front().endTick) throw ParseError("the loop starts after the end of the song");
            song.loopTick = tick;
        }
        // Stable, so of two tempos at one tick the one read later is also written later.
        std::stable_sort(song.tempos.begin(), song.tempos.end(),
                         [](const TempoChange& a, const TempoChange& b) { return a.tick < b.tick; });
    } catch (const ParseError& e) {
        error = e.what();
        return {};
    }
    return song;
}

std::string writeMidi(const Song& song) {
    // The latest end of any track or note, given to every track so that they all finish together.
    std::uint32_t end = 0;
    for (const auto& t : song.tracks) {
        end = std::max(end, t.endTick);
        for (const auto& n : t.notes) end = std::max(end, n.tick + n.length);
    }

    std::string file;
    std::string header;
    put16(header, 1);
    // One more than the song's tracks, for the conductor track.
    put16(header, static_cast<int>(song.tracks.size() + 1));
    put16(header, kTicksPerQuarter);
    file += chunk("MThd", header);

    // The conductor track: title, metre, tempo.
    std::vector<RawEvent> conductor;
    conductor.push_back({0, 0, meta(0x03, song.title)});
    // MIDI gives the lower number of the metre as a power of two: 4 is sent as 2 and 8 as 3.
    int unitPower = 0;
    while ((1 << unitPower) < song.beatUnit) ++unitPower;
    conductor.push_back(
        {0, 0, meta(0x58, std::string{static_cast<char>(song.beatsPerBar), static_cast<char>(unitPower), 24, 8})});
    for (const auto& t : song.tempos) {
        // MIDI states tempo as microseconds per quarter note in three bytes: 120 gives 500000. The
        // slowest tempo the parser accepts, 20, gives 3000000, which still fits.
        const auto micros = static_cast<std::uint32_t>(std::lround(60'000'000.0 / t.bpm));
        conductor.push_back(
            {t.tick, 0,
             meta(0x51, std::string{static_cast<char>(micros >> 16), static_cast<char>((micros >> 8) & 0xFF),
                                    static_cast<char>(micros & 0xFF)})});
    }
    if (song.loopTick) conductor.push_back({*song.loopTick, 0, meta(0x06, kLoopStartMarker)});
    file += trackChunk(conductor, end);

    for (const auto& t : song.tracks) {
        std::vector<RawEvent> events;
        // The channel fills the low four bits of each status byte below, so it must be 0 to 15.
        const char ch = static_cast<char>(t.channel);
        events.push_back({0, 0, meta(0x03, t.name)});
        auto control = [&](int number, int value) {
            events.push_back(
                {0, 0, std::string{static_cast<char>(0xB0 | ch), static_cast<char>(number), static_cast<char>(value)}});
        };
        // Channel 9, counted from 0, is the drum channel in General MIDI, so no instrument is
        // chosen for it.
        if (t.channel != 9)
            events.push_back({0, 0, std::string{static_cast<char>(0xC0 | ch), static_cast<char>(t.program)}});
        // Controllers 7, 10 and 91 are volume, pan and reverb. Order 0 places them ahead of a note
        // at tick 0.
        control(7, t.volume);
        control(10, t.pan);
        control(91, t.reverb);
        for (const auto& n : t.notes) {
            events.push_back(
                {n.tick, 2,
                 std::string{static_cast<char>(0x90 | ch), static_cast<char>(n.key), static_cast<char>(n.velocity)}});
            // Order 1 puts the note-off ahead of any note-on at the same tick; 0x40 is the usual
            // neutral release velocity.
            events.push_back(
                {n.tick + n.length, 1, std::string{static_cast<char>(0x80 | ch), static_cast<char>(n.key), 0x40}});
        }
        file += trackChunk(events, end);
    }
    return file;
}

}  // namespace datatools
