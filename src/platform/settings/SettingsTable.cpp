// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/settings/SettingsTable.h"

#include "host/Keys.h"

namespace grilou {

namespace {

// One line per setting: a new option that makes sense as a setting adds its
// line here, and the man page documents it (a test checks that it does).
const SettingRow kOptions[] = {
    {"data", "--data", "DIR", &CommandLine::dataDir, "the folder holding stages/, img/ and midi/"},
    {"saves", "--saves", "DIR", &CommandLine::savesDir, "the folder for saved games"},
    {"mute", "--mute", "true or false", &CommandLine::mute, "no music"},
    {"volume", "--volume", "N", &CommandLine::volume, "music volume from 0 (silent) to 100; 50 by default"},
    {"soundfont", "--soundfont", "FILE", &CommandLine::soundFont, "play the music with this SoundFont (.sf2)"},
    {"audio-driver", "--audio-driver", "NAME", &CommandLine::audioDriver, "play through this audio driver only"},
    {"window", "--window", "true or false", &CommandLine::window,
     "play in a window of its own instead of the terminal"},
    {"speech", "--speech", "true or false", &CommandLine::speech,
     "speak the texts in French through speech-dispatcher (F1: where am I, F2: again)"},
    {"fullscreen", "--fullscreen", "true or false", &CommandLine::fullscreen, "with --window, start in full screen"},
    {"scale", "--scale", "N", &CommandLine::scale,
     "with --window, start at N times 720x400 (0, the default: the largest that fits)"},
    {"aspect", "--aspect", "4:3 or square", &CommandLine::aspect,
     "with --window, stretch the screen to the 4:3 shape of a PC monitor, or keep square pixels (the default)"},
};

const SettingRow kKeyMap[] = {
    {"up", "", "KEYS", &keys::kUp, "other keys for the up arrow"},
    {"down", "", "KEYS", &keys::kDown, "other keys for the down arrow"},
    {"left", "", "KEYS", &keys::kLeft, "other keys for the left arrow"},
    {"right", "", "KEYS", &keys::kRight, "other keys for the right arrow"},
    {"enter", "", "KEYS", &keys::kEnter, "other keys for Enter"},
    {"esc", "", "KEYS", &keys::kEsc, "other keys for Esc"},
};

}  // namespace

std::span<const SettingRow> optionSettings() { return kOptions; }
std::span<const SettingRow> keyMapSettings() { return kKeyMap; }

}  // namespace grilou
