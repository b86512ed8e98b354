// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/web/WebHost.h"

#include <algorithm>
#include <cmath>

#include "platform/LocalTime.h"
#include "platform/web/PageBridge.h"

namespace grilou::web {
namespace {

// The longest single wait: a far deadline is waited towards in steps this
// long, so that no timer is ever set from an unbounded number.
constexpr double kLongestWaitSeconds = 3600;

}  // namespace

WebHost::WebHost(const window::TextFont& font) : font_(font), start_(pageNow()), startTimeOfDay_(localTimeOfDay()) {}

double WebHost::elapsedSeconds() { return (pageNow() - start_) / 1000; }

std::optional<std::string> WebHost::takeKey() {
    takePageKeys();
    if (keys_.empty()) return std::nullopt;
    std::string key = std::move(keys_.front());
    keys_.pop_front();
    return key;
}

void WebHost::takePageKeys() {
    while (pageHasKey()) {
        std::string key = pageTakeKey();
        if (!speechKeys_.take(key)) keys_.push_back(std::move(key));
    }
}

std::string rgbaBytes(const window::Image& image) {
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
    window::drawScreen(*screen_, font_, false, 1, image_);
    const std::string rgba = rgbaBytes(image_);
    CursorBar cursor;
    if (screen_->mode == DisplayMode::Text) {
        cursor.x = (screen_->cursorCol - 1) * window::kCellWidth;
        cursor.y = (screen_->cursorRow - 1) * window::kCellHeight + window::kCursorFirstLine;
        cursor.width = window::kCellWidth;
        cursor.color = window::textColor(screen_->textCell(screen_->cursorRow, screen_->cursorCol).color) & 0xffffff;
        cursor.halfPeriodSeconds = window::kCursorHalfPeriod;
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
