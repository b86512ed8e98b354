// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/web/WebHost.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>

#include "platform/LocalTime.h"
#include "platform/TypedAhead.h"
#include "platform/web/PageBridge.h"
#include "platform/window/SaveNames.h"

namespace grilou::web {
namespace {

// The longest single wait: a far deadline is waited towards in steps this
// long, so that no timer is ever set from an unbounded number.
constexpr double kLongestWaitSeconds = 3600;

// The files of the saves folder, as the window's pad sees them, read with
// POSIX calls: std::filesystem would make the .wasm a twentieth larger.
std::vector<window::SaveFileSeen> savesSeen(const std::string& folder) {
    std::vector<window::SaveFileSeen> saves;
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return saves;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        struct stat info {};
        if (::stat((folder + "/" + name).c_str(), &info) == 0 && S_ISREG(info.st_mode))
            saves.push_back({name, info.st_mtim.tv_sec * 1000000000LL + info.st_mtim.tv_nsec});
    }
    ::closedir(dir);
    return saves;
}

}  // namespace

WebHost::WebHost(const pixels::TextFont& font, std::string savesDir)
    : font_(font), start_(pageNow()), startTimeOfDay_(localTimeOfDay()), savesDir_(std::move(savesDir)) {}

double WebHost::elapsedSeconds() { return (pageNow() - start_) / 1000; }

std::optional<std::string> WebHost::takeKey() {
    for (;;) {
        takePageKeys();
        if (keys_.empty()) return std::nullopt;
        std::string key = std::move(keys_.front());
        keys_.pop_front();
        if (key == kPadEraseKey || key == kPadNameKey) {
            typePadKey(key);
            continue;
        }
        countTyped(key);
        return key;
    }
}

void WebHost::typingEntry(bool typing, EntryPurpose purpose) {
    if (typing) entry_ = purpose;
    else entry_.reset();
    entryTyped_ = 0;
    // The page may open a phone's keyboard for it: the screen as it stands
    // first, so that the prompt shows above that keyboard.
    present();
    pageTypingEntry(typing, purpose == EntryPurpose::Number     ? "number"
                            : purpose == EntryPurpose::SaveName ? "save"
                            : purpose == EntryPurpose::LoadName ? "load"
                                                                : "text");
}

// Counted as the game takes them, as the entry reads them: so many
// Backspaces wipe out what was typed.
void WebHost::countTyped(const std::string& key) {
    if (!entry_) return;
    if (key == "\x08") entryTyped_ = std::max(entryTyped_ - 1, 0);
    else if (key.size() == 1 && (key[0] >= ' ' || key[0] == '\t')) ++entryTyped_;
}

// Done as the game takes the pad's key, so that it acts on the entry as
// typed up to then; what it types comes before the keys typed after it.
void WebHost::typePadKey(const std::string& key) {
    if (!entry_) return;
    std::vector<std::string> typed;
    if (key == kPadEraseKey) {
        typed.emplace_back("\x08");
    } else if (entry_ == EntryPurpose::SaveName || entry_ == EntryPurpose::LoadName) {
        // X: a name in place of what was typed, as the window's pad types it.
        const std::vector<window::SaveFileSeen> saves = savesSeen(savesDir_);
        const std::optional<std::string> name =
            entry_ == EntryPurpose::SaveName ? window::nextSaveName(saves) : window::newestSaveName(saves);
        if (!name) return;
        typed.assign(static_cast<std::size_t>(entryTyped_), "\x08");
        for (char c : *name) typed.emplace_back(1, c);
    }
    keys_.insert(keys_.begin(), typed.begin(), typed.end());
}

void WebHost::takePageKeys() {
    while (pageHasKey()) {
        std::string key = pageTakeKey();
        if (!speechKeys_.take(key)) typeAhead(keys_, std::move(key));
    }
}

std::string rgbaBytes(const pixels::Image& image) {
    std::string bytes(image.pixels.size() * 4, '\0');
    std::size_t at = 0;
    for (std::uint32_t pixel : image.pixels) {
        bytes[at++] = static_cast<char>((pixel >> 16) & 0xff);
        bytes[at++] = static_cast<char>((pixel >> 8) & 0xff);
        bytes[at++] = static_cast<char>(pixel & 0xff);
        bytes[at++] = static_cast<char>((pixel >> 24) & 0xff);
    }
    return bytes;
}

void WebHost::present() {
    if (!screen_ || (shown_ && *shown_ == *screen_)) return;
    // The screen without its cursor, which the page lays over it and blinks.
    pixels::drawScreen(*screen_, font_, false, 1, image_);
    const std::string rgba = rgbaBytes(image_);
    CursorBar cursor;
    if (screen_->mode == DisplayMode::Text) {
        cursor.x = (screen_->cursorCol - 1) * pixels::kCellWidth;
        cursor.y = (screen_->cursorRow - 1) * pixels::kCellHeight + pixels::kCursorFirstLine;
        cursor.width = pixels::kCellWidth;
        cursor.color = pixels::textColor(screen_->textCell(screen_->cursorRow, screen_->cursorCol).color) & 0xffffff;
        cursor.halfPeriodSeconds = pixels::kCursorHalfPeriod;
    }
    pageShow(reinterpret_cast<const std::uint8_t*>(rgba.data()), image_.size.width, image_.size.height, cursor);
    if (!shown_) shown_ = std::make_unique<ScreenModel>();
    *shown_ = *screen_;
}

void WebHost::waitUntil(double deadline, bool wakeOnKey) {
    // A deadline that is infinite, not a number or beyond any real time is
    // no deadline (the host's rule): the page then sets no timer at all.
    const bool timed = hasDeadline(deadline);
    for (;;) {
        present();
        takePageKeys();
        if (wakeOnKey && !keys_.empty()) return;
        const double now = elapsedSeconds();
        if (timed && now >= deadline) return;
        const double milliseconds = timed ? std::ceil(std::clamp(deadline - now, 0.0, kLongestWaitSeconds) * 1000) : -1;
        pageWait(milliseconds, wakeOnKey);
    }
}

}  // namespace grilou::web
