// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/launch/SoundSetup.h"

#include <algorithm>
#include <vector>

#include "console/OutsideText.h"
#include "music/SilentMidiDriver.h"
#include "platform/audio/FluidSynthDriver.h"
#include "platform/audio/SoundFontSearch.h"

namespace grilou {

// Turns the sound options into a driver, with musicOn as the gate in front of each step: when
// music is off there is nothing to check, the silent driver is used and no notice is given. Only a
// volume of exactly 0 counts as off; a negative one means that none was chosen, and makeMidiDriver
// then leaves the default.
bool musicOn(const CommandLine& options) { return !options.mute && options.volume != 0; }

std::string soundOptionError(const CommandLine& options, const Messages& messages) {
    if (!musicOn(options)) return {};
    if (!options.soundFont.empty()) {
        const std::string problem = checkSoundFont(options.soundFont);
        if (!problem.empty())
            return messages.said("--soundfont {} : {}", {outsideText(options.soundFont), messages.said(problem)});
    }
    if (!options.audioDriver.empty()) {
        const std::vector<std::string> offered = availableAudioDrivers();
        // The name must match an offered one exactly, case included.
        if (std::find(offered.begin(), offered.end(), options.audioDriver) == offered.end()) {
            std::string names;
            // Each name brings its own leading space, which is why the message has none before its
            // placeholder: names a and b give "(offerts : a b)".
            for (const std::string& name : offered) names += " " + name;
            return messages.said("--audio-driver {} n'est pas offert ici (offerts :{})",
                                 {outsideText(options.audioDriver), names});
        }
    }
    return {};
}

std::unique_ptr<MidiDriver> makeMidiDriver(const CommandLine& options) {
    if (!musicOn(options)) return std::make_unique<SilentMidiDriver>();
    AudioOptions audio;
    if (!options.soundFont.empty()) audio.soundFont = options.soundFont;
    // The player's driver replaces the whole default list, so no other is listed to fall back on.
    if (!options.audioDriver.empty()) audio.audioDrivers = {options.audioDriver};
    if (options.volume >= 0) audio.volume = options.volume;
    return makeFluidSynthDriver(audio);
}

std::string noSoundNotice(const CommandLine& options, MidiDriver& driver, const Messages& messages) {
    if (!musicOn(options)) return {};
    const SilentReason why = noSoundReason(driver);
    if (why.empty()) return {};
    // The reason is translated with its own value first, then set into the outer message as
    // finished text.
    return messages.said("pas de son : {}", {messages.said(why.french, {why.value})});
}

}  // namespace grilou
