/*
 * Compute works on plain numbers; ScaleFactor feeds it the live screen size or returns the fixed
 * factor.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/Screen.h"

namespace Engine {

float CanvasScaler::Compute(glm::vec2 screen, glm::vec2 reference, float match) {
    if (screen.x <= 0.f || screen.y <= 0.f || reference.x <= 0.f || reference.y <= 0.f) return 1.f;
    const float t = std::clamp(match, 0.f, 1.f);
    const float logWidth = std::log2(screen.x / reference.x);
    const float logHeight = std::log2(screen.y / reference.y);
    // A 2160 x 1920 screen against 1080 x 1920 has logs 1 and 0, so a match of 0.5 gives
    // exp2(0.5), about 1.41.
    return std::exp2(logWidth + (logHeight - logWidth) * t);
}

float CanvasScaler::ScaleFactor() const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0.f ? scaleFactor : 1.f;
    const glm::vec2 screen(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()));
    return Compute(screen, referenceResolution, matchWidthOrHeight);
}

} // namespace Engine
