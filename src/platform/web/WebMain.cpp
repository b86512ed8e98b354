// SPDX-License-Identifier: GPL-3.0-or-later
// GRILOU in a browser page: the game on the page's host, its music through
// the page's synthesiser, its saves in the browser's storage and the game
// recorded as it is played (with the saved games it may load), so that the
// page can hand the recording over for a bug report.

#include <fstream>
#include <iostream>

#include "console/Cp437.h"
#include "platform/Session.h"
#include "platform/record/CarriedSaves.h"
#include "platform/record/RecordingHost.h"
#include "platform/web/PageBridge.h"
#include "platform/web/SyncedFiles.h"
#include "platform/web/WebHost.h"
#include "platform/web/WebMidiDriver.h"
#include "platform/window/HexFont.h"
#include "platform/window/WindowFrame.h"

namespace {

// Where the page finds what it hands over: the data the site packs, the
// saves folder it keeps in IndexedDB, and the recording of this game.
constexpr const char* kDataDir = "/data";
constexpr const char* kSavesDir = "/saves";
constexpr const char* kRecordingFile = "/recording/grilou-recording.txt";

}  // namespace

int main() {
    using namespace grilou;
    std::string error;
    const auto font = window::loadCp437Font(std::string(kDataDir) + "/" + window::kFontFile, error);
    if (!font) {
        std::cerr << "grilou: " << error << "\n";
        web::pageGameOver(2);
        return 2;
    }
    web::WebHost page(*font);
    // Every line reaches the file at once: the page may read it at any wait.
    std::ofstream recordingFile(kRecordingFile);
    recordingFile << std::unitbuf;
    web::SyncedFiles files(kSavesDir);
    // The recording carries the saved games the browser keeps, so that a
    // game that loads one replays anywhere.
    RecordingHost recording(page, recordingFile, GRILOU_VERSION, savedGamesToCarry(kSavesDir, files));
    web::WebMidiDriver driver;
    Session session(recording, driver, files, DataPaths{kDataDir, kSavesDir});
    page.attachScreen(session.console.screen());
    const GameResult result = session.game.run();
    page.present();
    if (result.reason == EndReason::Fatal) {
        std::cerr << "grilou: " << cp437TextToUtf8(result.fatalMessage);
        if (!result.fatalDetail.empty()) std::cerr << ": " << result.fatalDetail;
        std::cerr << "\n";
    }
    web::pageGameOver(result.exitCode);
    return result.exitCode;
}
