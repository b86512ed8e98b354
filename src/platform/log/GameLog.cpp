// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/log/GameLog.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/files/WriteSignalsIgnored.h"

namespace grilou {

namespace fs = std::filesystem;

namespace {

// Makes every missing folder of `dir` with mode 0700, as the XDG state
// folders are the user's own.
bool makeFolders(const fs::path& dir) {
    std::error_code failed;
    if (fs::is_directory(dir, failed)) return true;
    if (dir.has_parent_path() && dir.parent_path() != dir && !makeFolders(dir.parent_path())) return false;
    return ::mkdir(dir.c_str(), 0700) == 0 || errno == EEXIST;
}

// Keeps no more than the newer half of `limit`, from the first line that
// starts there: the older half of a full log, and as much of one that grew
// past the limit some other way.
bool dropOlderHalf(const fs::path& path, std::size_t limit) {
    std::ifstream in(path, std::ios::binary);
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::size_t cut = 0;
    if (text.size() > limit / 2) {
        const std::size_t newline = text.find('\n', text.size() - limit / 2 - 1);
        cut = newline == std::string::npos ? text.size() : newline + 1;
    }
    text.erase(0, cut);
    const fs::path kept = path.string() + ".tmp";
    {
        std::ofstream out(kept, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out.flush()) return false;
    }
    std::error_code failed;
    fs::permissions(kept, fs::perms::owner_read | fs::perms::owner_write, failed);
    fs::rename(kept, path, failed);
    return !failed;
}

bool writeAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t written = ::write(fd, text.data() + done, text.size() - done);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        done += static_cast<std::size_t>(written);
    }
    return true;
}

std::string timeStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    char text[32] = "";
    if (::localtime_r(&now, &local)) std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

}  // namespace

std::string gameLogPath(const std::string& stateHome, const std::string& home) {
    if (!stateHome.empty() && stateHome.front() == '/') return stateHome + "/grilou/grilou.log";
    if (home.empty()) return {};
    return home + "/.local/state/grilou/grilou.log";
}

bool appendLogLine(const std::string& path, const std::string& line, std::size_t limit) {
    if (path.empty()) return false;
    // A write past the file-size limit fails instead of ending the game: a
    // log is never worth it.
    const WriteSignalsIgnored writeFailsInstead;
    const fs::path file(path);
    if (!makeFolders(file.parent_path())) return false;
    const std::string text = line + "\n";
    std::error_code failed;
    const auto size = fs::file_size(file, failed);
    if (!failed && size + text.size() > limit && !dropOlderHalf(file, limit)) return false;
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return false;
    const bool written = writeAll(fd, text);
    return ::close(fd) == 0 && written;
}

void noteInGameLog(const std::string& message) {
    const char* stateHome = std::getenv("XDG_STATE_HOME");
    const char* home = std::getenv("HOME");
    appendLogLine(gameLogPath(stateHome ? stateHome : "", home ? home : ""), timeStamp() + " " + message);
}

void tellAfterGame(std::ostream& out, const std::string& message) {
    out << "grilou: " << message << "\n" << std::flush;
    noteInGameLog(message);
}

}  // namespace grilou
