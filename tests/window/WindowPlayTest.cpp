// SPDX-License-Identifier: GPL-3.0-or-later
// The game in its window, in this process: played with a gamepad alone (SDL's
// virtual pad, plugged in once the window is open, walks the hero, opens and
// leaves the pause menu, saves and loads under the names the pad types, and
// quits only when Back is held), and F12's screenshot. Run under a virtual X
// server (under_xvfb.sh).

#include <SDL.h>
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <functional>

#include "PngRead.h"
#include "console/Cp437.h"
#include "music/RecordingMidiDriver.h"
#include "platform/Session.h"
#include "platform/files/PosixFiles.h"
#include "platform/window/WindowHost.h"

namespace grilou::window {
namespace {

// One thing done to the pad (or checked) once the game waits again, `after`
// seconds after the step before it.
struct Step {
    double after;
    std::function<void()> act;
};

// Stands between the game and the window: whenever the game waits, the
// steps whose time has come are carried out, the window told that its pad
// stirred, and the window waited on until it gives a key or the next step.
class PadDriver final : public Host {
public:
    explicit PadDriver(WindowHost& window) : window_(window) {}

    void add(double after, std::function<void()> act) { steps_.push_back({after, std::move(act)}); }
    bool done() const { return steps_.empty(); }

    double elapsedSeconds() override { return window_.elapsedSeconds(); }
    double startTimeOfDay() override { return window_.startTimeOfDay(); }
    std::optional<std::string> takeKey() override {
        drainWindow();
        if (keys_.empty()) return std::nullopt;
        std::string key = keys_.front();
        keys_.pop_front();
        return key;
    }
    void idleUntil(double deadline) override { wait(deadline, true); }
    void sleepUntil(double deadline) override { wait(deadline, false); }
    void bell() override {}
    void typingEntry(bool typing, EntryPurpose purpose) override { window_.typingEntry(typing, purpose); }

private:
    void drainWindow() {
        while (auto key = window_.takeKey()) keys_.push_back(*key);
    }
    void wait(double deadline, bool wakeOnKey) {
        for (;;) {
            const double now = elapsedSeconds();
            if (!steps_.empty() && now >= lastStep_ + steps_.front().after) {
                Step step = std::move(steps_.front());
                steps_.pop_front();
                step.act();
                window_.padStirred();
                lastStep_ = elapsedSeconds();
            }
            drainWindow();
            if ((wakeOnKey && !keys_.empty()) || (hasDeadline(deadline) && elapsedSeconds() >= deadline)) return;
            const double next = steps_.empty() ? deadline : lastStep_ + steps_.front().after;
            // The window's keys are taken at once, so its wait ends on one even
            // while the game sleeps without reading keys.
            window_.idleUntil(std::min(deadline, next));
        }
    }

    WindowHost& window_;
    std::deque<Step> steps_;
    std::deque<std::string> keys_;
    double lastStep_ = 0;
};

class WindowPlay : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(saves_);
        std::string error;
        window_ = WindowHost::open(GRILOU_DATA_DIR, saves_.string(), WindowOptions{}, error, Messages::french());
        ASSERT_TRUE(window_) << error;
        driver_ = std::make_unique<PadDriver>(*window_);
        session_ = std::make_unique<Session>(SessionParts{.host = *driver_,
                                                          .shownOn = window_.get(),
                                                          .driver = music_,
                                                          .files = files_,
                                                          .paths = {GRILOU_DATA_DIR, saves_.string()}});
    }
    void TearDown() override {
        if (pad_) SDL_JoystickClose(pad_);
        session_.reset();
        window_.reset();
        std::filesystem::remove_all(saves_);
    }

