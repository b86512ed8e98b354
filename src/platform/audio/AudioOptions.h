// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How the game's music reaches the speakers.

#include <optional>
#include <string>
#include <vector>

namespace grilou {

struct AudioOptions {
    // --soundfont FILE; when empty the default General MIDI SoundFont is used
    // (see findDefaultSoundFont).
    std::optional<std::string> soundFont;
    // The audio back ends tried in this order; when none opens, the music is
    // silent and the game plays on (--audio-driver NAME tries that one only).
    std::vector<std::string> audioDrivers = {"pulseaudio", "alsa", "oss"};
    // --volume, 0 to 100. At the default the loudest song peaks well below
    // full scale; 100 is twice as loud.
    int volume = kDefaultVolume;
    static constexpr int kDefaultVolume = 50;
    // False: no audio device at all; samples are pulled with render() (tests).
    bool openAudioDevice = true;
    // Where the sound library's messages are appended; empty keeps them in
    // memory only (audioLogLines()). Nothing ever goes to the terminal.
    std::string logFile;
};

}  // namespace grilou
