#pragma once
// FrameCounter: turns frame lengths in seconds into whole sample frames,
// carrying the fraction, so 60 frames of 1/60 s are exactly 44100 samples.
#include <cmath>

#include "engine/audio/AudioClip.h"

namespace Engine {

class FrameCounter {
public:
    int FramesFor(float seconds) {
        if (!(seconds > 0.f)) return 0;
        _carry += static_cast<double>(seconds) * AudioClip::kSampleRate;
        const double whole = std::floor(_carry + 1e-6);
        _carry -= whole;
        if (_carry < 0.0) _carry = 0.0;
        return static_cast<int>(whole);
    }

private:
    double _carry = 0.0;
};

} // namespace Engine
