// SPDX-License-Identifier: GPL-3.0-or-later
// Terminal figures.
//
//   terminal_bench [--stage FILE] [--game PROGRAM [ARGUMENTS...]]
//
// Renderer: bytes for a hero step each way, for nothing changed and for a
// full redraw of a stage (read from FILE, or a made-up one) and of a
// picture, in each colour tier, and the time to make a frame. With --game, the program runs in a
// pseudo-terminal of 100x30: the time until its first screen (the hero
// shown), the bytes of that screen, of one step to the right, and of a
// second of idling, then Esc.

#include <csignal>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "platform/terminal/Renderer.h"

using namespace grilou;
using namespace grilou::terminal;
using namespace grilou::pixels;
using Clock = std::chrono::steady_clock;

namespace {

// Where the hero stands in the renderer figures: on stage 1 every cell
// around it is free, so that he can step each way.
constexpr int kHeroRow = 3;
constexpr int kHeroCol = 4;

// A stage file drawn as the game draws it: up to 24 lines of at most 80
// characters in light green, the hero in white on (kHeroRow, kHeroCol) with
// a free cell on each side.
ScreenModel stageScreen(const std::string& path) {
    ScreenModel m;
    for (Cell& c : m.text) c = Cell{' ', 10};
    std::ifstream in(path, std::ios::binary);
    if (in) {
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        int row = 1, col = 1;
        for (std::size_t i = 0; i < bytes.size() && row <= 24; ++i) {
            const auto b = static_cast<std::uint8_t>(bytes[i]);
            if (b == '\r' || b == '\n') {
                if (b == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
                ++row;
                col = 1;
            } else if (b != 0 && col <= 80) {
                m.textCell(row, col++) = Cell{b, 10};
            }
        }
    } else {
        for (int r = 1; r <= 23; ++r)
            for (int c = 1; c <= 80; ++c)
                if (r == 1 || r == 23 || c == 1 || c == 80 || (r * 7 + c * 3) % 5 == 0)
                    m.textCell(r, c) = Cell{static_cast<std::uint8_t>((r + c) % 3 ? 219 : 5), 10};
    }
    for (const auto& [dr, dc] : {std::pair{-1, 0}, std::pair{1, 0}, std::pair{0, -1}, std::pair{0, 1}})
        m.textCell(kHeroRow + dr, kHeroCol + dc) = Cell{' ', 10};
    m.textCell(kHeroRow, kHeroCol) = Cell{2, 15};
    m.cursorRow = kHeroRow;
    m.cursorCol = kHeroCol;
    return m;
}

// The stage after the hero's step by (dr, dc): his cell blanked, the hero
// and the cursor on the next one, as the game's closing move leaves them.
ScreenModel steppedScreen(const ScreenModel& stage, int dr, int dc) {
    ScreenModel m = stage;
    m.textCell(kHeroRow, kHeroCol) = Cell{' ', 10};
    m.textCell(kHeroRow + dr, kHeroCol + dc) = Cell{2, 15};
    m.cursorRow = kHeroRow + dr;
    m.cursorCol = kHeroCol + dc;
    return m;
}

const char* tierName(ColorTier t) {
    return t == ColorTier::TrueColor ? "24-bit" : t == ColorTier::Xterm256 ? "256" : "16";
}

void rendererFigures(const std::string& stagePath) {
    const ScreenModel stage = stageScreen(stagePath);
    const ScreenModel right = steppedScreen(stage, 0, 1);
    const ScreenModel left = steppedScreen(stage, 0, -1);
    const ScreenModel up = steppedScreen(stage, -1, 0);
    const ScreenModel down = steppedScreen(stage, 1, 0);
    ScreenModel picture;
    picture.mode = DisplayMode::Picture;
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x) picture.pixel(x, y) = static_cast<std::uint8_t>((x / 8 + y / 8) % 256);

    std::printf("renderer (stage %s)\n", stagePath.empty() ? "made up" : stagePath.c_str());
    std::printf("  %-8s %6s %6s %6s %6s %8s %11s %13s %9s\n", "tier", "right", "left", "up", "down", "nothing",
                "full stage", "full picture", "us/frame");
    for (ColorTier tier : {ColorTier::TrueColor, ColorTier::Xterm256, ColorTier::Ansi16}) {
        RenderSettings s;
        s.tier = tier;
        const auto stepBytes = [&](const ScreenModel& after) { return renderFrame(&stage, after, s).size(); };
        const std::size_t nothing = renderFrame(&stage, stage, s).size();
        const std::size_t full = renderFrame(nullptr, stage, s).size();
        const std::size_t fullPicture = renderFrame(nullptr, picture, s).size();
        const int rounds = 2000;
        const auto t0 = Clock::now();
        std::size_t sink = 0;
        for (int i = 0; i < rounds; ++i) sink += renderFrame(i % 2 ? &stage : &right, i % 2 ? right : stage, s).size();
        const double us = std::chrono::duration<double, std::micro>(Clock::now() - t0).count() / rounds;
        std::printf("  %-8s %6zu %6zu %6zu %6zu %8zu %11zu %13zu %9.1f%s\n", tierName(tier), stepBytes(right),
                    stepBytes(left), stepBytes(up), stepBytes(down), nothing, full, fullPicture, us, sink ? "" : " ");
    }
    std::printf("  goals: a step <= 9 bytes, nothing 0 bytes, full stage < 6144 bytes\n");
}

struct Pty {
    int fd = -1;
    pid_t pid = -1;
    std::string out;

