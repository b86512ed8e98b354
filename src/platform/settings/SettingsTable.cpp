// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/settings/SettingsTable.h"

#include <vector>

#include "platform/KeyNames.h"
#include "platform/lang/Messages.h"

namespace grilou {

namespace {

// One line per setting: a new option that makes sense as a setting adds its
// line here, and the man page documents it (a test checks that it does).
// The words are French, said in the language asked for.
constexpr std::string_view kSwitch = messageText("true ou false");

const SettingRow kOptions[] = {
    {"data", "--data", "DIR", &CommandLine::dataDir, messageText("le dossier qui contient stages/, img/ et midi/")},
    {"saves", "--saves", "DIR", &CommandLine::savesDir, messageText("le dossier des parties sauvegardées")},
    {"lang", "--lang", "fr|en", &CommandLine::language,
     messageText("la langue des textes du jeu ; le français par défaut")},
    {"mute", "--mute", kSwitch, &CommandLine::mute, messageText("pas de musique")},
    {"volume", "--volume", "N", &CommandLine::volume,
     messageText("le volume de la musique, de 0 (muet) à 100 ; 50 par défaut")},
    {"soundfont", "--soundfont", "FILE", &CommandLine::soundFont,
     messageText("jouer la musique avec cette SoundFont (.sf2)")},
    {"audio-driver", "--audio-driver", "NAME", &CommandLine::audioDriver,
     messageText("jouer par ce pilote audio seulement")},
    {"window", "--window", kSwitch, &CommandLine::window,
     messageText("jouer dans une fenêtre à lui au lieu du terminal")},
    {"speech", "--speech", kSwitch, &CommandLine::speech,
     messageText("dire les textes dans la langue du jeu par speech-dispatcher (F1 : où suis-je, F2 : encore)")},
    {"fullscreen", "--fullscreen", kSwitch, &CommandLine::fullscreen,
     messageText("avec --window, commencer en plein écran")},
    {"scale", "--scale", "N", &CommandLine::scale,
     messageText("avec --window, commencer à N fois 720x400 (0, par défaut : la plus grande qui tient)")},
    {"aspect", "--aspect", messageText("4:3 ou square"), &CommandLine::aspect,
     messageText("avec --window, étirer l'écran à la forme 4:3 d'un moniteur de PC, ou garder des pixels "
                 "carrés (par défaut)")},
};

}  // namespace

std::span<const SettingRow> optionSettings() { return kOptions; }
// The key map's lines: the named keys that other keys may stand for.
std::span<const SettingRow> keyMapSettings() {
    static const std::vector<SettingRow> rows = [] {
        std::vector<SettingRow> mapped;
        for (const KeyName& key : keyNames())
            if (!key.mapHelp.empty()) mapped.push_back({key.name, "", "KEYS", key.code, key.mapHelp});
        return mapped;
    }();
    return rows;
}

}  // namespace grilou
