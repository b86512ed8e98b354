#include "music/SilentMidiDriver.h"
#include "platform/audio/FluidSynthDriver.h"

namespace grilou {

std::unique_ptr<MidiDriver> makeFluidSynthDriver(const AudioOptions& options) {
#if GRILOU_WITH_FLUIDSYNTH
    return std::make_unique<FluidSynthDriver>(options);
#else
    (void)options;
    return std::make_unique<SilentMidiDriver>();
#endif
}

}  // namespace grilou
