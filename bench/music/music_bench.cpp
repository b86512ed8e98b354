// SPDX-License-Identifier: GPL-3.0-or-later
// Times the FluidSynth driver: how long its constructor holds up the caller
// (the game thread), how long until songs can sound, and how long a song
// request takes; then the process's peak memory. With --idle SONG (a song
// that does not loop), also the CPU the driver costs over 10 s while no song
// sounds: once that song has ended, and after a stop. With --stop-latency
// SONG (needs PulseAudio and its parec), how long after a stop the sound
// leaves the default sink's monitor.
//
//     music_bench [--soundfont FILE] [--no-device] [--runs N] [--idle SONG]
//                 [--song-length SECONDS] [--stop-latency SONG]
//
// --song-length gives the idle song's length (songcheck prints it), so that
// the time the synthesiser runs on after the song's last note, and its CPU
// meanwhile, are shown.

#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/AudioLog.h"
#include "platform/audio/FluidSynthDriver.h"

#if GRILOU_WITH_FLUIDSYNTH

using namespace grilou;
using Clock = std::chrono::steady_clock;

static double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// CPU seconds of the whole process, every thread.
static double cpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// The song's last note ends `songSeconds` after its start (0: not known).
static void idleCpu(const AudioOptions& options, const std::string& song, double songSeconds) {
    FluidSynthDriver driver(options);
    if (!driver.waitUntilReady(std::chrono::seconds(120))) {
        std::printf("idle: the driver is silent, nothing to measure\n");
        return;
    }
    auto measure = [](const char* what) {
        const double before = cpuSeconds();
        std::this_thread::sleep_for(std::chrono::seconds(10));
        std::printf("idle CPU %s: %.2f %% of a core over 10 s\n", what, (cpuSeconds() - before) * 10.0);
    };
    driver.load(song, "midi\\" + song);
    // Played for a few seconds first, as a jingle follows a theme in the
    // game: the device is open and its stream settled when the song starts
    // again, so it sounds from the moment it is started.
    driver.start();
    std::this_thread::sleep_for(std::chrono::seconds(3));
    driver.start();
    const auto started = Clock::now();
    if (songSeconds > 0) std::this_thread::sleep_for(std::chrono::duration<double>(songSeconds));
    const double cpuAtEnd = cpuSeconds();
    const double msAtEnd = msSince(started);
    while (driver.rendering() && msSince(started) < 60000) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const double restedMs = msSince(started);
    const double cpuToRest = cpuSeconds() - cpuAtEnd;
    std::printf("the synthesiser rested %.2f s after the start", restedMs / 1000);
    if (songSeconds > 0)
        std::printf(", %.2f s after the song's end, running meanwhile at %.2f %% of a core",
                    (restedMs - msAtEnd) / 1000,
                    restedMs > msAtEnd ? 100.0 * cpuToRest / ((restedMs - msAtEnd) / 1000) : 0.0);
    std::printf("\n");
    // The device stays open a second more, then closes.
    const double cpuAtRest = cpuSeconds();
    std::this_thread::sleep_for(std::chrono::seconds(1));
    std::printf("the second the device stays open: %.2f %% of a core\n", 100.0 * (cpuSeconds() - cpuAtRest));
    measure("once the song has ended");
    driver.start();
    std::this_thread::sleep_for(std::chrono::seconds(1));
    driver.stop();
    measure("after a stop");
}

// Records the monitor of the default sink in 10 ms pieces and notes when
// each piece arrived and how loud it was.
class MonitorRecorder {
public:
    struct Piece {
        Clock::time_point arrived;
        double level;
    };

