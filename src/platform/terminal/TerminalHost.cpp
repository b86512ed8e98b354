// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/terminal/TerminalHost.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <exception>

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include "platform/LocalTime.h"
#include "platform/TypedAhead.h"
#include "platform/terminal/Terminfo.h"

namespace grilou {
namespace {

// Sent when the game takes the terminal: the alternate screen, no automatic
// wrap at the right margin (the renderer never relies on it), cursor hidden
// until the first frame places it.
constexpr char kEnterBytes[] = "\x1b[?1049h\x1b[?7l\x1b[?25l";
// Sent when it gives the terminal back: colours reset, wrap on, cursor shown,
// main screen with its text and cursor as they were.
constexpr char kLeaveBytes[] = "\x1b[0m\x1b[?7h\x1b[?25h\x1b[?1049l";

// Bytes kept where a signal handler can send them without allocating.
struct FixedBytes {
    char data[64] = {};
    std::size_t size = 0;

    static bool fits(const std::string& bytes) { return bytes.size() <= sizeof data; }
    void set(const std::string& bytes) { size = bytes.copy(data, sizeof data); }
};

// What a signal handler needs to give the terminal back, prepared before any
// handler is installed so that the handlers only call write and tcsetattr.
struct TerminalState {
    termios original{};
    termios raw{};
    std::atomic<int> active{0};              // 1 while the terminal is in the game's modes
    std::atomic<int> open{0};                // 1 while a TerminalHost exists
    std::atomic<long long> stoppedNanos{0};  // time spent stopped by Ctrl-Z, not yet counted
    int noticeWrite = -1;                    // self-pipe: 'w' resized, 'c' continued
    int noticeRead = -1;
    // The cursor shape asked for while the game runs, and the terminal's own
    // (both empty when its terminfo entry cannot say them).
    FixedBytes cursorShape;
    FixedBytes ownCursorShape;
};
TerminalState g_terminal;
static_assert(std::atomic<int>::is_always_lock_free);
static_assert(std::atomic<long long>::is_always_lock_free);

std::terminate_handler g_previousTerminate = nullptr;

// Every signal whose default action ends the program (the real-time signals
// are added when the handlers are installed).
constexpr int kFatalSignals[] = {
    SIGINT,    SIGTERM, SIGHUP,  SIGQUIT, SIGSEGV, SIGABRT,   SIGBUS,  SIGFPE,  SIGILL, SIGUSR1,
    SIGUSR2,   SIGALRM, SIGPIPE, SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF, SIGTRAP, SIGSYS, SIGIO,
#ifdef SIGPWR
    SIGPWR,
#endif
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
};

void writeAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            if (errno == EAGAIN) {
                pollfd p{fd, POLLOUT, 0};
                ::poll(&p, 1, 100);
                continue;
            }
            return;  // the terminal is gone: nothing more to do
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
}

template <std::size_t N> void writeBytes(const char (&bytes)[N]) { writeAll(STDOUT_FILENO, bytes, N - 1); }

// Async-signal-safe, as clock_gettime is.
long long monotonicNanos() {
    timespec ts{};
    ::clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<long long>(ts.tv_sec) * 1'000'000'000LL + ts.tv_nsec;
}

// Both of these are async-signal-safe.
void leaveModes() {
    writeAll(STDOUT_FILENO, g_terminal.ownCursorShape.data, g_terminal.ownCursorShape.size);
    writeBytes(kLeaveBytes);
    ::tcsetattr(STDIN_FILENO, TCSANOW, &g_terminal.original);
}
void enterModes() {
    ::tcsetattr(STDIN_FILENO, TCSANOW, &g_terminal.raw);
    writeBytes(kEnterBytes);
    writeAll(STDOUT_FILENO, g_terminal.cursorShape.data, g_terminal.cursorShape.size);
}

void notify(char what) {
    if (g_terminal.noticeWrite >= 0) {
        const int saved = errno;
        [[maybe_unused]] const ssize_t n = ::write(g_terminal.noticeWrite, &what, 1);
        errno = saved;
    }
}

void setHandler(int sig, void (*handler)(int), int flags = 0) {
    struct sigaction sa {};
    sa.sa_handler = handler;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = flags;
    ::sigaction(sig, &sa, nullptr);
}

// A signal that ends the program: give the terminal back, then let the
// signal do what it does by default (end, with a core dump for some), so
// that the parent sees the program killed by that very signal.
void onFatalSignal(int sig) {
    if (g_terminal.active.exchange(0) == 1) leaveModes();
    setHandler(sig, SIG_DFL);
    ::raise(sig);  // delivered as soon as this handler returns
}

// Ctrl-Z: give the terminal back, stop, and on return take it again.
void onStop(int /*signal*/) {
    const int saved = errno;
    const bool wasActive = g_terminal.active.exchange(0) == 1;
    if (wasActive) leaveModes();
    setHandler(SIGTSTP, SIG_DFL);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTSTP);
    ::sigprocmask(SIG_UNBLOCK, &set, nullptr);
    const long long stoppedAt = monotonicNanos();
    ::raise(SIGTSTP);  // the process stops here until SIGCONT
    // The game's time stood still while the player was away.
    g_terminal.stoppedNanos.fetch_add(monotonicNanos() - stoppedAt);
    ::sigprocmask(SIG_BLOCK, &set, nullptr);
    setHandler(SIGTSTP, onStop, SA_RESTART);
    if (wasActive && g_terminal.open.load() == 1) {
        g_terminal.active.store(1);
        enterModes();
    }
    notify('c');
    errno = saved;
}

