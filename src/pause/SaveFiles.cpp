#include "pause/SaveFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "console/Cp437.h"
#include "console/Fatal.h"
#include "pause/SaveName.h"

namespace grilou {

namespace {

std::string folderOf(const std::string& path) {
    std::string folder = std::filesystem::path(path).parent_path().string();
    return folder.empty() ? "." : folder;
}

bool isFolder(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// A missing folder on the way to the file is a missing path, not a missing file.
std::string faultMessage(int error, const std::string& path) {
    if (error == ENOTDIR || (error == ENOENT && !isFolder(folderOf(path)))) return fault::pathNotFound();
    return fault::fromErrno(error);
}

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// The temporary file gets the permissions a newly created file would get.
void giveUsualMode(int fd) {
    mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
}

// Makes the rename itself last; a folder that cannot be flushed changes nothing.
void flushFolder(const std::string& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

std::optional<std::string> refuseName(std::string_view typed) {
    if (typed.empty()) return utf8ToCp437("Nom vide : tapez un nom de partie");
    for (char ch : typed) {
        auto code = static_cast<unsigned char>(ch);
        if (code < 32 || code == 127) return utf8ToCp437("Nom refusé : caractère de contrôle");
    }
    return refuseFileName(typed);
}

std::string savePath(std::string_view typed) { return "./" + cp437TextToUtf8(typed) + ".grl"; }

std::optional<std::string> writeSaveFile(const std::string& path, std::string_view bytes) {
    const std::string folder = folderOf(path);
    std::string temporary = folder + "/.grilou-save-XXXXXX";
    int fd = ::mkstemp(temporary.data());
    if (fd < 0) return faultMessage(errno, path);
    giveUsualMode(fd);
    bool written = writeAll(fd, bytes) && ::fsync(fd) == 0;
    int error = errno;
    if (::close(fd) != 0 && written) {
        written = false;
        error = errno;
    }
    if (written && ::rename(temporary.c_str(), path.c_str()) == 0) {
        flushFolder(folder);
        return std::nullopt;
    }
    if (written) error = errno;
    ::unlink(temporary.c_str());
    return faultMessage(error, path);
}

SaveFileRead readSaveFile(const std::string& path) {
    SaveFileRead result;
    // Not blocking on open, so a pipe of that name cannot hang the game.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK);
    if (fd < 0) {
        result.fault = faultMessage(errno, path);
        return result;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        result.fault = S_ISDIR(info.st_mode) ? fault::permissionDenied() : fault::deviceError();
        ::close(fd);
        return result;
    }
    char buffer[4096];
    for (;;) {
        ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            result.fault = fault::fromErrno(errno);
            result.bytes.clear();
            break;
        }
        if (got == 0) break;
        result.bytes.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    return result;
}

}  // namespace grilou
