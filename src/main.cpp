// SPDX-License-Identifier: GPL-3.0-or-later
// GRILOU: the game's own program. Reads the player's choices (the command
// line over the settings file, the language of the locale when none is
// named), says what this machine offers (the terminal, the window, the
// speech server, FluidSynth, the log file) and launches the game with them.

#include <iostream>
#include <memory>

#include "platform/Choices.h"
#include "platform/audio/AudioLog.h"
#include "platform/audio/FluidSynthDriver.h"
#include "platform/lang/Language.h"
#include "platform/lang/Messages.h"
#include "platform/launch/Launch.h"
#include "platform/launch/Locale.h"
#include "platform/launch/ProcessMachine.h"
#include "platform/launch/ReplayLaunch.h"
#include "platform/launch/SoundSetup.h"
#include "platform/log/GameLog.h"
#include "platform/settings/Settings.h"
#include "platform/terminal/TerminalHost.h"
#ifdef GRILOU_WITH_WINDOW
#include "platform/window/WindowHost.h"
#endif
#ifdef GRILOU_WITH_SPEECH
#include "platform/speech/SpeechDispatcher.h"
#endif

namespace grilou {
namespace {

class NativeMachine final : public ProcessMachine {
public:
    // The terminal, or the window with --window.
    std::unique_ptr<PlayerHost> openPlayerHost(const Choices& choices, const DataPaths& folders,
                                               const Messages& messages, std::string& error) override {
        const CommandLine& options = choices.options;
        if (!options.window) return TerminalHost::open(error, messages);
#ifdef GRILOU_WITH_WINDOW
        const window::WindowOptions shown{options.fullscreen, options.scale, options.aspect};
        return window::WindowHost::open(folders.dataDir, folders.savesDir, shown, error, messages);
#else
        (void)folders;
        error = messages.said("ce grilou a été construit sans sa fenêtre (SDL2 manquait)");
        return nullptr;
#endif
    }

    // speech-dispatcher, what became of it noted in the sound's own log.
    std::unique_ptr<Speech> openSpeech(const std::string& language, const Messages& messages,
                                       std::string& error) override {
#ifdef GRILOU_WITH_SPEECH
        (void)messages;
        std::unique_ptr<SpeechDispatcher> server = SpeechDispatcher::open(error, language);
        dispatcher_ = server.get();
#else
        std::unique_ptr<Speech> server = Machine::openSpeech(language, messages, error);
#endif
        audioLog(server ? "speech: speaking through speech-dispatcher" : "speech: " + error);
        return server;
    }
#ifdef GRILOU_WITH_SPEECH
    bool speechCut() override { return dispatcher_ && dispatcher_->connectionLost(); }
#endif

    std::string soundRefused(const CommandLine& options, const Messages& messages) override {
        return soundOptionError(options, messages);
    }
    std::unique_ptr<MidiDriver> openSound(const CommandLine& options) override { return makeMidiDriver(options); }
    std::string silentBecause(const CommandLine& options, MidiDriver& driver, const Messages& messages) override {
        return noSoundNotice(options, driver, messages);
    }

    int runReplay(const Choices& choices, const DataPaths& folders, const Messages& messages) override {
        return grilou::runReplay(choices, *this, folders, messages);
    }

    // Kept in the log too: a game started from a desktop menu has no
    // standard error anybody reads.
    void tellAfterGame(const std::string& message) override { grilou::tellAfterGame(std::cerr, message); }

private:
#ifdef GRILOU_WITH_SPEECH
    SpeechDispatcher* dispatcher_ = nullptr;  // owned by the launch, while the game plays
#endif
};

}  // namespace
}  // namespace grilou

int main(int argc, char** argv) {
    using namespace grilou;
    // The language first, so that everything the program says is said in
    // it: the command line's (or the locale's, which its own errors are said
    // in too), then the settings file's when it is another.
    const std::vector<std::string> catalogueFolders = catalogueFoldersOfProcess();
    const std::string locale = localeLanguageOfProcess();
    const std::string asked = languageInForce(parseCommandLine(argc, argv, Messages::french()).options, locale);
    Choices choices;
    choices.language = loadLanguage(asked, catalogueFolders);
    Settings settings;
    if (const int status =
            loadSettings(argc, argv, settings, std::cout, std::cerr, Messages(choices.language.messages));
        status >= 0)
        return status;
    choices.options = std::move(settings.options);
    choices.keys = std::move(settings.keys);
    const std::string code = languageInForce(choices.options, locale);
    if (code != asked) choices.language = loadLanguage(code, catalogueFolders);
    // A language the locale names is taken only when its catalogue is there.
    if (!choices.language.fallback.empty() && !choices.options.language.empty())
        std::cerr << "grilou: " << choices.language.fallback << "\n";
    const Messages messages(choices.language.messages);
    if (choices.options.help) {
        std::cout << usageText(messages, availableAudioDrivers());
        return 0;
    }
    if (choices.options.version) {
        std::cout << versionText(messages, GRILOU_VERSION);
        return 0;
    }
    NativeMachine machine;
    return launch(choices, machine);
}
