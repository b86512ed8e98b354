// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/audio/AudioLog.h"

#include <cstdio>
#include <deque>
#include <mutex>

namespace grilou {

namespace {

// Keeps the latest log lines in memory and, once a path is set, also appends new ones to that
// file, with one mutex guarding both.
constexpr std::size_t kKeptLines = 256;

struct Log {
    std::mutex mutex;
    std::deque<std::string> lines;
    std::string filePath;
};

Log& theLog() {
    static Log log;
    return log;
}

}  // namespace

void audioLog(const std::string& line) {
    Log& log = theLog();
    std::lock_guard lock(log.mutex);
    log.lines.push_back(line);
    // Each call adds one line, so dropping one is enough: the 257th pushes out the first.
    if (log.lines.size() > kKeptLines) log.lines.pop_front();
    if (!log.filePath.empty()) {
        // When the file cannot be opened, the line stays in memory only.
        if (std::FILE* file = std::fopen(log.filePath.c_str(), "a")) {
            std::fprintf(file, "%s\n", line.c_str());
            std::fclose(file);
        }
    }
}

void setAudioLogFile(const std::string& path) {
    Log& log = theLog();
    std::lock_guard lock(log.mutex);
    log.filePath = path;
}

std::vector<std::string> audioLogLines() {
    Log& log = theLog();
    std::lock_guard lock(log.mutex);
    // Copied under the lock, so later logging cannot change the caller's list.
    return {log.lines.begin(), log.lines.end()};
}

}  // namespace grilou
