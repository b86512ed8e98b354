// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/launch/RecordSetup.h"

#include <cstdlib>

#include <iostream>
#include <system_error>

#include "platform/script/ScriptHost.h"

namespace grilou {

bool Recording::open() {
    if (path_.empty()) return true;
    file_.open(path_, std::ios::out | std::ios::trunc);
    if (file_.is_open()) return true;
    std::cerr << "grilou: cannot write the recording " << path_ << "\n";
    return false;
}

Host& Recording::wrap(Host& inner) {
    if (!file_.is_open()) return inner;
    host_ = std::make_unique<RecordingHost>(inner, file_, GRILOU_VERSION);
    return *host_;
}

void Recording::reportFailure() const {
    if (host_ && host_->writeFailed())
        std::cerr << "grilou: the recording " << path_ << " could not be written in full\n";
}

double scriptStartTime(const CommandLine& options, const ScriptHeader& header) {
    const std::string clock = !options.clock.empty() ? options.clock : header.clock().value_or("");
    if (clock.empty()) return 12 * 3600.0;
    const double startTime = parseClockOption(clock);
    if (startTime < 0) std::cerr << "grilou: --clock wants HH:MM:SS or HH:MM:SS.hh\n";
    return startTime;
}

bool ReplayFolder::make(const std::string& savesDir) {
    namespace fs = std::filesystem;
    std::error_code error;
    std::string pattern = (fs::temp_directory_path(error) / "grilou-replay-XXXXXX").string();
    if (error || !::mkdtemp(pattern.data())) return false;
    path_ = pattern;
    for (const auto& entry : fs::directory_iterator(savesDir, error))
        if (entry.path().extension() == ".grl" && entry.is_regular_file(error))
            fs::copy_file(entry.path(), path_ / entry.path().filename(), error);
    return true;
}

ReplayFolder::~ReplayFolder() {
    std::error_code error;
    if (!path_.empty()) std::filesystem::remove_all(path_, error);
}

}  // namespace grilou
