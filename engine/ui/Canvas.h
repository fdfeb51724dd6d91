#pragma once
// ---------------------------------------------------------------------------
// Canvas: the root of a tree of interface objects, drawn as one layer.
//
// A screen canvas covers the whole screen and is drawn over the 3D scene;
// canvases with a higher sortOrder are drawn over lower ones and take the
// pointer first (equal orders: the one enabled later is on top). Inside a
// canvas, children draw over their parent and later siblings over earlier
// ones. A CanvasScaler on the same object decides how many screen pixels a
// canvas unit is.
//
// A world canvas lives in the 3D world, usually under a kart: its own
// RectTransform's sizeDelta is its size in canvas units, its Transform places
// it (origin at the pivot), and pixelsPerUnit canvas units make one world
// unit. It is what name labels and arrows over karts are made of; it takes no
// pointer events, and its texts are rasterised at one pixel per canvas unit
// (size the canvas in the pixels a label should have up close). A canvas under another canvas is simply part of that
// canvas.
//
// Enabled root canvases register with the world's UiSystem, which draws them
// and routes the pointer to them.
// ---------------------------------------------------------------------------
#include <glm/glm.hpp>

#include "engine/Component.h"

namespace Engine {

enum class RenderMode { ScreenSpaceOverlay, WorldSpace };

class Canvas : public Behaviour<Canvas> {
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortOrder = 0;
    float pixelsPerUnit = 100.f; // world canvases: canvas units per world unit
    bool faceCamera = false;     // world canvases: the renderer turns the plane towards the camera

    // Screen pixels per canvas unit: the scaler's factor, 1 without one (and for world canvases).
    float ScaleFactor() const;
    // The nearest canvas above this one; null for a root canvas.
    Canvas* ParentCanvas() const;
    bool IsRootCanvas() const { return ParentCanvas() == nullptr; }
    // World canvases: from the canvas plane (canvas units, origin at the pivot) to world space.
    glm::mat4 CanvasToWorld() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace Engine