// Continued after a stop that did not pass through onStop (SIGSTOP): the
// shell may have changed the terminal modes meanwhile.
void onContinue(int /*signal*/) {
    const int saved = errno;
    if (g_terminal.active.load() == 1) enterModes();
    notify('c');
    errno = saved;
}

void onResize(int /*signal*/) { notify('w'); }

void onTerminate() {
    restoreTerminal();
    if (g_previousTerminate) g_previousTerminate();
    std::abort();
}

// Calls `each` for every signal that ends the program by default.
template <typename Each> void forFatalSignals(Each each) {
    for (int sig : kFatalSignals) each(sig);
    for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) each(sig);
}

// A signal ignored when the program started (nohup, a shell's trap '' ...)
// stays ignored, as the one who started the game asked.
bool ignoredAtStart(int sig) {
    struct sigaction current {};
    return ::sigaction(sig, nullptr, &current) == 0 && current.sa_handler == SIG_IGN;
}

void installHandlers() {
    forFatalSignals([](int sig) {
        if (!ignoredAtStart(sig)) setHandler(sig, onFatalSignal);
    });
    setHandler(SIGTSTP, onStop, SA_RESTART);
    setHandler(SIGCONT, onContinue, SA_RESTART);
    setHandler(SIGWINCH, onResize, SA_RESTART);
}

void removeHandlers() {
    forFatalSignals([](int sig) {
        if (!ignoredAtStart(sig)) setHandler(sig, SIG_DFL);
    });
    setHandler(SIGTSTP, SIG_DFL);
    setHandler(SIGCONT, SIG_DFL);
    setHandler(SIGWINCH, SIG_DFL);
}

// The timeout of one sleep. A long finite wait sleeps at most a day at a
// time (the loop around it sleeps again), so the conversion to whole seconds
// always fits.
timespec timeoutOf(double seconds) {
    constexpr double kLongestSleep = 86400;
    seconds = seconds > 0 ? std::min(seconds, kLongestSleep) : 0.0;
    timespec ts{};
    ts.tv_sec = static_cast<time_t>(seconds);
    ts.tv_nsec = std::min(999'999'999L, static_cast<long>((seconds - static_cast<double>(ts.tv_sec)) * 1e9));
    return ts;
}

}  // namespace

std::optional<std::string> refuseTerminalType(const char* term, const Messages& messages) {
    const std::string type = term ? term : "";
    if (!type.empty() && type != "dumb") return std::nullopt;
    if (type.empty())
        return messages.said("TERM n'est pas défini : il faut un terminal qui déplace le curseur et montre les "
                             "couleurs (xterm, linux, screen, tmux...) ; donnez à TERM son type, ou utilisez --script");
    return messages.said("TERM={} ne peut pas montrer le jeu : il faut un terminal qui déplace le curseur et montre "
                         "les couleurs (xterm, linux, screen, tmux...) ; donnez à TERM son type, ou utilisez --script",
                         {type});
}

void restoreTerminal() {
    if (g_terminal.active.exchange(0) == 1) leaveModes();
}

