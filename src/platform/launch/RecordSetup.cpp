// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/launch/RecordSetup.h"

#include <iostream>

#include "console/OutsideText.h"
#include "platform/record/CarriedSaves.h"
#include "platform/script/ScriptHost.h"

namespace grilou {

// Carries a recording through its steps in order: open() takes the file, wrap() empties it and
// puts the recording host around the game's, and failure() asks that host afterwards whether a
// write failed. With no path, open() succeeds but leaves the file closed, so wrap() hands back the
// inner host unchanged and failure() stays empty.
bool Recording::open() {
    if (path_.empty()) return true;
    const std::string refused = file_.open(path_);
    if (refused.empty()) return true;
    std::cerr << "grilou: "
              << messages_.said("impossible d'écrire l'enregistrement {} : {}",
                                {outsideText(path_), messages_.said(refused)})
              << "\n";
    return false;
}

Host& Recording::wrap(Host& inner, const std::string& savesDir, Files& files) {
    if (!file_.isOpen()) return inner;
    file_.start();
    host_ = std::make_unique<RecordingHost>(inner, file_, GRILOU_VERSION, savedGamesToCarry(savesDir, files));
    return *host_;
}

std::string Recording::failure() const {
    if (!host_ || !host_->writeFailed()) return {};
    return messages_.said("l'enregistrement {} n'a pas pu être écrit en entier", {outsideText(path_)});
}

double scriptStartTime(const CommandLine& options, const ScriptHeader& header, const Messages& messages) {
    const std::string clock = !options.clock.empty() ? options.clock : header.clock().value_or("");
    // Times are in seconds since midnight, so noon is 43200.
    if (clock.empty()) return 12 * 3600.0;
    const double startTime = parseClockOption(clock);
    // The negative value is still returned, as callers test for it.
    if (startTime < 0) std::cerr << "grilou: " << messages.said("--clock demande HH:MM:SS ou HH:MM:SS.hh") << "\n";
    return startTime;
}

}  // namespace grilou