    // Reads what comes within `seconds`, or until `until` appears.
    bool read(double seconds, const std::string& until = {}) {
        const auto end = Clock::now() + std::chrono::duration<double>(seconds);
        while (Clock::now() < end) {
            const int ms = static_cast<int>(std::chrono::duration<double, std::milli>(end - Clock::now()).count()) + 1;
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, ms) <= 0) continue;
            char buf[4096];
            const ssize_t n = ::read(fd, buf, sizeof buf);
            if (n <= 0) return false;
            out.append(buf, static_cast<std::size_t>(n));
            if (!until.empty() && out.find(until) != std::string::npos) return true;
        }
        return until.empty();
    }
};

int gameFigures(const std::vector<char*>& argv) {
    winsize ws{};
    ws.ws_row = 30;
    ws.ws_col = 100;
    Pty pty;
    const auto t0 = Clock::now();
    pty.pid = ::forkpty(&pty.fd, nullptr, nullptr, &ws);
    if (pty.pid < 0) {
        std::perror("forkpty");
        return 1;
    }
    if (pty.pid == 0) {
        ::setenv("TERM", "xterm-256color", 1);
        ::setenv("COLORTERM", "truecolor", 1);
        ::execv(argv[0], argv.data());
        std::perror("execv");
        ::_exit(127);
    }
    const std::string hero = "\xe2\x98\xbb";
    const bool shown = pty.read(5.0, hero);
    const double firstMs = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    pty.read(0.3);  // the rest of the first frame, if any
    const std::size_t firstBytes = pty.out.size();
    pty.out.clear();
    pty.read(1.0);
    const std::size_t idleBytes = pty.out.size();
    pty.out.clear();
    [[maybe_unused]] ssize_t w = ::write(pty.fd, "\x1b[C", 3);
    pty.read(0.5);
    const std::size_t stepBytes = pty.out.size();
    w = ::write(pty.fd, "\x1b", 1);
    pty.read(1.0);
    int status = 0;
    if (::waitpid(pty.pid, &status, WNOHANG) == 0) {
        ::kill(pty.pid, SIGTERM);
        ::waitpid(pty.pid, &status, 0);
    }
    std::printf("game in a 100x30 pseudo-terminal (%s)\n", argv[0]);
    if (!shown) {
        std::printf("  the hero never showed\n");
        return 1;
    }
    std::printf("  first screen       %8.1f ms (goal < 100 ms), %zu bytes\n", firstMs, firstBytes);
    std::printf("  a second idle      %8zu bytes\n", idleBytes);
    std::printf("  one step right     %8zu bytes\n", stepBytes);
    std::printf("  Esc                exit status %d\n", WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string stage;
    std::vector<char*> game;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--stage" && i + 1 < argc) {
            stage = argv[++i];
        } else if (a == "--game" && i + 1 < argc) {
            for (++i; i < argc; ++i) game.push_back(argv[i]);
        } else {
            std::fprintf(stderr, "usage: terminal_bench [--stage FILE] [--game PROGRAM [ARGUMENTS...]]\n");
            return 2;
        }
    }
    rendererFigures(stage);
    if (game.empty()) return 0;
    game.push_back(nullptr);
    return gameFigures(game);
}
