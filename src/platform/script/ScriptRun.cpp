// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/script/ScriptRun.h"

#include <cerrno>
#include <cstring>
#include <ostream>

#include "console/Cp437.h"
#include "music/RecordingMidiDriver.h"
#include "platform/Session.h"
#include "platform/script/ScriptHost.h"
#include "platform/speech/RecordedSpeech.h"
#if GRILOU_WITH_SHOTS
#include "platform/pixels/FrameShot.h"
#endif
#include "platform/pixels/WindowFrame.h"

namespace grilou {

namespace {

const char* endWord(EndReason reason) {
    switch (reason) {
    case EndReason::Esc: return "esc";
    case EndReason::Menu: return "menu";
    case EndReason::Defeat: return "defeat";
    case EndReason::Credits: return "credits";
    case EndReason::Fatal: return "fatal";
    }
    return "esc";
}

// Writes the last line of the run; false when it (or an earlier answer still
// buffered) could not be written.
bool writeEnd(std::ostream& out, const std::string& line, int& error) {
    errno = 0;
    out << line << std::endl;
    error = errno;
    return static_cast<bool>(out);
}

int answersLost(std::ostream& err, int error) {
    err << "grilou: cannot write the answers";
    if (error != 0) err << ": " << std::strerror(error);
    err << "\n";
    return 1;
}

}  // namespace

int runScriptMode(const Choices& choices, const ScriptStreams& streams, double startTimeOfDay, Files& files,
                  const DataPaths& folders, const HostWrapper& record) {
    std::ostream& out = streams.out;
    std::ostream& err = streams.err;
    RecordingMidiDriver recorder;
    ScriptHost host(streams.script, out, startTimeOfDay, &recorder);
    host.keepSavesIn(files, folders.savesDir);
    RecordedSpeech heard;
    const bool speaks = choices.options.speech;
    if (speaks) host.hear(heard);
    Session session({.host = host,
                     .shownOn = &host,
                     .driver = recorder,
                     .files = files,
                     .paths = folders,
                     .texts = &choices.language.screenTexts,
                     .speech = speaks ? &heard : nullptr,
                     .keys = &choices.keys,
                     .record = record});
#if GRILOU_WITH_SHOTS
    // A shot is the frame the window would show at that virtual moment,
    // blinking cursor included, written through the run's files as a save
    // is. (Without libpng, a "shot" line is refused.)
    pixels::FrameShot shots(folders.dataDir);
    host.allowShots(
        [&shots, &files](const ScreenModel& screen, double elapsed, const std::string& path, std::string& error) {
            return shots.write(screen, pixels::cursorShown(elapsed), path, files, error);
        });
#endif
    if (streams.fromRecording) host.refuseShots("shot: a recording writes no file");
    // The last line: how the game ended, or "end script" when the script ran
    // out first. Answers still unwritten then end the run with status 1.
    std::string end;
    int status = 0;
    try {
        try {
            GameResult result = session.game.run();
            end = std::string("end ") + endWord(result.reason);
            if (result.reason == EndReason::Fatal) end += ' ' + cp437TextToUtf8(result.fatalMessage);
            status = result.exitCode;
        } catch (const ScriptEnded&) {
            end = "end script";
        }
        host.flushMusic();
    } catch (const ScriptError& failure) {
        out.flush();
        err << "grilou: " << failure.message << "\n";
        return 2;
    } catch (const AnswersUnwritten& lost) {
        return answersLost(err, lost.error);
    }
    int error = 0;
    if (!writeEnd(out, end, error)) return answersLost(err, error);
    return status;
}

}  // namespace grilou
