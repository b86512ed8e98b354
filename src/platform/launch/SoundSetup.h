// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The music back end the command line asks for: its checks before the screen
// is taken, the driver itself, and why there is no sound once it is over.

#include <memory>
#include <string>

#include "music/MidiDriver.h"
#include "platform/CommandLine.h"

namespace grilou {

// Whether the player wants music at all (no --mute, a volume above 0).
bool musicOn(const CommandLine& options);

// What the player asked of the sound that cannot be: a SoundFont that is not
// one, an audio driver this FluidSynth does not have. Empty when all is well.
std::string soundOptionError(const CommandLine& options, const Messages& messages);

// The FluidSynth driver with the player's settings, or the silent one.
std::unique_ptr<MidiDriver> makeMidiDriver(const CommandLine& options);

// Why the music was silent (no device, no SoundFont), as the message to give
// once the game is over ("no sound: ..."); empty when it played or was not
// wanted. Waits for the driver to finish setting itself up: while it loads a
// SoundFont, standard error is lent to the sound libraries, so nothing may be
// printed before this returns.
std::string noSoundNotice(const CommandLine& options, MidiDriver& driver, const Messages& messages);

}  // namespace grilou
