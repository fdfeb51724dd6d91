#pragma once
// ---------------------------------------------------------------------------
// CanvasScaler: how big a canvas unit is on this screen.
//
// Layouts are made for one reference resolution. On another screen the
// scaler picks one scale factor (screen pixels per canvas unit) from the
// width ratio and the height ratio, blended by matchWidthOrHeight: 0 keeps
// the reference width filling the screen's width, 1 the height, and values in
// between blend the two logarithmically, so that 0.5 on a screen twice as
// wide and half as tall gives exactly 1 (a linear blend would not). The
// screen size is read from Engine::Screen at every query, so a resized window
// relayouts at once.
// ---------------------------------------------------------------------------
#include <glm/glm.hpp>

#include "engine/Component.h"

namespace Engine {

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

class CanvasScaler : public Behaviour<CanvasScaler> {
public:
    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    glm::vec2 referenceResolution{1080.f, 1920.f}; // the game's portrait layout
    float matchWidthOrHeight = 0.f;                // 0 width .. 1 height
    float scaleFactor = 1.f;                       // ConstantPixelSize only

    float ScaleFactor() const;
    // The factor for a screen size, reference and match (clamped to 0..1).
    static float Compute(glm::vec2 screen, glm::vec2 reference, float match);
};

} // namespace Engine
