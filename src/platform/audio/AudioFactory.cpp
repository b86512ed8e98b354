// SPDX-License-Identifier: GPL-3.0-or-later
#include "music/SilentMidiDriver.h"
#include "platform/audio/FluidSynthDriver.h"
#include "platform/lang/Messages.h"

#include <string_view>

#if GRILOU_WITH_FLUIDSYNTH
#include <fluidsynth.h>
#endif

namespace grilou {

std::unique_ptr<MidiDriver> makeFluidSynthDriver(const AudioOptions& options) {
#if GRILOU_WITH_FLUIDSYNTH
    return std::make_unique<FluidSynthDriver>(options);
#else
    (void)options;
    return std::make_unique<SilentMidiDriver>();
#endif
}

SilentReason noSoundReason(MidiDriver& driver) {
#if GRILOU_WITH_FLUIDSYNTH
    auto* fluid = dynamic_cast<FluidSynthDriver*>(&driver);
    if (!fluid) return {};
    if (fluid->waitUntilReady(std::chrono::seconds(30))) return {};
    return fluid->silentReason();
#else
    (void)driver;
    return {std::string(messageText("le jeu a été construit sans FluidSynth")), {}};
#endif
}

std::vector<std::string> availableAudioDrivers() {
    std::vector<std::string> names;
#if GRILOU_WITH_FLUIDSYNTH
    fluid_settings_t* settings = new_fluid_settings();
    if (!settings) return names;
    // The drivers that cannot be opened with the callback the game renders
    // through are left out: FluidSynth 2.3 opens "file" (its own rendering
    // to a WAV file) and "sdl2" with new_fluid_audio_driver only.
    fluid_settings_foreach_option(settings, "audio.driver", &names,
                                  [](void* data, const char* /*name*/, const char* option) {
                                      const std::string_view name = option;
                                      if (name == "file" || name == "sdl2") return;
                                      static_cast<std::vector<std::string>*>(data)->push_back(option);
                                  });
    delete_fluid_settings(settings);
#endif
    return names;
}

}  // namespace grilou
