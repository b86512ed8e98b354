// Times the FluidSynth driver: how long its constructor holds up the caller
// (the game thread), how long until songs can sound, and how long a song
// request takes; then the process's peak memory. With --idle SONG (a song
// that does not loop), also the CPU the driver costs over 10 s while no song
// sounds: once that song has ended, and after a stop.
//
//     music_bench [--soundfont FILE] [--no-device] [--runs N] [--idle SONG]

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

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

static void idleCpu(const AudioOptions& options, const std::string& song) {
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
    driver.start();
    const auto started = Clock::now();
    while (driver.rendering() && msSince(started) < 60000) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    std::printf("the song rang out after %.1f s\n", msSince(started) / 1000);
    measure("once the song has ended");
    driver.start();
    std::this_thread::sleep_for(std::chrono::seconds(1));
    driver.stop();
    measure("after a stop");
}

int main(int argc, char** argv) {
    AudioOptions options;
    int runs = 1;
    std::string idleSong;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--soundfont") && i + 1 < argc) options.soundFont = argv[++i];
        else if (!std::strcmp(argv[i], "--no-device")) options.openAudioDevice = false;
        else if (!std::strcmp(argv[i], "--runs") && i + 1 < argc) runs = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--idle") && i + 1 < argc) idleSong = argv[++i];
        else {
            std::fprintf(stderr, "usage: %s [--soundfont FILE] [--no-device] [--runs N] [--idle SONG]\n", argv[0]);
            return 2;
        }
    }
    // A small song for the request timings.
    const char* song = "/tmp/grilou-music-bench.mid";
    if (std::FILE* f = std::fopen(song, "wb")) {
        static const unsigned char bytes[] = {
            'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 1, 0xF4, 'M', 'T', 'r', 'k', 0, 0, 0, 13,
            0x00, 0x90, 60, 100, 0x83, 0x60, 0x80, 60, 0, 0x00, 0xFF, 0x2F, 0x00};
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

        std::printf("run %d: constructor %.2f ms, %s after %.1f ms (device: %s), load+start %.3f ms\n",
                    run + 1, constructed, ready ? "ready" : "silent", readyMs,
                    driver.audioDriverName().empty() ? "none" : driver.audioDriverName().c_str(),
                    requestMs);
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("peak resident memory: %.1f MiB\n", usage.ru_maxrss / 1024.0);
    for (const std::string& line : audioLogLines()) std::printf("  log: %s\n", line.c_str());
    if (!idleSong.empty()) idleCpu(options, idleSong);
    return 0;
}

#else

int main() {
    std::puts("built without FluidSynth: nothing to measure");
    return 0;
}

#endif
