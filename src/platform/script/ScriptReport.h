// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The answers of the script mode's report commands, as text.

#include <string>

namespace grilou {

struct ScreenModel;
struct GameState;

std::string reportScreen(const ScreenModel& screen);
std::string reportColors(const ScreenModel& screen);
std::string reportState(const GameState& state);
std::string reportPixels(const ScreenModel& screen);
// A text in double quotes with every byte outside printable ASCII, and " and \, as \xNN.
std::string quoteText(const std::string& text);

}  // namespace grilou
