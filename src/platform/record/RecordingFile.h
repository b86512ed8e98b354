// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The file a recording is written to: a plain file only, opened without
// ever waiting (a pipe or a device of that name is refused, never opened
// for good), written line by line without the signals a failed write raises.

#include <ostream>
#include <streambuf>
#include <string>

namespace grilou {

class RecordingFile : public std::ostream {
public:
    RecordingFile() : std::ostream(&buffer_) {}
    RecordingFile(const RecordingFile&) = delete;
    RecordingFile& operator=(const RecordingFile&) = delete;
    ~RecordingFile() override;

    // Opens the file, making it when it is missing, but leaves what it holds
    // until start(); gives why it cannot be written (a folder, a pipe, a
    // device, no right to write), or "" when it is open.
    std::string open(const std::string& path);
    bool isOpen() const { return buffer_.fd >= 0; }
    // Empties it for the recording that starts now.
    void start();
    // Closes it, removing it when open() made it: the game did not start.
    void abandon();

private:
    struct Buffer : std::streambuf {
        int fd = -1;
        std::string pending;
        int_type overflow(int_type c) override;
        std::streamsize xsputn(const char* bytes, std::streamsize count) override;
        int sync() override;
    };
    Buffer buffer_;
    std::string path_;
    bool made_ = false;
};

}  // namespace grilou