std::unique_ptr<TerminalHost> TerminalHost::open(std::string& error, const Messages& messages) {
    if (!::isatty(STDIN_FILENO) || !::isatty(STDOUT_FILENO)) {
        error = messages.said("l'entrée et la sortie standard doivent être un terminal (ou utilisez --script)");
        return nullptr;
    }
    if (auto refusal = refuseTerminalType(std::getenv("TERM"), messages)) {
        error = *refusal;
        return nullptr;
    }
    if (g_terminal.open.exchange(1) == 1) {
        error = messages.said("le terminal sert déjà à ce programme");
        return nullptr;
    }
    if (::tcgetattr(STDIN_FILENO, &g_terminal.original) != 0) {
        g_terminal.open.store(0);
        error = messages.said("impossible de lire les réglages du terminal");
        return nullptr;
    }
    int fds[2];
    if (::pipe2(fds, O_NONBLOCK | O_CLOEXEC) != 0) {
        g_terminal.open.store(0);
        error = messages.said("impossible de créer un tube");
        return nullptr;
    }
    g_terminal.noticeRead = fds[0];
    g_terminal.noticeWrite = fds[1];

    // Raw keys: no echo, no line editing, no CR/LF translation on input or
    // output, no flow control. Ctrl-C, Ctrl-\ and Ctrl-Z still raise their
    // signals, which the handlers below turn into a clean exit or a suspend.
    termios raw = g_terminal.original;
    raw.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
    raw.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    raw.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | IEXTEN);
    raw.c_cflag = (raw.c_cflag & ~static_cast<tcflag_t>(CSIZE | PARENB)) | CS8;
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    g_terminal.raw = raw;
    // A blinking underline, as on the PC's text screen, so that a block
    // cursor does not hide the hero it stands on.
    const terminal::CursorShapeBytes shape = terminal::terminfoCursorShape(std::getenv("TERM"));
    const bool fits = FixedBytes::fits(shape.underline) && FixedBytes::fits(shape.own);
    g_terminal.cursorShape.set(fits ? shape.underline : "");
    g_terminal.ownCursorShape.set(fits ? shape.own : "");

    static bool exitHooksInstalled = false;
    if (!exitHooksInstalled) {
        std::atexit(restoreTerminal);
        g_previousTerminate = std::set_terminate(onTerminate);
        exitHooksInstalled = true;
    }
    installHandlers();

    std::unique_ptr<TerminalHost> host(new TerminalHost());
    host->settings_.messages = &messages;
    g_terminal.active.store(1);
    enterModes();
    return host;
}

TerminalHost::TerminalHost()
    : decoder_(terminal::escTimeoutFromEnvironment(std::getenv("ESCDELAY"))), clock_(monotonicNanos()) {
    g_terminal.stoppedNanos.store(0);
    startTimeOfDay_ = localTimeOfDay();
    settings_.tier = pixels::colorTierFrom(std::getenv("COLORTERM"), terminal::terminfoColors(std::getenv("TERM")));
    settings_.cursorVisible = true;
    updateSize();
}

TerminalHost::~TerminalHost() {
    restoreTerminal();
    removeHandlers();
    g_terminal.open.store(0);
    const int r = g_terminal.noticeRead, w = g_terminal.noticeWrite;
    g_terminal.noticeWrite = -1;
    g_terminal.noticeRead = -1;
    ::close(w);
    ::close(r);
}

double TerminalHost::elapsedSeconds() {
    // The time is read before the stop span is taken, so that a span added
    // in between only holds the clock for a moment instead of moving it on.
    const long long now = monotonicNanos();
    clock_.addStandstill(g_terminal.stoppedNanos.exchange(0));
    return clock_.elapsedSeconds(now);
}

double TerminalHost::keyTimeSeconds() { return static_cast<double>(monotonicNanos()) / 1e9; }

double TerminalHost::startTimeOfDay() { return startTimeOfDay_; }

void TerminalHost::attachScreen(const ScreenModel& screen) {
    screen_ = &screen;
    fullRedraw_ = true;
}

void TerminalHost::bell() { writeBytes("\a"); }

void TerminalHost::updateSize() {
    winsize ws{};
    if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0) {
        settings_.terminalRows = ws.ws_row;
        settings_.terminalCols = ws.ws_col;
    } else {
        settings_.terminalRows = kTextRows;
        settings_.terminalCols = kTextCols;
    }
    followVisibility();
}

