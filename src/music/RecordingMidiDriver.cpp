// SPDX-License-Identifier: GPL-3.0-or-later
#include "music/RecordingMidiDriver.h"

#include <utility>

namespace grilou {

// Appends one text line per request, in call order, until takeRequests hands the list over.
void RecordingMidiDriver::load(const std::string& /*hostPath*/, const std::string& gamePath) {
    requests_.push_back("music load " + gamePath);
}

void RecordingMidiDriver::start() { requests_.emplace_back("music start"); }

void RecordingMidiDriver::stop() { requests_.emplace_back("music stop"); }

std::vector<std::string> RecordingMidiDriver::takeRequests() {
    std::vector<std::string> taken;
    // Swapping with an empty vector leaves requests_ empty, so no line is returned twice.
    taken.swap(requests_);
    return taken;
}

}  // namespace grilou
