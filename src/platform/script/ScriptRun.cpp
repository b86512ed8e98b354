#include "platform/script/ScriptRun.h"

#include <ostream>

#include "console/Cp437.h"
#include "music/RecordingMidiDriver.h"
#include "platform/Session.h"
#include "platform/script/ScriptHost.h"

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

}  // namespace

int runScriptMode(std::istream& script, std::ostream& out, std::ostream& err, double startTimeOfDay,
                  const std::string& dataDir, const HostWrapper& wrap) {
    ScriptHost host(script, out, startTimeOfDay);
    RecordingMidiDriver recorder;
    Session session(wrap ? wrap(host) : host, recorder, dataDir);
    host.attachScreen(session.console.screen());
    host.watch(session.console, session.state, recorder);
    try {
        GameResult result = session.game.run();
        host.flushMusic();
        out << "end " << endWord(result.reason);
        if (result.reason == EndReason::Fatal) out << ' ' << cp437TextToUtf8(result.fatalMessage);
        out << std::endl;
        return result.exitCode;
    } catch (const ScriptEnded&) {
        host.flushMusic();
        out << "end script" << std::endl;
        return 0;
    } catch (const ScriptError& error) {
        out.flush();
        err << "grilou: " << error.message << "\n";
        return 2;
    }
}

}  // namespace grilou
