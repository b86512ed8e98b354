// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The MIDI driver that really plays: FluidSynth with a General MIDI SoundFont.
//
// Usage (main.cpp):
//     AudioOptions options;  options.soundFont = "/path/to/any.sf2";  // optional
//     std::unique_ptr<MidiDriver> driver =
//         mute ? std::make_unique<SilentMidiDriver>() : makeFluidSynthDriver(options);
//
// The factory returns at once: the audio device is opened and the SoundFont
// loaded on a thread of the driver's own. A song started before that is done
// starts from its beginning as soon as the synthesiser is ready. With no
// sound device, no SoundFont or a song file that cannot be played, the music
// is silent and nothing is printed; noSoundReason() tells why afterwards.
// Built without FluidSynth, the factory gives the silent driver.
//
// A song with a loop point (see SongLoop.h) goes back to it each time it
// reaches its end; any other song plays once. While no song sounds the
// synthesiser is not run at all, and after a second of that the audio
// device is closed; the next start opens it again.

#include <memory>
#include <string>
#include <vector>

#include "music/MidiDriver.h"
#include "platform/audio/AudioOptions.h"

namespace grilou {

// Why the music is silent: a French message, said in the player's language,
// and the value (a driver, a file) that goes into its "{}".
struct SilentReason {
    std::string french;
    std::string value;
    bool empty() const { return french.empty(); }
};

std::unique_ptr<MidiDriver> makeFluidSynthDriver(const AudioOptions& options);

// Why a driver made by makeFluidSynthDriver gives no sound ("no audio device
// opened (tried pulseaudio, alsa, oss)", ...), or empty when it plays.
// Waits for the driver to finish starting.
SilentReason noSoundReason(MidiDriver& driver);

// The audio back ends the installed FluidSynth offers, for --audio-driver.
std::vector<std::string> availableAudioDrivers();

}  // namespace grilou

#if GRILOU_WITH_FLUIDSYNTH

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

// FluidSynth's own type names, declared here so that this header needs none
// of FluidSynth's.
// NOLINTBEGIN(bugprone-reserved-identifier)
struct _fluid_hashtable_t;
struct _fluid_synth_t;
struct _fluid_player_t;
struct _fluid_audio_driver_t;
// NOLINTEND(bugprone-reserved-identifier)

namespace grilou {

class FluidSynthDriver : public MidiDriver {
public:
    enum class Status {
        Starting,  // SoundFont and device still being opened
        Ready,     // songs sound (or, without a device, can be rendered)
        Silent,    // no SoundFont or no device: requests are accepted and ignored
    };

    // The sound is made at the CD rate in blocks of a period; two periods
    // are queued at the device: about 93 ms, so that a stop is heard at
    // once, while the synthesiser is woken only 21 times a second.
    static constexpr int kSampleRate = 44100;
    static constexpr int kPeriodFrames = 2048;
    static constexpr int kPeriods = 2;
    // The synthesiser's own block.
    static constexpr int kBlockFrames = 64;
    // The most notes sounding at once; the songs use far fewer.
    static constexpr int kPolyphony = 96;
    // The synthesiser's gain at volume 100.
    static constexpr double kFullGain = 0.4;
    // How long a song is still rendered at most, once the player calls it
    // done, while a voice sounds; it rests as soon as none does.
    static constexpr int kTailFrames = 2 * kSampleRate;
    // Half a step of 16-bit audio: quieter output is silence on any device.
    static constexpr float kInaudibleLevel = 1.0F / 65536;
    // How long the device stays open with nothing to play, so that a stop
    // followed at once by the next song does not close and reopen it.
    static constexpr std::chrono::milliseconds kRestBeforeClosing{1000};

    explicit FluidSynthDriver(const AudioOptions& options);
    ~FluidSynthDriver() override;
    FluidSynthDriver(const FluidSynthDriver&) = delete;
    FluidSynthDriver& operator=(const FluidSynthDriver&) = delete;

    void load(const std::string& hostPath, const std::string& gamePath) override;
    void start() override;
    void stop() override;

    Status status() const;
    // Waits until the driver is no longer starting; true when it is Ready.
    bool waitUntilReady(std::chrono::milliseconds timeout);
    // The audio back end that opened ("pulseaudio", ...), empty if none.
    std::string audioDriverName() const;
    // Why the driver is Silent; empty otherwise.
    SilentReason silentReason() const;
    // True while the synthesiser is being run: a song plays or its last
    // notes ring out.
    bool rendering() const;

    // Pulls stereo samples from the synthesiser; silence until Ready. For a
    // driver made without an audio device (tests); frames should be a
    // multiple of 64, the synthesiser's block.
    void render(float* left, float* right, int frames);

private:
    void setUp(const AudioOptions& options);
    // After setUp, on the same thread: closes the device while no song
    // sounds and opens it again for the next one, until the driver goes.
    void keepDevice(const AudioOptions& options);
    void restLocked();
    bool openAudioDevice(const AudioOptions& options);
    void closeAudioDevice();
    void startPlayerLocked();
    void stopPlayerLocked();
    void finishStarting(Status status, SilentReason reason = {});
    // Runs the synthesiser for one block under the mutex, or leaves the
    // buffers silent when nothing sounds.
    int renderLocked(int frames, int nfx, float* fx[], int nout, float* out[]);
    // Whether the current song, one that does not loop, is past its end.
    bool songOverLocked() const;
    // Whether every sample of the buffers is below kInaudibleLevel.
    static bool inaudible(int frames, int buffers, float* buffer[]);
    static int audioCallback(void* data, int len, int nfx, float* fx[], int nout, float* out[]);
    static int tickCallback(void* data, int tick);

    // One mutex for everything the audio thread touches: rendering, and the
    // creation and deletion of players, which crash FluidSynth if they race.
    mutable std::mutex mutex_;
    std::condition_variable statusChanged_;
    Status status_ = Status::Starting;
    std::string driverName_;
    SilentReason silentReason_;

    // The current song as the game asked for it, read into memory once.
    std::string songPath_;
    std::string songBytes_;
    long loopTick_ = -1;  // -1: plays once
    long endTick_ = 0;
    bool songPlayable_ = false;
    bool wantPlaying_ = false;

    // Frames still to render; counts down only once the song has ended.
    bool rendering_ = false;
    int tailFramesLeft_ = 0;
    std::chrono::steady_clock::time_point restingSince_;
    std::condition_variable renderingChanged_;
    bool shuttingDown_ = false;

    _fluid_hashtable_t* settings_ = nullptr;
    _fluid_synth_t* synth_ = nullptr;
    _fluid_player_t* player_ = nullptr;
    _fluid_audio_driver_t* audio_ = nullptr;

    // Opens the device and loads the SoundFont, then keeps the device.
    std::thread starter_;
};

}  // namespace grilou

#endif
