// SPDX-License-Identifier: GPL-3.0-or-later
#include "music/InterruptLayer.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "game/DataPaths.h"
#include "music/MidiDriver.h"

namespace grilou {

namespace {

// The flag bits an "load AH into flags" instruction can set: sign, zero,
// auxiliary carry, parity, carry. Bit 1 of the flags register always reads 1.
constexpr std::uint16_t kLoadableFlags = 0x00D5;
constexpr std::uint16_t kAlwaysSetFlag = 0x0002;

}  // namespace

std::size_t EmulatedMemory::write(std::uint16_t offset, const std::string& bytes) {
    const std::size_t room = kSize - offset;
    const std::size_t count = std::min(room, bytes.size());
    std::copy_n(bytes.begin(), count, bytes_.begin() + offset);
    return count;
}

std::uint8_t EmulatedMemory::byteAt(std::uint16_t segment, std::uint16_t offset) const {
    // Real-mode address: segment * 16 + offset. Another segment value can
    // still point into our 64 KiB when the two overlap.
    const long linear = static_cast<long>(segment) * 16 + offset;
    const long base = static_cast<long>(segment_) * 16;
    if (linear < base || linear >= base + static_cast<long>(kSize)) return 0;
    return bytes_[static_cast<std::size_t>(linear - base)];
}

std::string EmulatedMemory::readText(std::uint16_t segment, std::uint16_t offset) const {
    std::string text;
    for (std::uint32_t at = offset; at < kSize; ++at) {
        const std::uint8_t byte = byteAt(segment, static_cast<std::uint16_t>(at));
        if (byte == 0) break;
        text.push_back(static_cast<char>(byte));
    }
    return text;
}

InterruptLayer::InterruptLayer() : memory_(kProgramSegment) {}

void InterruptLayer::setVector(int number, Handler handler) {
    vectors_[static_cast<std::size_t>(number & 0xFF)] = std::move(handler);
}

void InterruptLayer::installMidiDriver(MidiDriver& driver, int number) {
    setVector(number, [this, &driver](RegisterBlock& regs, EmulatedMemory& memory) {
        switch (regs.bx) {
        case kLoadSong: {
            const std::string gamePath = memory.readText(regs.dx, regs.ax);
            driver.load(hostPath(gamePath), gamePath);
            break;
        }
        case kStartSong: driver.start(); break;
        case kStopSong: driver.stop(); break;
        default: break;  // not a request of this driver: nothing happens
        }
    });
}

void InterruptLayer::setPathResolver(PathResolver resolver) { resolver_ = std::move(resolver); }

std::string InterruptLayer::hostPath(const std::string& gamePath) const {
    return resolver_ ? resolver_(gamePath) : gamePathToHost(gamePath);
}

std::string InterruptLayer::callInterrupt(int number, RegisterBlock& regs) {
    // Load the block as the call routine would.
    regs.flags = static_cast<std::uint16_t>((regs.flags & kLoadableFlags) | kAlwaysSetFlag);
    if (regs.ds == 0) regs.ds = memory_.segment();
    if (regs.es == 0) regs.es = memory_.segment();

    const Handler& handler = vectors_[static_cast<std::size_t>(number & 0xFF)];
    if (handler) {
        handler(regs, memory_);
        // The result table only keeps the low byte of the flags register.
        regs.flags &= 0x00FF;
    }
    return registerText(number, regs);
}

std::string registerText(int number, const RegisterBlock& regs) {
    char text[8 + 10 * 5 + 1];
    int length = std::snprintf(text, sizeof text, "%X", static_cast<unsigned>(number & 0xFFFF));
    for (std::uint16_t value :
         {regs.flags, regs.ax, regs.bx, regs.cx, regs.dx, regs.di, regs.si, regs.bp, regs.ds, regs.es}) {
        length += std::snprintf(text + length, sizeof text - static_cast<std::size_t>(length), ",%04X",
                                static_cast<unsigned>(value));
    }
    return std::string(text, static_cast<std::size_t>(length));
}

std::string gamePathToHost(const std::string& gamePath) { return DataPaths{}.hostPath(gamePath); }

}  // namespace grilou
