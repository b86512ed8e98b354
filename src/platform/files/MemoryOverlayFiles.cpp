// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/files/MemoryOverlayFiles.h"

namespace grilou {

// A path written through this object is answered from the map, cut to maxBytes, with wholeFile
// true only if the cut removed nothing; other paths go to the files below. Writing stores a whole
// new copy, which later reads of that path see.
FileRead MemoryOverlayFiles::read(const std::string& path, std::size_t maxBytes, const EnoughRead& enough) {
    const auto file = written_.find(path);
    if (file == written_.end()) return below_.read(path, maxBytes, enough);
    FileRead result;
    result.bytes = file->second.substr(0, maxBytes);
    result.wholeFile = result.bytes.size() == file->second.size();
    return result;
}

FileFault MemoryOverlayFiles::replace(const std::string& path, std::string_view bytes) {
    constexpr std::size_t kLongestFileName = 255;  // NAME_MAX of the usual file systems
    const std::size_t slash = path.find_last_of('/');
    // Only the part after the last slash is measured: "saves/ab" counts 2.
    const std::size_t nameLength = slash == std::string::npos ? path.size() : path.size() - slash - 1;
    if (nameLength > kLongestFileName) return FileFault::NameTooLong;
    written_[path] = std::string(bytes);
    return FileFault::None;
}

}  // namespace grilou
