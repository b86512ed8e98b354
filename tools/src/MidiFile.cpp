#include "MidiFile.h"

#include <algorithm>
#include <map>
#include <string>

namespace datatools {
namespace {

class Bytes {
 public:
  Bytes(std::string_view data) : data_(data) {}
  bool left(std::size_t n) const { return pos_ + n <= data_.size(); }
  std::size_t pos() const { return pos_; }
  unsigned byte() { return left(1) ? static_cast<unsigned char>(data_[pos_++]) : (bad_ = true, 0u); }
  unsigned be(int n) {
    unsigned v = 0;
    for (int i = 0; i < n; ++i) v = (v << 8) | byte();
    return v;
  }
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
    pos_ = std::min(data_.size(), pos_ + n);
  }
  bool bad() const { return bad_; }

 private:
  std::string_view data_;
  std::size_t pos_ = 0;
  bool bad_ = false;
};

}  // namespace

MidiSummary readMidi(std::string_view bytes) {
  MidiSummary s;
  Bytes in(bytes);
  auto problem = [&](const std::string& p) { s.problems.push_back(p); };
  if (bytes.substr(0, 4) != "MThd") {
    problem("no MThd header");
    return s;
  }
  in.skip(4);
  if (in.be(4) != 6) problem("header length is not 6");
  s.format = static_cast<int>(in.be(2));
  const int declared = static_cast<int>(in.be(2));
  s.division = static_cast<int>(in.be(2));
  if (s.format != 0 && s.format != 1) problem("format " + std::to_string(s.format) + " (0 or 1 expected)");
  if (s.division <= 0 || s.division >= 0x8000) problem("division is not in ticks per quarter note");
  if (s.format == 0 && declared != 1) problem("format 0 with more than one track");

  std::map<unsigned long, unsigned> tempoAt{{0, 500000}};
  unsigned long lastTick = 0;
  auto noteLoop = [&](unsigned long tick) {
    if (s.loopTick >= 0 && static_cast<unsigned long>(s.loopTick) != tick) problem("more than one loop point");
    s.loopTick = static_cast<long>(tick);
  };
  while (in.left(8) && !in.bad()) {
    const std::size_t at = in.pos();
    const std::string id(bytes.substr(at, 4));
    in.skip(4);
    const unsigned length = in.be(4);
    const std::size_t end = in.pos() + length;
    if (id != "MTrk") {
      in.skip(length);
      continue;
    }
    ++s.trackCount;
    if (end > bytes.size()) {
      problem("track " + std::to_string(s.trackCount) + " runs past the end of the file");
      break;
    }
    unsigned long tick = 0;
    unsigned status = 0;
    bool ended = false;
    std::map<int, int> sounding;  // channel*128+key -> open notes
    while (in.pos() < end && !in.bad()) {
      if (ended) {
        problem("events after the end of track " + std::to_string(s.trackCount));
        break;
      }
      tick += in.varLen();
      unsigned b = in.byte();
      if (b == 0xFF) {
        const unsigned type = in.byte();
        const unsigned n = in.varLen();
        if (type == 0x2F) {
          ended = true;
        } else if (type == 0x51) {
          if (n != 3) problem("tempo event of wrong size");
          tempoAt[tick] = in.be(3);
          continue;
        } else if (type == 0x06 && in.left(n) && bytes.substr(in.pos(), n) == "loopStart") {
          noteLoop(tick);
        }
        in.skip(n);
        continue;
      }
      if (b == 0xF0 || b == 0xF7) {
        in.skip(in.varLen());
        continue;
      }
      if (b & 0x80) {
        status = b;
        b = in.byte();
      } else if (!status) {
        problem("running status with no status before it");
        break;
      }
      const unsigned kind = status & 0xF0;
      const int channel = static_cast<int>(status & 0x0F);
      if (b > 127) problem("data byte above 127");
      unsigned second = 0;
      if (kind != 0xC0 && kind != 0xD0) second = in.byte();
      if (second > 127) problem("data byte above 127");
      if (kind == 0x90 && second > 0) {
        ++s.noteCount;
        ++sounding[channel * 128 + static_cast<int>(b)];
      } else if (kind == 0x80 || kind == 0x90) {
        auto& open = sounding[channel * 128 + static_cast<int>(b)];
        if (open == 0) problem("note off with no note on");
        else --open;
      } else if (kind == 0xC0) {
        s.programs.push_back(static_cast<int>(b));
      } else if (kind == 0xB0 && b == 111) {
        noteLoop(tick);
      }
    }
    if (!ended) problem("track " + std::to_string(s.trackCount) + " has no end of track");
    for (const auto& [key, open] : sounding)
      if (open) problem("a note is never released in track " + std::to_string(s.trackCount));
    if (in.pos() != end) problem("track " + std::to_string(s.trackCount) + " length does not match its events");
    lastTick = std::max(lastTick, tick);
  }
  if (in.bad()) problem("the file ends in the middle of an event");
  if (s.trackCount != declared) problem("the header counts " + std::to_string(declared) + " tracks, the file has " +
                                        std::to_string(s.trackCount));
  s.endTick = static_cast<long>(lastTick);
  if (s.division > 0) {
    unsigned long prev = 0;
    unsigned tempo = 500000;
    for (const auto& [tick, t] : tempoAt) {
      if (tick > lastTick) break;
      s.seconds += static_cast<double>(tick - prev) * tempo / 1e6 / s.division;
      prev = tick;
      tempo = t;
    }
    s.seconds += static_cast<double>(lastTick - prev) * tempo / 1e6 / s.division;
  }
  return s;
}

}  // namespace datatools