    // The virtual pad: its buttons and axes are the controller's own, in the
    // order of SDL's enums.
    void plugIn() {
        const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                    SDL_CONTROLLER_BUTTON_MAX, 0);
        ASSERT_GE(index, 0) << SDL_GetError();
        pad_ = SDL_JoystickOpen(index);
        ASSERT_TRUE(pad_) << SDL_GetError();
    }
    void button(SDL_GameControllerButton which, bool down) { SDL_JoystickSetVirtualButton(pad_, which, down ? 1 : 0); }
    // Presses and releases a button, each step a little after the last.
    void tap(SDL_GameControllerButton which, double hold = 0.05) {
        driver_->add(0.05, [this, which] { button(which, true); });
        driver_->add(hold, [this, which] { button(which, false); });
    }
    void stick(Sint16 x, Sint16 y) {
        driver_->add(0.05, [this, x, y] {
            SDL_JoystickSetVirtualAxis(pad_, SDL_CONTROLLER_AXIS_LEFTX, x);
            SDL_JoystickSetVirtualAxis(pad_, SDL_CONTROLLER_AXIS_LEFTY, y);
        });
    }
    void check(std::function<void()> what) { driver_->add(0.1, std::move(what)); }

    // Where the hero stands: the cursor sits on him between his steps.
    int heroRow() const { return session_->console.cursorRow(); }
    int heroCol() const { return session_->console.cursorCol(); }
    std::string row(int number) const {
        std::string text;
        for (int col = 1; col <= kTextCols; ++col)
            text += static_cast<char>(session_->console.screen().textCell(number, col).code);
        return text;
    }

    const std::filesystem::path saves_ =
        std::filesystem::temp_directory_path() / ("grilou-pad-" + std::to_string(::getpid()));
    std::unique_ptr<WindowHost> window_;
    std::unique_ptr<PadDriver> driver_;
    RecordingMidiDriver music_;
    PosixFiles files_;
    std::unique_ptr<Session> session_;
    SDL_Joystick* pad_ = nullptr;
};

TEST_F(WindowPlay, WalksPausesSavesLoadsAndQuitsWithThePadAlone) {
    driver_->add(0.3, [this] { plugIn(); });
    check([this] { EXPECT_EQ(std::make_pair(heroRow(), heroCol()), std::make_pair(2, 4)); });
    // One step a push, on the d-pad and on the stick; a nudge inside the dead zone is nothing.
    tap(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    check([this] { EXPECT_EQ(heroRow(), 3); });
    stick(0, 32767);
    stick(0, 0);
    stick(0, -8000);
    stick(0, 0);
    check([this] { EXPECT_EQ(heroRow(), 4); });
    stick(0, -32768);
    stick(0, 0);
    check([this] { EXPECT_EQ(heroRow(), 3); });
    // Held, the d-pad repeats as a held key does, to the wall below.
    tap(SDL_CONTROLLER_BUTTON_DPAD_DOWN, 1.2);
    check([this] { EXPECT_EQ(heroRow(), 5); });
    // Start opens the pause menu; down to RETOUR and A leave it.
    tap(SDL_CONTROLLER_BUTTON_START);
    check([this] { EXPECT_NE(row(18).find(utf8ToCp437("PAUSE")), std::string::npos) << row(18); });
    for (int i = 0; i < 3; ++i) tap(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    tap(SDL_CONTROLLER_BUTTON_A);
    check([this] {
        EXPECT_EQ(row(18).find(utf8ToCp437("PAUSE")), std::string::npos) << row(18);
        EXPECT_EQ(heroRow(), 5);
    });
    // Saving: X types GRILOU1, B takes a letter back, X again types the whole name anew.
    tap(SDL_CONTROLLER_BUTTON_START);
    tap(SDL_CONTROLLER_BUTTON_A);
    tap(SDL_CONTROLLER_BUTTON_X);
    tap(SDL_CONTROLLER_BUTTON_B);
    tap(SDL_CONTROLLER_BUTTON_B);
    check([this] { EXPECT_NE(row(17).find("? GRILO "), std::string::npos) << row(17); });
    tap(SDL_CONTROLLER_BUTTON_X);
    tap(SDL_CONTROLLER_BUTTON_A);
    driver_->add(1.5, [this] {
        const auto files = std::distance(std::filesystem::directory_iterator(saves_), {});
        EXPECT_TRUE(std::filesystem::exists(saves_ / "GRILOU1.grl"));
        EXPECT_EQ(files, 1);
    });
    // Walk away, then load the newest save: the hero is back where it was made.
    tap(SDL_CONTROLLER_BUTTON_DPAD_UP);
    check([this] { EXPECT_EQ(heroRow(), 4); });
    tap(SDL_CONTROLLER_BUTTON_START);
    tap(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    tap(SDL_CONTROLLER_BUTTON_A);
    tap(SDL_CONTROLLER_BUTTON_X);
    tap(SDL_CONTROLLER_BUTTON_A);
    driver_->add(2.5, [this] { EXPECT_EQ(heroRow(), 5); });
    // A press of Back is no quitting; held for a second it is.
    tap(SDL_CONTROLLER_BUTTON_BACK, 0.3);
    check([this] { EXPECT_EQ(heroRow(), 5); });
    double backPressed = 0;
    driver_->add(0.05, [this, &backPressed] {
        button(SDL_CONTROLLER_BUTTON_BACK, true);
        backPressed = window_->elapsedSeconds();
    });
    const GameResult result = session_->game.run();
    EXPECT_EQ(result.reason, EndReason::Esc);
    EXPECT_TRUE(driver_->done());
    EXPECT_GE(window_->elapsedSeconds() - backPressed, kBackHoldSeconds);
    EXPECT_FALSE(std::filesystem::exists(saves_ / "GRILOU2.grl"));
}

TEST(WindowPad, APadPluggedInBeforeTheStartPlaysToo) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0) << SDL_GetError();
    SDL_Joystick* pad = SDL_JoystickOpen(SDL_JoystickAttachVirtual(
        SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0));
    ASSERT_TRUE(pad) << SDL_GetError();
    std::string error;
    auto window = WindowHost::open(GRILOU_DATA_DIR, ".", WindowOptions{}, error, Messages::french());
    ASSERT_TRUE(window) << error;
    window->idleUntil(window->elapsedSeconds() + 0.2);
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, 1);
    window->padStirred();
    window->idleUntil(window->elapsedSeconds() + 2);
    EXPECT_EQ(window->takeKey(), std::optional<std::string>("\r"));
    SDL_JoystickClose(pad);  // before the window's end closes SDL
    window.reset();
}

