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
// is silent and nothing is printed. Built without FluidSynth, the factory
// gives the silent driver.

#include <memory>

#include "music/MidiDriver.h"
#include "platform/audio/AudioOptions.h"

namespace grilou {

std::unique_ptr<MidiDriver> makeFluidSynthDriver(const AudioOptions& options);

}  // namespace grilou

#if GRILOU_WITH_FLUIDSYNTH

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

struct _fluid_hashtable_t;
struct _fluid_synth_t;
struct _fluid_player_t;
struct _fluid_audio_driver_t;

namespace grilou {

class FluidSynthDriver : public MidiDriver {
public:
    enum class Status {
        Starting,  // SoundFont and device still being opened
        Ready,     // songs sound (or, without a device, can be rendered)
        Silent,    // no SoundFont or no device: requests are accepted and ignored
    };

    static constexpr int kSampleRate = 44100;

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

    // Pulls stereo samples from the synthesiser; silence until Ready. For a
    // driver made without an audio device (tests); frames should be a
    // multiple of 64, the synthesiser's block.
    void render(float* left, float* right, int frames);

private:
    void setUp(AudioOptions options);
    bool openAudioDevice(const AudioOptions& options);
    void closeAudioDevice();
    void startPlayerLocked();
    void stopPlayerLocked();
    void finishStarting(Status status);
    static int audioCallback(void* self, int len, int nfx, float* fx[], int nout, float* out[]);

    // One mutex for everything the audio thread touches: rendering, and the
    // creation and deletion of players, which crash FluidSynth if they race.
    mutable std::mutex mutex_;
    std::condition_variable statusChanged_;
    Status status_ = Status::Starting;
    std::string driverName_;

    // The current song as the game asked for it.
    std::string songPath_;
    bool songPlayable_ = false;
    bool wantPlaying_ = false;

    _fluid_hashtable_t* settings_ = nullptr;
    _fluid_synth_t* synth_ = nullptr;
    _fluid_player_t* player_ = nullptr;
    _fluid_audio_driver_t* audio_ = nullptr;

    std::thread starter_;
};

}  // namespace grilou

#endif
