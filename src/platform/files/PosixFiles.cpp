// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/files/PosixFiles.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <ctime>

#include "platform/files/Descriptor.h"
#include "platform/files/WriteSignalsIgnored.h"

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

// The temporary files of saves all start so; no saved game's name can, as a
// typed name may not start with ".".
constexpr const char* kTemporaryStart = ".grilou-save-";

// A leftover is older than any live save could be without holding its lock
// all along: a save holds it from the moment its file has a name.
constexpr time_t kLeftoverAge = 60;

std::string randomSuffix() {
    unsigned char bytes[6] = {};
    if (::getentropy(bytes, sizeof bytes) != 0) {
        // No randomness to be had: the time to the nanosecond and the process
        // still make a name unlikely to be taken, and O_EXCL checks it.
        timespec now{};
        ::clock_gettime(CLOCK_REALTIME, &now);
        const auto mixed = static_cast<unsigned long long>(now.tv_nsec) ^
                           static_cast<unsigned long long>(now.tv_sec) << 20 ^
                           static_cast<unsigned long long>(::getpid()) << 40;
        for (std::size_t i = 0; i < sizeof bytes; ++i) bytes[i] = static_cast<unsigned char>(mixed >> (i * 8));
    }
    std::string text;
    for (unsigned char byte : bytes) {
        text += "0123456789abcdef"[byte >> 4];
        text += "0123456789abcdef"[byte & 15];
    }
    return text;
}

// Creates a temporary file of a name no other file has, locked for as long
// as it is open, so that no other game takes it for a leftover.
int openTemporary(const std::string& folder, std::string& temporary) {
    constexpr int kFlags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = folder + "/" + kTemporaryStart + randomSuffix();
        const int fd = ::open(temporary.c_str(), kFlags, 0666);
        if (fd < 0 && errno == EEXIST) continue;
        if (fd >= 0) ::flock(fd, LOCK_EX | LOCK_NB);
        return fd;
    }
    errno = EEXIST;
    return -1;
}

// Removes what saves killed half-way left in the folder: temporary files no
// live game holds the lock of, and older than a minute.
void removeLeftovers(const std::string& folder) {
    DIR* entries = ::opendir(folder.c_str());
    if (!entries) return;
    const time_t now = ::time(nullptr);
    while (const dirent* entry = ::readdir(entries)) {
        if (std::strncmp(entry->d_name, kTemporaryStart, std::strlen(kTemporaryStart)) != 0) continue;
        const std::string path = folder + "/" + entry->d_name;
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || now - info.st_mtime < kLeftoverAge) continue;
        Descriptor fd(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
        if (fd.get() >= 0 && ::flock(fd.get(), LOCK_EX | LOCK_NB) == 0) ::unlink(path.c_str());
    }
    ::closedir(entries);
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

// Writes a temporary file of its own, syncs it and renames it over the
// target; gives 0 or the errno value of the step that failed, the temporary
// file then removed. Its lock is held until after the rename.
int writeThenRename(const std::string& target, const struct stat* old, std::string_view bytes,
                    const ReplaceStepHook& step) {
    std::string temporary;
    Descriptor fd(openTemporary(folderOf(target), temporary));
    if (fd.get() < 0) return errno;
    if (step) step(ReplaceStep::TemporaryCreated);
    if (old) ::fchmod(fd.get(), old->st_mode & 0777);
    int error = writeAll(fd.get(), bytes);
    if (error == 0 && ::fsync(fd.get()) != 0) error = errno;
    if (error == 0 && step) step(ReplaceStep::BeforeRename);
    if (error == 0 && ::rename(temporary.c_str(), target.c_str()) != 0) error = errno;
    if (error != 0) ::unlink(temporary.c_str());
    if (!fd.close() && error == 0) error = errno;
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
    case ENAMETOOLONG: return FileFault::NameTooLong;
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
    // A symbolic link is replaced itself, as the rename does: never its
    // target, which could be anywhere.
    struct stat old {};
    const bool exists = ::lstat(path.c_str(), &old) == 0;
    if (!exists && errno != ENOENT) return faultFromErrno(errno, path);
    const bool plainFile = exists && S_ISREG(old.st_mode);
    if (exists && !plainFile && !S_ISLNK(old.st_mode)) return faultOfKind(old.st_mode);
    // The rename could replace a file its owner protected; refuse as
    // writing into it would.
    if (plainFile && ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0)
        return errno == EACCES || errno == EPERM ? FileFault::ReadOnlyFile : faultFromErrno(errno, path);
    WriteSignalsIgnored quiet;
    removeLeftovers(folderOf(path));
    const int error = writeThenRename(path, plainFile ? &old : nullptr, bytes, replaceStep_);
    if (error != 0) return faultFromErrno(error, path);
    flushFolder(folderOf(path));
    return FileFault::None;
}

}  // namespace grilou