void TerminalHost::followVisibility() {
    // Nothing of the game may happen unseen while the screen cannot show.
    static const ScreenModel blank{};
    if (terminal::terminalTooSmall(settings_, screen_ ? *screen_ : blank)) clock_.standStill(monotonicNanos());
    else clock_.runOn(monotonicNanos());
}

void TerminalHost::handleNotices() {
    char buf[64];
    bool resized = false, continued = false;
    for (;;) {
        const ssize_t n = ::read(g_terminal.noticeRead, buf, sizeof buf);
        if (n <= 0) break;
        for (ssize_t i = 0; i < n; ++i) {
            resized = resized || buf[i] == 'w';
            continued = continued || buf[i] == 'c';
        }
    }
    // The size may also have changed while the program was stopped.
    if (resized || continued) {
        updateSize();
        fullRedraw_ = true;
    }
}

void TerminalHost::readInput() {
    for (;;) {
        pollfd p{STDIN_FILENO, POLLIN, 0};
        if (::poll(&p, 1, 0) <= 0 || !(p.revents & (POLLIN | POLLHUP | POLLERR))) return;
        char buf[256];
        const ssize_t n = ::read(STDIN_FILENO, buf, sizeof buf);
        if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (n <= 0) {
            // The terminal hung up: end as a hang-up signal would.
            restoreTerminal();
            setHandler(SIGHUP, SIG_DFL);
            ::raise(SIGHUP);
            std::_Exit(129);
        }
        const double now = keyTimeSeconds();
        for (std::string& key : decoder_.feed(std::string_view(buf, static_cast<std::size_t>(n)), now - lastByteTime_))
            if (!speechKeys_.take(key)) typeAhead(keys_, std::move(key));
        lastByteTime_ = now;
    }
}

void TerminalHost::expireEscape() {
    if (!decoder_.waiting()) return;
    for (std::string& key : decoder_.expire(keyTimeSeconds() - lastByteTime_))
        if (!speechKeys_.take(key)) typeAhead(keys_, std::move(key));
}

std::optional<std::string> TerminalHost::takeKey() {
    handleNotices();
    readInput();
    expireEscape();
    if (keys_.empty()) return std::nullopt;
    std::string key = std::move(keys_.front());
    keys_.pop_front();
    return key;
}

void TerminalHost::present() {
    handleNotices();
    // Once the terminal has been given back (restoreTerminal on a fatal
    // path), frames would land on the user's own screen: send none.
    if (!screen_ || g_terminal.active.load() != 1) return;
    followVisibility();  // row 25 may have begun or ceased to show
    std::string bytes;
    if (fullRedraw_ || !sent_) {
        bytes = terminal::renderFrame(nullptr, *screen_, settings_);
        fullRedraw_ = false;
        if (!sent_) sent_ = std::make_unique<ScreenModel>();
    } else if (*sent_ == *screen_) {
        return;
    } else {
        bytes = terminal::renderFrame(sent_.get(), *screen_, settings_);
    }
    writeAll(STDOUT_FILENO, bytes.data(), bytes.size());
    *sent_ = *screen_;
}

void TerminalHost::idleUntil(double deadline) { waitUntil(deadline, true); }

void TerminalHost::sleepUntil(double deadline) { waitUntil(deadline, false); }

void TerminalHost::waitUntil(double deadline, bool wakeOnKey) {
    present();
    for (;;) {
        readInput();
        expireEscape();
        if (wakeOnKey && !keys_.empty()) return;
        const double now = elapsedSeconds();
        const bool timed = hasDeadline(deadline);
        if (timed && now >= deadline) return;
        double wait = timed ? deadline - now : kNoDeadline;
        if (decoder_.waiting())
            wait = std::min(wait, std::max(0.0, lastByteTime_ + decoder_.escTimeout() - keyTimeSeconds()));
        timespec ts{};
        const bool forever = wait == kNoDeadline;
        if (!forever) ts = timeoutOf(wait);
        pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {g_terminal.noticeRead, POLLIN, 0}};
        const int ready = ::ppoll(fds, 2, forever ? nullptr : &ts, nullptr);
        if (ready < 0 && errno != EINTR) return;
        if (ready > 0 && (fds[1].revents & POLLIN)) present();  // resized or continued
    }
}

}  // namespace grilou
