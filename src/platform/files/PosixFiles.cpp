// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/files/PosixFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>

namespace grilou {

namespace {

std::string folderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

bool isFolder(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// A folder where a file is wanted is refused as the system refuses to write
// one; anything else that is not a plain file could block or never end.
FileFault faultOfKind(mode_t mode) { return S_ISDIR(mode) ? FileFault::AccessDenied : FileFault::DeviceError; }

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    // Closes now, to see whether the last writes failed.
    bool close() {
        int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

// Writing beyond the file-size limit, or into a closed pipe, would end the
// program by a signal; ignored, the write fails with its error instead.
class WriteSignalsIgnored {
public:
    WriteSignalsIgnored() {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        ::sigaction(SIGXFSZ, &ignore, &oldFileSize_);
        ::sigaction(SIGPIPE, &ignore, &oldPipe_);
    }
    ~WriteSignalsIgnored() {
        ::sigaction(SIGXFSZ, &oldFileSize_, nullptr);
        ::sigaction(SIGPIPE, &oldPipe_, nullptr);
    }
    WriteSignalsIgnored(const WriteSignalsIgnored&) = delete;
    WriteSignalsIgnored& operator=(const WriteSignalsIgnored&) = delete;

private:
    struct sigaction oldFileSize_ {};
    struct sigaction oldPipe_ {};
};

// The file a path names once its symbolic links are followed, so that a save
// through a link replaces the link's target and keeps the link. Gives an
// errno value when the links do not end.
int followLinks(std::string& path) {
    for (int hop = 0; hop < 40; ++hop) {
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return 0;
        char target[4096];
        const ssize_t length = ::readlink(path.c_str(), target, sizeof target);
        if (length < 0) return errno;
        if (static_cast<std::size_t>(length) == sizeof target) return ENAMETOOLONG;
        std::string next(target, static_cast<std::size_t>(length));
        path = next.front() == '/' ? next : folderOf(path).append("/").append(next);
    }
    return ELOOP;
}

// One temporary name per saved game, created exclusively. A plain file of
// that name is what an interrupted save left behind: it is replaced.
int openTemporary(const std::string& temporary) {
    constexpr int kFlags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
    int fd = ::open(temporary.c_str(), kFlags, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
    struct stat info {};
    if (::lstat(temporary.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
        errno = EISDIR;
        return -1;
    }
    if (::unlink(temporary.c_str()) != 0 && errno != ENOENT) return -1;
    return ::open(temporary.c_str(), kFlags, 0666);
}

int writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) return errno;
        if (written == 0) return ENOSPC;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return 0;
}

// Makes the rename itself last; a folder that cannot be flushed changes nothing.
void flushFolder(const std::string& folder) {
    Descriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() >= 0) ::fsync(fd.get());
}

// Writes and renames the temporary file; gives 0 or the errno value of the
// step that failed, the temporary file then removed.
int writeThenRename(const std::string& temporary, const std::string& target, const struct stat* old,
                    std::string_view bytes) {
    Descriptor fd(openTemporary(temporary));
    if (fd.get() < 0) return errno;
    if (old) ::fchmod(fd.get(), old->st_mode & 0777);
    int error = writeAll(fd.get(), bytes);
    if (error == 0 && ::fsync(fd.get()) != 0) error = errno;
    if (!fd.close() && error == 0) error = errno;
    if (error == 0 && ::rename(temporary.c_str(), target.c_str()) != 0) error = errno;
    if (error != 0) ::unlink(temporary.c_str());
    return error;
}

}  // namespace

FileFault faultFromErrno(int error, const std::string& path) {
    switch (error) {
    case ENOENT: return isFolder(folderOf(path)) ? FileFault::FileNotFound : FileFault::PathNotFound;
    case ENOTDIR:
    case ELOOP: return FileFault::PathNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR: return FileFault::AccessDenied;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return FileFault::DiskFull;
    default: return FileFault::DeviceError;
    }
}

FileRead PosixFiles::read(const std::string& path, std::size_t maxBytes, const EnoughRead& enough) {
    FileRead result;
    // Not blocking on open, so that a pipe of that name cannot hang the game.
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat info {};
    if (fd.get() < 0 || ::fstat(fd.get(), &info) != 0) {
        result.fault = faultFromErrno(errno, path);
        return result;
    }
    if (!S_ISREG(info.st_mode)) {
        result.fault = faultOfKind(info.st_mode);
        return result;
    }
    char piece[8192];
    bool ended = false;
    while (!ended && result.bytes.size() < maxBytes) {
        const std::size_t wanted = std::min(sizeof piece, maxBytes - result.bytes.size());
        const ssize_t got = ::read(fd.get(), piece, wanted);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            result.fault = faultFromErrno(errno, path);
            result.bytes.clear();
            return result;
        }
        ended = got == 0;
        result.bytes.append(piece, static_cast<std::size_t>(got));
        if (!ended && enough && enough(result.bytes)) break;
    }
    result.wholeFile = ended || static_cast<std::size_t>(info.st_size) == result.bytes.size();
    return result;
}

namespace {

// Makes the folder and its missing parents, each private to the player.
int makeFolders(const std::string& folder) {
    if (folder.empty() || isFolder(folder)) return 0;
    const auto slash = folder.find_last_of('/');
    if (slash != std::string::npos && slash > 0)
        if (int error = makeFolders(folder.substr(0, slash))) return error;
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return errno;
    return 0;
}

}  // namespace

FileFault PosixFiles::replace(const std::string& path, std::string_view bytes) {
    if (!createdOnWrite_.empty() && folderOf(path) == createdOnWrite_)
        if (int error = makeFolders(createdOnWrite_)) return faultFromErrno(error, path);
    std::string target = path;
    if (int error = followLinks(target)) return faultFromErrno(error, path);
    struct stat old {};
    const bool exists = ::stat(target.c_str(), &old) == 0;
    if (!exists && errno != ENOENT) return faultFromErrno(errno, target);
    if (exists) {
        if (!S_ISREG(old.st_mode)) return faultOfKind(old.st_mode);
        // The rename could replace a file its owner protected; refuse as
        // writing into it would.
        if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0)
            return errno == EACCES || errno == EPERM ? FileFault::ReadOnlyFile : faultFromErrno(errno, target);
    }
    WriteSignalsIgnored quiet;
    const int error = writeThenRename(target + ".tmp", target, exists ? &old : nullptr, bytes);
    if (error != 0) return faultFromErrno(error, target);
    flushFolder(folderOf(target));
    return FileFault::None;
}

}  // namespace grilou
