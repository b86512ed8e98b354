// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/audio/FluidSynthDriver.h"

#include <fcntl.h>
#include <fluidsynth.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <mutex>
#include <utility>

#include "platform/audio/AudioLog.h"
#include "platform/audio/SongLoop.h"
#include "platform/audio/SoundFontSearch.h"
#include "platform/lang/Messages.h"

namespace grilou {

namespace {

void fluidLog(int level, const char* message, void* /*data*/) {
    static const char* const kLevels[] = {"panic", "error", "warning", "info", "debug"};
    const char* name = level >= 0 && level < 5 ? kLevels[level] : "?";
    audioLog(std::string("fluidsynth ") + name + ": " + (message ? message : ""));
}

bool isRegularFile(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// FluidSynth prints to the terminal unless told otherwise; the terminal is
// the game's screen, so every level goes to our log.
void routeFluidSynthLog() {
    static std::once_flag once;
    std::call_once(once, [] {
        for (int level = FLUID_PANIC; level <= FLUID_DBG; ++level) {
            fluid_set_log_function(level, fluidLog, nullptr);
        }
    });
}

// Sound libraries (ALSA above all) write straight to file descriptor 2 while
// a device is being opened. For that time descriptor 2 points at the log
// file, or at /dev/null, and is put back afterwards.
class QuietStderr {
public:
    explicit QuietStderr(const std::string& logFile) {
        std::fflush(stderr);
        int target = -1;
        if (!logFile.empty()) target = ::open(logFile.c_str(), O_WRONLY | O_APPEND | O_CREAT, 0644);
        if (target < 0) target = ::open("/dev/null", O_WRONLY);
        if (target < 0) return;
        saved_ = ::dup(2);
        if (saved_ >= 0) ::dup2(target, 2);
        ::close(target);
    }
    ~QuietStderr() {
        if (saved_ < 0) return;
        std::fflush(stderr);
        ::dup2(saved_, 2);
        ::close(saved_);
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_ = -1;
};

}  // namespace

FluidSynthDriver::FluidSynthDriver(const AudioOptions& options) {
    routeFluidSynthLog();
    if (!options.logFile.empty()) setAudioLogFile(options.logFile);
    // Opening the device and reading a SoundFont of up to a few hundred
    // megabytes take time the first screen should not wait for.
    starter_ = std::thread([this, options] { setUp(options); });
}

FluidSynthDriver::~FluidSynthDriver() {
    {
        std::lock_guard lock(mutex_);
        shuttingDown_ = true;
        renderingChanged_.notify_all();
    }
    if (starter_.joinable()) starter_.join();
    // The audio thread must be gone before the synthesiser goes.
    closeAudioDevice();
    {
        std::lock_guard lock(mutex_);
        if (player_) delete_fluid_player(player_);
        player_ = nullptr;
    }
    if (synth_) delete_fluid_synth(synth_);
    if (settings_) delete_fluid_settings(settings_);
}

namespace {

std::string joined(const std::vector<std::string>& words) {
    std::string text;
    for (const std::string& word : words) text += (text.empty() ? "" : ", ") + word;
    return text;
}

}  // namespace

void FluidSynthDriver::setUp(const AudioOptions& options) {
    settings_ = new_fluid_settings();
    if (!settings_)
        return finishStarting(Status::Silent, {std::string(messageText("FluidSynth n'a pas pu démarrer")), {}});
    fluid_settings_setnum(settings_, "synth.sample-rate", kSampleRate);
    fluid_settings_setint(settings_, "audio.period-size", kPeriodFrames);
    fluid_settings_setint(settings_, "audio.periods", kPeriods);
    fluid_settings_setint(settings_, "synth.polyphony", kPolyphony);
    fluid_settings_setnum(settings_, "synth.gain", kFullGain * options.volume / 100.0);
    // Asking the system for real-time priority goes through D-Bus, which may
    // be slow or absent; the game does not need it.
    fluid_settings_setint(settings_, "audio.realtime-prio", 0);

    synth_ = new_fluid_synth(settings_);
    if (!synth_)
        return finishStarting(Status::Silent, {std::string(messageText("FluidSynth n'a pas pu démarrer")), {}});

    // The device first: without one there is no point in reading a SoundFont.
    if (options.openAudioDevice && !openAudioDevice(options)) {
        audioLog("audio: no audio device could be opened; music is silent");
        return finishStarting(
            Status::Silent,
            {std::string(messageText("aucun périphérique audio ouvert (essayés : {})")), joined(options.audioDrivers)});
    }

    const std::optional<std::string> soundFont = options.soundFont ? options.soundFont : findDefaultSoundFont();
    // Until Ready the audio thread renders plain silence and leaves the
    // synthesiser alone, so the SoundFont loads without taking our mutex.
    // Reading a broken file, the SoundFont libraries may print to descriptor
    // 2 as well. Only a regular file is handed over: FluidSynth would wait
    // for ever on a pipe, and the program could then not end.
    bool loaded = false;
    if (soundFont && isRegularFile(*soundFont)) {
        QuietStderr quiet(options.logFile);
        loaded = fluid_synth_sfload(synth_, soundFont->c_str(), 1) != FLUID_FAILED;
    }
    if (!loaded) {
        audioLog(soundFont ? "audio: cannot load SoundFont " + *soundFont + "; music is silent"
                           : "audio: no SoundFont found; music is silent");
        closeAudioDevice();  // nothing will ever be heard through it
        if (soundFont)
            return finishStarting(Status::Silent,
                                  {std::string(messageText("impossible de charger la SoundFont {}")), *soundFont});
        return finishStarting(
            Status::Silent,
            {std::string(messageText("aucune SoundFont trouvée dans {} (donnez-en une par --soundfont FILE)")),
             joined(defaultSoundFontDirs())});
    }
    audioLog("audio: SoundFont " + *soundFont);
    finishStarting(Status::Ready);
    if (options.openAudioDevice) keepDevice(options);
}

void FluidSynthDriver::keepDevice(const AudioOptions& options) {
    AudioOptions reopen = options;
    std::unique_lock lock(mutex_);
    reopen.audioDrivers = {driverName_};
    while (!shuttingDown_) {
        if (audio_ && !rendering_) {
            const auto closeAt = restingSince_ + kRestBeforeClosing;
            if (std::chrono::steady_clock::now() < closeAt) {
                renderingChanged_.wait_until(lock, closeAt);
                continue;
            }
            // A device left open costs a wake-up of the audio thread every
            // period even when it only plays silence.
            fluid_audio_driver_t* driver = std::exchange(audio_, nullptr);
            lock.unlock();
            delete_fluid_audio_driver(driver);  // waits for the audio thread
            lock.lock();
        } else if (!audio_ && rendering_) {
            lock.unlock();
            const bool opened = openAudioDevice(reopen);
            lock.lock();
            if (!opened) {
                status_ = Status::Silent;
                silentReason_ = {std::string(messageText("le périphérique audio ({}) n'a pas pu être rouvert")),
                                 reopen.audioDrivers.front()};
                if (player_) delete_fluid_player(player_);
                player_ = nullptr;
                rendering_ = false;
                return;
            }
        } else {
            renderingChanged_.wait(lock);
        }
    }
}

void FluidSynthDriver::restLocked() {
    rendering_ = false;
    restingSince_ = std::chrono::steady_clock::now();
    renderingChanged_.notify_all();
}

bool FluidSynthDriver::openAudioDevice(const AudioOptions& options) {
    for (const std::string& name : options.audioDrivers) {
        if (fluid_settings_setstr(settings_, "audio.driver", name.c_str()) != FLUID_OK) continue;
        fluid_audio_driver_t* driver = nullptr;
        {
            QuietStderr quiet(options.logFile);
            driver = new_fluid_audio_driver2(settings_, &FluidSynthDriver::audioCallback, this);
        }
        if (driver) {
            std::lock_guard lock(mutex_);
            audio_ = driver;
            driverName_ = name;
            audioLog("audio: playing through " + name);
            return true;
        }
        audioLog("audio: " + name + " did not open");
    }
    return false;
}

void FluidSynthDriver::closeAudioDevice() {
    fluid_audio_driver_t* driver = nullptr;
    {
        std::lock_guard lock(mutex_);
        std::swap(driver, audio_);
        driverName_.clear();
    }
    // Not under our mutex: deleting waits for the audio thread, which takes it.
    if (driver) delete_fluid_audio_driver(driver);
}

void FluidSynthDriver::finishStarting(Status status, SilentReason reason) {
    std::lock_guard lock(mutex_);
    status_ = status;
    silentReason_ = std::move(reason);
    restingSince_ = std::chrono::steady_clock::now();
    if (status == Status::Ready && wantPlaying_) startPlayerLocked();
    statusChanged_.notify_all();
}

void FluidSynthDriver::load(const std::string& hostPath, const std::string& /*gamePath*/) {
    // A missing file is still accepted by fluid_player_add, so the file is
    // checked here: only a file that starts like a MIDI file is ever handed
    // on. It is read once; every start plays it from memory.
    const bool isMidi = fluid_is_midifile(hostPath.c_str()) != 0;
    std::string bytes;
    if (isMidi) {
        std::ifstream in(hostPath, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    const SongLoop loop = findSongLoop(bytes);
    std::lock_guard lock(mutex_);
    if (status_ == Status::Ready) stopPlayerLocked();
    songPath_ = hostPath;
    songBytes_ = std::move(bytes);
    songPlayable_ = !songBytes_.empty();
    loopTick_ = loop.loops() ? loop.loopTick : -1;
    endTick_ = loop.endTick;
    wantPlaying_ = false;
    if (!songPlayable_) audioLog("audio: not a MIDI file: " + hostPath);
}

void FluidSynthDriver::start() {
    std::lock_guard lock(mutex_);
    wantPlaying_ = true;
    if (status_ == Status::Ready) startPlayerLocked();
}

void FluidSynthDriver::stop() {
    std::lock_guard lock(mutex_);
    wantPlaying_ = false;
    if (status_ == Status::Ready) stopPlayerLocked();
}

void FluidSynthDriver::startPlayerLocked() {
    // A stopped player does not reliably play again from tick 0 (seeking
    // back skips the events at tick 0), so every start gets a new player.
    stopPlayerLocked();
    if (!songPlayable_) return;
    player_ = new_fluid_player(synth_);
    if (!player_) return;
    // A song that loops from its very beginning is played again whole by
    // the player itself; one that loops from further on is sent back there
    // by the tick callback.
    if (loopTick_ == 0) fluid_player_set_loop(player_, -1);
    if (loopTick_ > 0) fluid_player_set_tick_callback(player_, &FluidSynthDriver::tickCallback, this);
    if (fluid_player_add_mem(player_, songBytes_.data(), songBytes_.size()) != FLUID_OK ||
        fluid_player_play(player_) != FLUID_OK) {
        delete_fluid_player(player_);
        player_ = nullptr;
        return;
    }
    rendering_ = true;
    tailFramesLeft_ = kTailFrames;
    renderingChanged_.notify_all();
}

int FluidSynthDriver::tickCallback(void* data, int tick) {
    // Runs on the audio thread while the synthesiser renders, under our
    // mutex. On the last tick before the end the player is sent back to
    // the loop point, so the end of track never stops it and the loop has
    // no gap. A seek replays the controls up to its tick but not the notes
    // that start on it, so it lands one tick before the loop point.
    auto* self = static_cast<FluidSynthDriver*>(data);
    if (self->player_ && tick >= self->endTick_ - 1) fluid_player_seek(self->player_, int(self->loopTick_ - 1));
    return FLUID_OK;
}

void FluidSynthDriver::stopPlayerLocked() {
    if (player_) {
        fluid_player_stop(player_);
        delete_fluid_player(player_);
        player_ = nullptr;
    }
    // Notes still sounding and effect tails fall silent at once, and the
    // synthesiser rests until the next start.
    fluid_synth_system_reset(synth_);
    fluid_synth_all_sounds_off(synth_, -1);
    if (rendering_) restLocked();
}

FluidSynthDriver::Status FluidSynthDriver::status() const {
    std::lock_guard lock(mutex_);
    return status_;
}

bool FluidSynthDriver::waitUntilReady(std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    statusChanged_.wait_for(lock, timeout, [this] { return status_ != Status::Starting; });
    return status_ == Status::Ready;
}

std::string FluidSynthDriver::audioDriverName() const {
    std::lock_guard lock(mutex_);
    return driverName_;
}

SilentReason FluidSynthDriver::silentReason() const {
    std::lock_guard lock(mutex_);
    return silentReason_;
}

bool FluidSynthDriver::rendering() const {
    std::lock_guard lock(mutex_);
    return rendering_;
}

void FluidSynthDriver::render(float* left, float* right, int frames) {
    std::memset(left, 0, sizeof(float) * static_cast<std::size_t>(frames));
    std::memset(right, 0, sizeof(float) * static_cast<std::size_t>(frames));
    float* out[2] = {left, right};
    std::lock_guard lock(mutex_);
    renderLocked(frames, 0, nullptr, 2, out);
}

int FluidSynthDriver::renderLocked(int frames, int nfx, float* fx[], int nout, float* out[]) {
    // The buffers come zeroed: until Ready, and while nothing sounds, they
    // stay silent and the synthesiser (voices, reverb, chorus) is not run.
    if (status_ != Status::Ready || !rendering_) return FLUID_OK;
    // One synthesiser block at a time: asked for more at once, FluidSynth
    // renders them but moves the song on as if fewer had passed.
    constexpr int kMaxOutputs = 16;
    if (nout > kMaxOutputs || nfx > kMaxOutputs) return FLUID_FAILED;
    float* dry[kMaxOutputs];
    float* effects[kMaxOutputs];
    int result = FLUID_OK;
    for (int done = 0; done < frames && result == FLUID_OK; done += kBlockFrames) {
        const int block = std::min(kBlockFrames, frames - done);
        for (int i = 0; i < nout; ++i) dry[i] = out[i] + done;
        for (int i = 0; i < nfx; ++i) effects[i] = fx[i] + done;
        if (nfx == 0) {
            // No separate effect buffers: reverb and chorus go into the dry ones.
            float* mixed[4] = {dry[0], dry[nout > 1 ? 1 : 0], dry[0], dry[nout > 1 ? 1 : 0]};
            result = fluid_synth_process(synth_, block, 4, mixed, nout, dry);
        } else {
            result = fluid_synth_process(synth_, block, nfx, effects, nout, dry);
        }
    }
    // A song that does not loop is over once the player has passed its last
    // end of track. The synthesiser rests as soon as nothing sounds any more:
    // what the voices still give in their release, and the reverb after
    // them, is below what a 16-bit device can play for a whole period. The
    // device closes a second later, as after a stop. Once the player calls
    // itself done, what still sounds rings out for the tail at most.
    if (!songOverLocked()) return result;
    if (inaudible(frames, nout, out) && inaudible(frames, nfx, fx)) {
        restLocked();
    } else if (!player_ || fluid_player_get_status(player_) == FLUID_PLAYER_DONE) {
        tailFramesLeft_ -= frames;
        if (tailFramesLeft_ <= 0) restLocked();
    }
    return result;
}

bool FluidSynthDriver::inaudible(int frames, int buffers, float* buffer[]) {
    for (int b = 0; b < buffers; ++b)
        for (int i = 0; i < frames; ++i)
            if (std::fabs(buffer[b][i]) >= kInaudibleLevel) return false;
    return true;
}

bool FluidSynthDriver::songOverLocked() const {
    if (!player_ || fluid_player_get_status(player_) == FLUID_PLAYER_DONE) return true;
    // The player reports itself done only a while after the end of track.
    return loopTick_ < 0 && fluid_player_get_current_tick(player_) >= endTick_;
}

int FluidSynthDriver::audioCallback(void* data, int len, int nfx, float* fx[], int nout, float* out[]) {
    auto* self = static_cast<FluidSynthDriver*>(data);
    std::lock_guard lock(self->mutex_);
    return self->renderLocked(len, nfx, fx, nout, out);
}

}  // namespace grilou