TEST_F(WindowPlay, F12WritesTheFrameShownIntoThePicturesFolder) {
    const std::filesystem::path home = saves_ / "home";
    ::setenv("HOME", home.c_str(), 1);
    ::unsetenv("XDG_CONFIG_HOME");
    auto press = [](SDL_Keycode key) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.sym = key;
        SDL_PushEvent(&event);
    };
    driver_->add(0.3, [&] { press(SDLK_F12); });
    check([&] {
        std::vector<std::filesystem::path> shots;
        for (const auto& entry : std::filesystem::directory_iterator(home / "Pictures" / "grilou"))
            shots.push_back(entry.path());
        ASSERT_EQ(shots.size(), 1u);
        EXPECT_EQ(shots[0].filename().string().rfind("grilou-", 0), 0u) << shots[0];
        std::string error;
        const auto font = pixels::loadCp437Font(std::string(GRILOU_DATA_DIR) + "/" + pixels::kFontFile, error);
        const auto shot = pixels::readPng(shots[0].string(), error);
        ASSERT_TRUE(font && shot) << error;
        // The cursor may have blinked since: the shot is one of the two frames.
        pixels::Image on, off;
        pixels::drawFrame(session_->console.screen(), *font, true, on);
        pixels::drawFrame(session_->console.screen(), *font, false, off);
        EXPECT_TRUE(shot->pixels == on.pixels || shot->pixels == off.pixels);
        EXPECT_FALSE(on.pixels == off.pixels);
    });
    driver_->add(0.1, [&] { press(SDLK_ESCAPE); });
    EXPECT_EQ(session_->game.run().reason, EndReason::Esc);
}

}  // namespace
}  // namespace grilou::window
