// SPDX-License-Identifier: GPL-3.0-or-later
// GRILOU in a browser page: the page's choices come as the program's
// arguments (Module.arguments: --lang, --speech, --mute...), read by the
// native parser, and the one launch plays the game on the page's host, its
// music through the page's synthesiser, its speech handed to the page, its
// saves in the browser's storage, and the game recorded as it is played
// (with the saved games it may load), so that the page can hand the
// recording over for a bug report.

#include <iostream>
#include <memory>

#include "music/SilentMidiDriver.h"
#include "platform/Choices.h"
#include "platform/lang/Language.h"
#include "platform/lang/Messages.h"
#include "platform/launch/Launch.h"
#include "platform/pixels/HexFont.h"
#include "platform/pixels/WindowFrame.h"
#include "platform/web/PageBridge.h"
#include "platform/web/PageSpeech.h"
#include "platform/web/SyncedFiles.h"
#include "platform/web/WebHost.h"
#include "platform/web/WebMidiDriver.h"

namespace grilou::web {
namespace {

// Where the page finds what it hands over: the data the site packs, the
// saves folder it keeps in IndexedDB, and the recording of this game.
constexpr const char* kDataDir = "/data";
constexpr const char* kSavesDir = "/saves";
constexpr const char* kRecordingFile = "/recording/grilou-recording.txt";
// Where the page puts the catalogue of the language asked for
// (site/grilou-catalogue.js).
constexpr const char* kLangDir = "/lang";

class PageMachine final : public Machine {
public:
    Files& files() override { return files_; }
    std::optional<DataPaths> folders(const CommandLine& /*options*/, const Messages& /*messages*/) override {
        return DataPaths{kDataDir, kSavesDir};
    }
    std::unique_ptr<PlayerHost> openPlayerHost(const Choices& /*choices*/, const DataPaths& folders,
                                               const Messages& /*messages*/, std::string& error) override {
        const auto font = pixels::loadCp437Font(folders.dataDir + "/" + pixels::kFontFile, error);
        if (!font) return nullptr;
        return std::make_unique<WebHost>(*font, folders.savesDir);
    }
    // With --speech, the texts go to the page, which reads them out.
    std::unique_ptr<Speech> openSpeech(const std::string& /*language*/, const Messages& /*messages*/,
                                       std::string& /*error*/) override {
        speaking_ = true;
        return std::make_unique<PageSpeech>();
    }
    std::unique_ptr<MidiDriver> openSound(const CommandLine& options) override {
        if (options.mute || options.volume == 0) return std::make_unique<SilentMidiDriver>();
        return std::make_unique<WebMidiDriver>();
    }
    // Spoken too, with speech: a fatal error is the last thing the player hears.
    void tellAfterGame(const std::string& message) override {
        tell(message);
        if (speaking_) pageSpeak(message, SpokenKind::Alert);
    }

private:
    SyncedFiles files_{kSavesDir};
    bool speaking_ = false;
};

}  // namespace
}  // namespace grilou::web

int main(int argc, char** argv) {
    using namespace grilou;
    Choices choices;
    choices.language = loadLanguage(languageAsked(argc, argv), {web::kLangDir});
    ParsedCommandLine parsed = parseCommandLine(argc, argv, Messages(choices.language.messages));
    if (!parsed.error.empty()) {
        std::cerr << "grilou: " << parsed.error << "\n";
        web::pageGameOver(2);
        return 2;
    }
    choices.options = std::move(parsed.options);
    // The page plays the game itself, always recorded for a bug report.
    choices.options.scriptFile.clear();
    choices.options.replayFile.clear();
    choices.options.recordFile = web::kRecordingFile;
    web::PageMachine machine;
    const int status = launch(choices, machine);
    web::pageGameOver(status);
    return status;
}
