#pragma once
// ---------------------------------------------------------------------------
// ContainerFixRatio: keeps a band of the layout clear of the screen's notch
// and rounded corners.
//
// A band anchored at the top moves down by the top unsafe margin, one
// anchored at the bottom moves up by the bottom margin (GameManager's
// notchTop and notchBottom, in screen pixels). The anchors' positions are
// taken once, when the component is created, and every enable starts again
// from them, so showing a panel many times never pushes it further. A
// failure while fitting (no application manager) is logged and leaves the
// anchors as they were.
// ---------------------------------------------------------------------------
#include <cstdint>

#include "engine/Component.h"

namespace Engine {
class RectTransform;
}

class ContainerFixRatio : public Engine::Behaviour<ContainerFixRatio> {
public:
    enum class AnchorType : std::int32_t { Top = 0, Bottom = 1 };

    bool changeTop = false;    // adjust the top anchor
    bool changeBottom = false; // adjust the bottom anchor
    AnchorType anchorType = AnchorType::Top;

    // The anchors' heights captured at creation, in screen pixels.
    float TopAbsolute() const { return topAbsolute; }
    float BottomAbsolute() const { return bottomAbsolute; }

    void Awake() override;
    void OnEnable() override;
    void RemapReferences(const Engine::CloneMap& map) override;

private:
    void Fit();

    Engine::RectTransform* container = nullptr;
    float topAbsolute = 0.f;
    float bottomAbsolute = 0.f;
};
