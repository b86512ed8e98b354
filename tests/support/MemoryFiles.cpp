// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/MemoryFiles.h"

#include <algorithm>

namespace grilou::test {

namespace {

// Imitates a file system with a map of files and a set of folders, both keyed by path. Tests build
// it with put and makeFolder, and the game's read and replace then check faults and folders before
// they touch any bytes. Paths are compared as plain text, so "a" and "./a" are two different
// files.
std::string folderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

}  // namespace

void MemoryFiles::put(const std::string& path, std::string bytes) {
    makeFolder(folderOf(path));
    files[path] = std::move(bytes);
}

void MemoryFiles::makeFolder(const std::string& path) {
    // Climbs from the folder to its parents and stops at the first one already known: "a/b" adds
    // "a/b" and "a", then meets ".".
    for (std::string folder = path; folders.insert(folder).second; folder = folderOf(folder)) {}
}

std::string MemoryFiles::bytesOf(const std::string& path) const {
    auto file = files.find(path);
    return file == files.end() ? "<none>" : file->second;
}

FileRead MemoryFiles::read(const std::string& path, std::size_t maxBytes, const EnoughRead& enough) {
    FileRead result;
    auto fault = faults.find(path);
    auto file = files.find(path);
    // The order decides which fault wins: one set for the path comes before all that the folders
    // and files would say.
    if (fault != faults.end()) result.fault = fault->second;
    else if (folders.contains(path)) result.fault = FileFault::AccessDenied;
    else if (!folders.contains(folderOf(path))) result.fault = FileFault::PathNotFound;
    else if (file == files.end()) result.fault = FileFault::FileNotFound;
    if (result.fault != FileFault::None) return result;
    const std::string& bytes = file->second;
    // At least 1, or a pieceSize of 0 would make the loop below run forever.
    const std::size_t step = std::max<std::size_t>(pieceSize, 1);
    while (result.bytes.size() < std::min(maxBytes, bytes.size())) {
        // With pieces of 4096, a limit of 9000 and a file of 10000 bytes, the sizes are 4096, 4096
        // and 808, and wholeFile ends up false.
        const std::size_t size = std::min({step, maxBytes - result.bytes.size(), bytes.size() - result.bytes.size()});
        result.bytes.append(bytes, result.bytes.size(), size);
        bytesRead += size;
        // enough is asked only while the file has more bytes to give, so stopping here always
        // leaves wholeFile false.
        if (result.bytes.size() < bytes.size() && enough && enough(result.bytes)) break;
    }
    result.wholeFile = result.bytes.size() == bytes.size();
    return result;
}

FileFault MemoryFiles::replace(const std::string& path, std::string_view bytes) {
    const std::string folder = folderOf(path);
    if (auto fault = faults.find(path); fault != faults.end()) return fault->second;
    if (!folders.contains(folder)) return FileFault::PathNotFound;
    if (folders.contains(path) || readOnly.contains(folder)) return FileFault::AccessDenied;
    // A read-only path with no file yet does not stop the write that creates it.
    if (readOnly.contains(path) && files.contains(path)) return FileFault::ReadOnlyFile;
    if (writeFault != FileFault::None) return writeFault;
    // Reached only after every check has passed, so a failed replace leaves the old bytes as they
    // were.
    files[path] = std::string(bytes);
    return FileFault::None;
}

}  // namespace grilou::test
