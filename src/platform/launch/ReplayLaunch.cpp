// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/launch/ReplayLaunch.h"

#include "console/OutsideText.h"
#include "music/RecordingMidiDriver.h"
#include "platform/Session.h"
#include "platform/files/MemoryOverlayFiles.h"
#include "platform/launch/LaunchSteps.h"
#include "platform/launch/RecordSetup.h"
#include "platform/launch/ScriptLaunch.h"
#include "platform/record/ReplayHost.h"
#include "platform/script/ScriptHost.h"

namespace grilou {

int runReplay(const Choices& choices, Machine& machine, DataPaths folders, const Messages& messages) {
    const CommandLine& options = choices.options;
    OpenedScript opened;
    if (!opened.open(options.replayFile, "recording", options, messages)) return 2;
    // The saves it plays again, and those the recording carries, are kept in
    // memory: the player's own are only read.
    MemoryOverlayFiles inMemory(machine.files());
    // With no saves folder (no home), the carried saves still need a place:
    // the working directory, which is only read.
    if (folders.savesDir.empty()) folders.savesDir = std::string(1, '.');
    DiscardedOutput answers;      // a replay prints nothing of its own
    RecordingMidiDriver unheard;  // what a `music` line in the file would read
    ScriptHost recorded(opened.script(), answers, opened.startTime(), &unheard);
    recorded.keepSavesIn(inMemory, folders.savesDir);
    AskedSpeech speech(choices, machine, messages);
    std::string error;
    std::unique_ptr<PlayerHost> player = machine.openPlayerHost(choices, folders, messages, error);
    if (!player) {
        machine.tell(error);
        return 2;
    }
    auto driver = machine.openSound(options);
    ReplayHost replay(recorded, *player, options.speed);
    BothFrontEnds shown(*player, recorded);
    Session session({.host = replay,
                     .shownOn = &shown,
                     .driver = *driver,
                     .files = inMemory,
                     .paths = folders,
                     .texts = &choices.language.screenTexts,
                     .speech = speech.voice()});
    GameResult result{EndReason::Esc, 0, {}, {}};
    std::string fault;
    try {
        result = session.game.run();
    } catch (const ReplayStopped&) {
    } catch (const ScriptEnded&) {
    } catch (const ScriptError& failure) {
        fault = outsideText(options.replayFile) + ": " + failure.message;
    }
    player.reset();  // the terminal is given back before anything is told
    tellAfterGame(machine,
                  {fatalReport(result), machine.silentBecause(options, *driver, messages), speech.notice(), fault});
    return fault.empty() ? result.exitCode : 2;
}

}  // namespace grilou
