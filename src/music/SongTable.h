// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The songs of the game and the song each stage starts when it is entered.
// Every moment that plays a song calls MusicPlayer::playMidi with
// state.midiDir + one of these names:
//     stage start       songForStage(state.stage), when it has one
//     door into stage 11  kSongPokeash, before stage 11 is loaded
//     random battle     stopMidi(), then state.battleSongPath (kSongBattle)
//     battle over       stopMidi(), then kSongForest
//     dragon appears    kSongBoss;  dragon beaten  kSongVictory
//     battle lost       kSongDefeat
//     Esc in main loop  stopMidi(), then the end

#include <optional>
#include <string>

namespace grilou {

inline constexpr const char* kSongStart = "debut.mid";
inline constexpr const char* kSongForest = "foret.mid";
inline constexpr const char* kSongVillage = "village1.mid";
inline constexpr const char* kSongHouse = "maison.mid";
inline constexpr const char* kSongShop = "shop.mid";
inline constexpr const char* kSongPokeash = "pokeash.mid";
inline constexpr const char* kSongBattle = "battle.mid";
inline constexpr const char* kSongBoss = "boss1.mid";
inline constexpr const char* kSongVictory = "ga.mid";
inline constexpr const char* kSongDefeat = "perdu.mid";

// The file name of the song a stage starts, or nothing when the stage has no
// song of its own and the one playing goes on (stages 3 to 8, 13 to 18, and
// any number that is not exactly one of the table's).
std::optional<std::string> songForStage(float stage);

}  // namespace grilou
