// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Play does not return to the code that changed the stage, saved a game or
// lost a battle: it continues at the stage re-entry or the stage start. Both
// continuations and the end of the program are exceptions caught at the top
// of the game, so the stack never grows however long one plays.

namespace grilou {

enum class ContinuePoint { ReenterStage, StartStage };

struct ContinueAt {
    ContinuePoint point;
};

// How the program ended (the script mode reports it).
enum class EndReason { Esc, Menu, Defeat, Credits, Fatal };

struct ProgramEnd {
    EndReason reason;
};

}  // namespace grilou
