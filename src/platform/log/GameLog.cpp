// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/log/GameLog.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <system_error>
#include <thread>

#include "console/OutsideText.h"
#include "platform/HomeDir.h"
#include "platform/files/Descriptor.h"
#include "platform/files/PosixFiles.h"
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

// How long a game waits for another to finish writing the log before it
// writes without its turn: a few lines take milliseconds, and a lock held
// for ever must not hang the end of a game.
constexpr auto kLongestTurnWait = std::chrono::seconds(1);

// The log's folder locked for this game's turn; unlocked when it goes.
class FolderTurn {
public:
    explicit FolderTurn(const fs::path& folder) : fd_(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        if (fd_.get() < 0) return;
        const auto giveUp = std::chrono::steady_clock::now() + kLongestTurnWait;
        while (::flock(fd_.get(), LOCK_EX | LOCK_NB) != 0 && std::chrono::steady_clock::now() < giveUp)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }

private:
    Descriptor fd_;
};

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

// Reads `count` bytes from `offset` on (fewer at the end of the file).
bool readAt(int fd, off_t offset, std::size_t count, std::string& bytes) {
    bytes.assign(count, '\0');
    std::size_t done = 0;
    while (done < count) {
        const ssize_t got = ::pread(fd, bytes.data() + done, count - done, offset + static_cast<off_t>(done));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return false;
        if (got == 0) break;
        done += static_cast<std::size_t>(got);
    }
    bytes.resize(done);
    return true;
}

// The newer half of a log of `size` bytes: the lines that start in its last
// limit / 2 bytes, read from there (never the whole file, however large).
bool newerHalf(int fd, off_t size, std::size_t limit, std::string& kept) {
    const auto half = static_cast<off_t>(limit / 2);
    if (size <= half) return readAt(fd, 0, static_cast<std::size_t>(size), kept);
    // One byte more, so that a line starting right at the cut is kept whole.
    if (!readAt(fd, size - half - 1, static_cast<std::size_t>(half) + 1, kept)) return false;
    const std::size_t newline = kept.find('\n');
    kept.erase(0, newline == std::string::npos ? kept.size() : newline + 1);
    return true;
}

// A plain file's fault, or NotAFile for what must never be written as a log.
LogWrite openFault(int error) {
    // A link (ELOOP, as O_NOFOLLOW refuses it), a folder, a pipe nobody
    // reads (ENXIO) or a device without its driver.
    const bool notAFile = error == ELOOP || error == EISDIR || error == ENXIO || error == ENODEV || error == EMLINK;
    return notAFile ? LogWrite::NotAFile : LogWrite::Failed;
}

std::string timeStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    char text[32] = "";
    if (::localtime_r(&now, &local)) std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

std::string gameLogPathOfProcess() {
    const char* stateHome = std::getenv("XDG_STATE_HOME");
    return gameLogPath(stateHome ? stateHome : "", homeOfProcess());
}

}  // namespace

std::string gameLogPath(const std::string& stateHome, const std::string& home, const std::string& userHome) {
    if (isAbsolutePath(stateHome)) return stateHome + "/grilou/grilou.log";
    const std::string folder = usableHome(home, userHome);
    if (folder.empty()) return {};
    return folder + "/.local/state/grilou/grilou.log";
}

LogWrite appendLogLine(const std::string& path, const std::string& line, std::size_t limit) {
    if (path.empty()) return LogWrite::Failed;
    // A write past the file-size limit fails instead of ending the game: a
    // log is never worth it.
    const WriteSignalsIgnored writeFailsInstead;
    const fs::path file(path);
    if (!makeFolders(file.parent_path())) return LogWrite::Failed;
    const FolderTurn turn(file.parent_path());
    // Never through a link, never waiting on a pipe or a device.
    Descriptor fd(
        ::open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0600));
    if (fd.get() < 0) return openFault(errno);
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) return LogWrite::Failed;
    if (!S_ISREG(info.st_mode)) return LogWrite::NotAFile;
    const std::string text = line + "\n";
    if (static_cast<std::size_t>(info.st_size) + text.size() <= limit) {
        const bool written = writeAll(fd.get(), text);
        return fd.close() && written ? LogWrite::Written : LogWrite::Failed;
    }
    std::string kept;
    if (!newerHalf(fd.get(), info.st_size, limit, kept)) return LogWrite::Failed;
    fd.close();
    PosixFiles files;
    return files.replace(path, kept + text) == FileFault::None ? LogWrite::Written : LogWrite::Failed;
}

LogWrite noteInGameLog(const std::string& message) {
    return appendLogLine(gameLogPathOfProcess(), timeStamp() + " " + message);
}

void tellAfterGame(std::ostream& out, const std::string& message, const Messages& messages) {
    out << "grilou: " << message << "\n" << std::flush;
    static std::atomic<bool> told = false;
    if (noteInGameLog(message) != LogWrite::NotAFile || told.exchange(true)) return;
    out << "grilou: "
        << messages.said("le journal {} n'est pas un fichier ordinaire : rien n'y est noté",
                         {outsideText(gameLogPathOfProcess())})
        << "\n"
        << std::flush;
}

}  // namespace grilou
