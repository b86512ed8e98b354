// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/web/SyncedFiles.h"

#include <emscripten.h>

#include <array>

#include "pause/SavedGameFile.h"
#include "platform/script/SaveFileLine.h"

namespace grilou::web {
namespace {

// What the browser's storage answers a save (the numbers jsKeepSave gives):
// kept, out of room, failed, or no storage at all (which the page tells the
// player: the save is then kept in the tab's memory alone).
enum KeepAnswer { kKept = 0, kNoRoom = 1, kNotKept = 2, kNoStorage = 3 };

// clang-format off
EM_ASYNC_JS(int, jsKeepSave, (const char* name, const char* bytes, int length), {
    const saveName = UTF8ToString(name);
    const contents = HEAPU8.slice(bytes, bytes + length);
    try {
        await GrilouSaves.put(saveName, contents);
        return 0;
    } catch (error) {
        if (error && error.name === "NoStorage") return 3;
        console.warn("grilou: the browser could not keep " + saveName + ":", error);
        return error && error.name === "QuotaExceededError" ? 1 : 2;
    }
});

// Tells the page's list of a save kept in memory alone.
EM_JS(void, jsTellKeptInMemory, (), { GrilouSaves.tellSaved(); });

// Copies the saved game of that name, as the storage holds it now, to path
// (at most `most` bytes of it: enough for the read to see whether there is
// more than it takes); removes path when the storage has none.
EM_ASYNC_JS(void, jsFetchSave, (const char* name, const char* path, double most), {
    const saveName = UTF8ToString(name);
    const file = UTF8ToString(path);
    let bytes;
    try {
        bytes = await GrilouSaves.get(saveName);
    } catch (error) {
        console.warn("grilou: the browser's saved games could not be read:", error);
        return;
    }
    try {
        if (bytes) FS.writeFile(file, bytes.subarray(0, Math.min(bytes.length, most)));
        else FS.unlink(file);
    } catch (error) {
        // no such file to remove
    }
});
// clang-format on

}  // namespace

std::optional<std::string> SyncedFiles::saveName(const std::string& path) const {
    if (savesDir_.empty() || path.size() <= savesDir_.size() + 1 || path.compare(0, savesDir_.size(), savesDir_) != 0 ||
        path[savesDir_.size()] != '/')
        return std::nullopt;
    std::string name = path.substr(savesDir_.size() + 1);
    if (name.find('/') != std::string::npos) return std::nullopt;
    return name;
}

FileRead SyncedFiles::read(const std::string& path, std::size_t maxBytes, const EnoughRead& enough) {
    if (const auto name = saveName(path)) jsFetchSave(name->c_str(), path.c_str(), static_cast<double>(maxBytes) + 1);
    return files_.read(path, maxBytes, enough);
}

FileFault SyncedFiles::replace(const std::string& path, std::string_view bytes) {
    if (const auto name = saveName(path)) {
        switch (jsKeepSave(name->c_str(), bytes.data(), static_cast<int>(bytes.size()))) {
        case kKept: break;
        case kNoRoom: return FileFault::DiskFull;
        case kNoStorage: {
            const FileFault fault = files_.replace(path, bytes);
            jsTellKeptInMemory();
            return fault;
        }
        default: return FileFault::DeviceError;
        }
        // The copy in memory follows; the browser keeps the save already.
        files_.replace(path, bytes);
        return FileFault::None;
    }
    return files_.replace(path, bytes);
}

UploadRefusal refuseUpload(std::string_view name, std::string_view bytes) {
    if (!savableFileName(name)) return UploadRefusal::Name;
    if (bytes.size() > kLargestCarriedSave) return UploadRefusal::TooLarge;
    if (!parseSavedGame(bytes)) return UploadRefusal::NotASavedGame;
    return UploadRefusal::None;
}

}  // namespace grilou::web

// What the page asks of the game about a file from the player's disk
// (site/grilou-saves.js), so that it keeps only what the game could have
// saved. The page writes the file's name (UTF-8) and then its bytes into the
// buffer, and calls these functions directly, which it may do while the
// game waits: they never wait themselves.
namespace {

constexpr std::size_t kLongestUploadName = 255;
constexpr std::size_t kUploadBufferSize = kLongestUploadName + grilou::kLargestCarriedSave + 1;

std::array<char, kUploadBufferSize>& uploadBuffer() {
    static std::array<char, kUploadBufferSize> buffer{};
    return buffer;
}

std::optional<std::string_view> uploadName(int nameLength) {
    if (nameLength < 0 || static_cast<std::size_t>(nameLength) > kLongestUploadName) return std::nullopt;
    return std::string_view(uploadBuffer().data(), static_cast<std::size_t>(nameLength));
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE char* grilouUploadBuffer() { return uploadBuffer().data(); }

EMSCRIPTEN_KEEPALIVE int grilouLargestSave() { return static_cast<int>(grilou::kLargestCarriedSave); }

// 1 when the game could save under the name, else 0.
EMSCRIPTEN_KEEPALIVE int grilouSavableName(int nameLength) {
    const auto name = uploadName(nameLength);
    return name && grilou::savableFileName(*name) ? 1 : 0;
}

// The UploadRefusal of the name and the byteLength bytes that follow it.
EMSCRIPTEN_KEEPALIVE int grilouUploadRefusal(int nameLength, int byteLength) {
    using grilou::web::UploadRefusal;
    const auto name = uploadName(nameLength);
    if (!name) return static_cast<int>(UploadRefusal::Name);
    if (byteLength < 0 || static_cast<std::size_t>(nameLength + byteLength) > kUploadBufferSize)
        return static_cast<int>(UploadRefusal::TooLarge);
    const std::string_view bytes(uploadBuffer().data() + nameLength, static_cast<std::size_t>(byteLength));
    return static_cast<int>(grilou::web::refuseUpload(*name, bytes));
}
}
