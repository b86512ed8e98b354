// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/record/RecordingFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/files/WriteSignalsIgnored.h"
#include "platform/lang/Messages.h"

namespace grilou {

namespace {

// In French, said in the language asked for (each text a literal, so the
// pointer holds its end).
const char* kindOf(mode_t mode) {
    if (S_ISDIR(mode)) return messageText("est un dossier").data();
    if (S_ISFIFO(mode)) return messageText("est un tube, pas un fichier ordinaire").data();
    if (S_ISCHR(mode) || S_ISBLK(mode)) return messageText("est un périphérique, pas un fichier ordinaire").data();
    return messageText("n'est pas un fichier ordinaire").data();
}

}  // namespace

RecordingFile::~RecordingFile() {
    if (buffer_.fd >= 0) ::close(buffer_.fd);
}

std::string RecordingFile::open(const std::string& path) {
    // Looked at first, so that a pipe is never opened: opening one to write
    // waits for a reader, or takes a reader that has nothing to do with us.
    struct stat info {};
    const bool existed = ::stat(path.c_str(), &info) == 0;
    if (existed && !S_ISREG(info.st_mode)) return kindOf(info.st_mode);
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd < 0) return std::strerror(errno);
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return kindOf(info.st_mode);
    }
    buffer_.fd = fd;
    path_ = path;
    made_ = !existed;
    return "";
}

void RecordingFile::start() {
    if (buffer_.fd >= 0 && ::ftruncate(buffer_.fd, 0) != 0) setstate(std::ios::badbit);
}

void RecordingFile::abandon() {
    if (buffer_.fd < 0) return;
    ::close(buffer_.fd);
    buffer_.fd = -1;
    if (made_) ::unlink(path_.c_str());
}

RecordingFile::Buffer::int_type RecordingFile::Buffer::overflow(int_type c) {
    if (!traits_type::eq_int_type(c, traits_type::eof())) pending += traits_type::to_char_type(c);
    return traits_type::not_eof(c);
}

std::streamsize RecordingFile::Buffer::xsputn(const char* bytes, std::streamsize count) {
    pending.append(bytes, static_cast<std::size_t>(count));
    return count;
}

int RecordingFile::Buffer::sync() {
    if (fd < 0) return -1;
    WriteSignalsIgnored quiet;
    std::size_t done = 0;
    while (done < pending.size()) {
        const ssize_t written = ::write(fd, pending.data() + done, pending.size() - done);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return -1;
        done += static_cast<std::size_t>(written);
    }
    pending.clear();
    return 0;
}

}  // namespace grilou
