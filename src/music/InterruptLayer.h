// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Our stand-in for the PC's software interrupts: the driver call the music
// player is written against, kept as a layer of its own although the player
// is its only caller. A modern machine has no
// resident drivers, so the game's "INT n" goes through this layer instead:
// a table of 256 vectors, each either empty or holding a handler, and one
// 64 KiB segment of emulated memory through which callers hand over data by
// segment:offset (the music player puts its song path there).
//
// Usage:
//     InterruptLayer interrupts;
//     interrupts.installMidiDriver(driver);          // at 81h
//     interrupts.setPathResolver(toHostPath);        // game path -> host path
//     RegisterBlock regs;  regs.bx = 0x0501;
//     std::string text = interrupts.callInterrupt(0x81, regs);
//
// callInterrupt behaves as the assembled call routine would on the processor:
// only the sign, zero, auxiliary-carry, parity and carry bits of the low byte
// of `flags` can be loaded (bit 1 always reads back as 1); DS and ES keep the
// program's own segment when the block holds 0 for them; the block receives
// the registers as they are after the interrupt. An empty vector, or a request
// a handler does not know, changes nothing.

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "music/RegisterBlock.h"

namespace grilou {

// The MIDI driver's requests, passed in BX.
inline constexpr std::uint16_t kLoadSong = 0x0500;
inline constexpr std::uint16_t kStartSong = 0x0501;
inline constexpr std::uint16_t kStopSong = 0x0502;

class MidiDriver;

// One real-mode segment of memory belonging to the program.
class EmulatedMemory {
public:
    static constexpr std::size_t kSize = 0x10000;

    explicit EmulatedMemory(std::uint16_t segment) : segment_(segment) {}

    std::uint16_t segment() const { return segment_; }

    // Copies bytes in at an offset of our segment; what would run past the
    // end of the segment is dropped. Returns the number of bytes written.
    std::size_t write(std::uint16_t offset, const std::string& bytes);

    // The byte at segment:offset. Addresses outside our segment read as 0,
    // as memory that belongs to nobody.
    std::uint8_t byteAt(std::uint16_t segment, std::uint16_t offset) const;

    // The text starting at segment:offset, up to (not including) its NUL.
    // Stops at the end of the segment if no NUL comes first.
    std::string readText(std::uint16_t segment, std::uint16_t offset) const;

private:
    std::uint16_t segment_;
    std::array<std::uint8_t, kSize> bytes_{};
};

class InterruptLayer {
public:
    // The program's own data segment: DS and ES hold it unless a block sets them.
    static constexpr std::uint16_t kProgramSegment = 0x1000;
    // The vector at which the MIDI driver sits by default.
    static constexpr int kMidiVector = 0x81;

    // A handler sees the registers as loaded and may change them.
    using Handler = std::function<void(RegisterBlock& regs, EmulatedMemory& memory)>;
    using PathResolver = std::function<std::string(const std::string& gamePath)>;

    InterruptLayer();

    EmulatedMemory& memory() { return memory_; }
    const EmulatedMemory& memory() const { return memory_; }

    // Puts a handler at a vector (0-255); an empty handler clears the vector.
    void setVector(int number, Handler handler);

    // Installs the MIDI driver's requests at a vector: BX 0500h loads the
    // file whose NUL-ended path is at DX:AX, 0501h starts, 0502h stops. The
    // registers come back unchanged. The driver must outlive the layer's use.
    void installMidiDriver(MidiDriver& driver, int number = kMidiVector);

    // Maps a game path ("midi\foret.mid") to the host path the driver opens.
    // Until one is set, backslashes simply become slashes.
    void setPathResolver(PathResolver resolver);
    std::string hostPath(const std::string& gamePath) const;

    // Raises interrupt `number` with the block; the block receives the
    // registers after the call, and the result is their registerText.
    // Only the low byte of the number selects the vector, as in "INT n".
    std::string callInterrupt(int number, RegisterBlock& regs);

private:
    EmulatedMemory memory_;
    std::array<Handler, 256> vectors_;
    PathResolver resolver_;
};

// The interrupt number in upper-case hexadecimal without leading zeros, then
// ",XXXX" for each of the ten registers in block order. For 81h this is 52
// characters with AX in characters 9 to 12.
std::string registerText(int number, const RegisterBlock& regs);

// Backslashes become the host's separator; nothing else changes.
std::string gamePathToHost(const std::string& gamePath);

}  // namespace grilou
