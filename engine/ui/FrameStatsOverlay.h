#pragma once
// ---------------------------------------------------------------------------
// FrameStatsOverlay: a developer's readout of frame times in the window's top
// left corner — the median, 95th percentile and longest work of the last
// frames drawn, the figures the --frame-stats file holds line by line. It
// lives on an object of its own kept across scene loads, draws over every
// other canvas and takes no pointer, so turning it on changes nothing in play.
// ---------------------------------------------------------------------------
#include "engine/Component.h"
#include "engine/FrameTimes.h"

namespace Engine {

class Text;

class FrameStatsOverlay : public Behaviour<FrameStatsOverlay> {
public:
    // Builds the overlay in the current world (shown at once).
    static FrameStatsOverlay* Create();

    // New figures; the text changes at most a few times a second, so it stays readable.
    void Show(const FrameTimes::Summary& summary, double realTime);

private:
    Text* _text = nullptr;
    double _shownAt = -1.0;
};

} // namespace Engine
