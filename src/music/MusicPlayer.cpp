// SPDX-License-Identifier: GPL-3.0-or-later
#include "music/MusicPlayer.h"

#include <utility>

namespace grilou {

namespace {
// Turns song paths into driver requests raised through the interrupt layer. Loading puts the
// normalised path in emulated memory and passes its address in registers, while starting and
// stopping send only a code. Each public request runs ensureVector first, and the start time in
// the shared game state serves as song clock.
constexpr float kSecondsPerDay = 86400.0f;
}  // namespace

MusicPlayer::MusicPlayer(GameState& state, Clock clockSeconds, InterruptLayer& interrupts, PathResolver resolver)
    : state_(state), clockSeconds_(std::move(clockSeconds)), interrupts_(interrupts) {
    if (resolver) interrupts_.setPathResolver(std::move(resolver));
}

std::string MusicPlayer::normalizePath(std::string path) {
    if (path.find('.') == std::string::npos) path += ".MID";
    // The driver's handler reads up to the first NUL, so without one, bytes left by an earlier,
    // longer path would be appended.
    if (path.empty() || path.back() != '\0') path.push_back('\0');
    return path;
}

std::int16_t MusicPlayer::playMidi(const std::string& path) {
    const std::string normalized = normalizePath(path);
    ensureVector();
    sendLoad(normalized);
    state_.midiLoaded = -1;
    sendRequest(kStartSong);
    state_.midiStartTime = clockSeconds_();
    return -1;
}

void MusicPlayer::stopMidi() {
    ensureVector();
    sendRequest(kStopSong);
    state_.midiStartTime = 0;
}

void MusicPlayer::loadMidi(const std::string& path) {
    const std::string normalized = normalizePath(path);
    ensureVector();
    sendLoad(normalized);
    state_.midiLoaded = -1;
}

std::int16_t MusicPlayer::restartMidi() {
    if (state_.midiLoaded == 0) return 0;
    ensureVector();
    sendRequest(kStartSong);
    state_.midiStartTime = clockSeconds_();
    return -1;
}

float MusicPlayer::midiElapsed() {
    if (state_.midiStartTime == 0) return 0;
    float now = clockSeconds_();
    // Started at 86390 and read at 5: 86405 - 86390 gives 15 seconds. Only one midnight can be
    // made up for.
    if (now < state_.midiStartTime) now += kSecondsPerDay;  // midnight has passed
    return now - state_.midiStartTime;
}

void MusicPlayer::ensureVector() {
    // A vector already set in the state is kept; 0 counts as unset.
    if (state_.midiVector == 0) state_.midiVector = InterruptLayer::kMidiVector;
}

void MusicPlayer::sendLoad(const std::string& path) {
    // The path goes into our memory; the driver gets its address in DX:AX.
    interrupts_.memory().write(kPathOffset, path);
    RegisterBlock regs;
    regs.bx = kLoadSong;
    regs.ax = kPathOffset;
    // With segment 1000h, DX:AX is 1000:0100, which is byte 100h of the emulated memory.
    regs.dx = interrupts_.memory().segment();
    interrupts_.callInterrupt(state_.midiVector, regs);
}

void MusicPlayer::sendRequest(std::uint16_t code) {
    RegisterBlock regs;
    regs.bx = code;
    interrupts_.callInterrupt(state_.midiVector, regs);
}

}  // namespace grilou