    MonitorRecorder() {
        int fds[2];
        if (pipe(fds) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(fds[1], 1);
            close(fds[0]);
            close(fds[1]);
            execlp("parec", "parec", "-d", "@DEFAULT_MONITOR@", "--raw", "--format=s16le", "--channels=1",
                   "--rate=44100", "--latency-msec=5", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        fd_ = fds[0];
        reader_ = std::thread([this] { read(); });
    }
    ~MonitorRecorder() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
        if (reader_.joinable()) reader_.join();
        if (fd_ >= 0) close(fd_);
    }
    std::vector<Piece> pieces() {
        std::lock_guard lock(mutex_);
        return pieces_;
    }

private:
    void read() {
        constexpr std::size_t kPiece = 441;  // 10 ms
        std::vector<short> samples(kPiece);
        std::size_t filled = 0;
        for (;;) {
            const ssize_t got =
                ::read(fd_, reinterpret_cast<char*>(samples.data()) + filled, kPiece * sizeof(short) - filled);
            if (got <= 0) return;
            filled += static_cast<std::size_t>(got);
            if (filled < kPiece * sizeof(short)) continue;
            filled = 0;
            double sum = 0;
            for (short v : samples) sum += double(v) * v;
            std::lock_guard lock(mutex_);
            pieces_.push_back({Clock::now(), std::sqrt(sum / kPiece) / 32768});
        }
    }

    pid_t pid_ = -1;
    int fd_ = -1;
    std::thread reader_;
    std::mutex mutex_;
    std::vector<Piece> pieces_;
};

static void stopLatency(const AudioOptions& options, const std::string& song) {
    FluidSynthDriver driver(options);
    if (!driver.waitUntilReady(std::chrono::seconds(120))) {
        std::printf("stop latency: the driver is silent, nothing to measure\n");
        return;
    }
    MonitorRecorder recorder;
    for (int trial = 0; trial < 5; ++trial) {
        driver.load(song, "midi\\" + song);
        driver.start();
        std::this_thread::sleep_for(std::chrono::milliseconds(2500));
        const auto stopped = Clock::now();
        driver.stop();
        std::this_thread::sleep_for(std::chrono::milliseconds(600));
        // The first piece after the stop that is silent, as it arrived.
        double latency = -1;
        for (const auto& piece : recorder.pieces()) {
            if (piece.arrived > stopped && piece.level < 1e-4) {
                latency = std::chrono::duration<double, std::milli>(piece.arrived - stopped).count();
                break;
            }
        }
        std::printf("stop latency, trial %d: silent on the monitor %.0f ms after the stop\n", trial + 1, latency);
    }
}

int main(int argc, char** argv) {
    AudioOptions options;
    int runs = 1;
    std::string idleSong;
    double idleSongSeconds = 0;
    std::string latencySong;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--soundfont") && i + 1 < argc) options.soundFont = argv[++i];
        else if (!std::strcmp(argv[i], "--no-device")) options.openAudioDevice = false;
        else if (!std::strcmp(argv[i], "--runs") && i + 1 < argc) runs = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--idle") && i + 1 < argc) idleSong = argv[++i];
        else if (!std::strcmp(argv[i], "--song-length") && i + 1 < argc) idleSongSeconds = std::atof(argv[++i]);
        else if (!std::strcmp(argv[i], "--stop-latency") && i + 1 < argc) latencySong = argv[++i];
        else {
            std::fprintf(stderr,
                         "usage: %s [--soundfont FILE] [--no-device] [--runs N] [--idle SONG] [--song-length SECONDS] "
                         "[--stop-latency SONG]\n",
                         argv[0]);
            return 2;
        }
    }
    // A small song for the request timings, in the temporary folder
    // (music_bench.sh points TMPDIR at its own), removed once timed.
    const std::string songFile =
        (std::filesystem::temp_directory_path() / ("grilou-music-bench-" + std::to_string(getpid()) + ".mid")).string();
    const char* song = songFile.c_str();
    if (std::FILE* f = std::fopen(song, "wb")) {
        static const unsigned char bytes[] = {'M', 'T',  'h',  'd',  0,    0,   0, 6,    0,    0,    0,    1,
                                              1,   0xF4, 'M',  'T',  'r',  'k', 0, 0,    0,    13,   0x00, 0x90,
                                              60,  100,  0x83, 0x60, 0x80, 60,  0, 0x00, 0xFF, 0x2F, 0x00};
        std::fwrite(bytes, 1, sizeof bytes, f);
        std::fclose(f);
    }

    for (int run = 0; run < runs; ++run) {
        const auto start = Clock::now();
        FluidSynthDriver driver(options);
        const double constructed = msSince(start);
        const bool ready = driver.waitUntilReady(std::chrono::seconds(120));
        const double readyMs = msSince(start);

        const auto request = Clock::now();
        driver.load(song, "midi\\bench.mid");
        driver.start();
        const double requestMs = msSince(request);
        driver.stop();

        std::printf("run %d: constructor %.2f ms, %s after %.1f ms (device: %s), load+start %.3f ms\n", run + 1,
                    constructed, ready ? "ready" : "silent", readyMs,
                    driver.audioDriverName().empty() ? "none" : driver.audioDriverName().c_str(), requestMs);
    }
    std::remove(song);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("peak resident memory: %.1f MiB\n", static_cast<double>(usage.ru_maxrss) / 1024.0);
    for (const std::string& line : audioLogLines()) std::printf("  log: %s\n", line.c_str());
    if (!idleSong.empty()) idleCpu(options, idleSong, idleSongSeconds);
    if (!latencySong.empty()) stopLatency(options, latencySong);
    return 0;
}

#else

int main() {
    std::puts("built without FluidSynth: nothing to measure");
    return 0;
}

#endif
