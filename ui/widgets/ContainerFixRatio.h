#pragma once
// ---------------------------------------------------------------------------
// ContainerFixRatio: keeps a band of the layout clear of the screen's notch
// and rounded corners.
//
// A band anchored at the top moves down by the top unsafe margin, one
// anchored at the bottom moves up by the bottom margin (GameManager's
// notchTop and notchBottom, in screen pixels). The band's own anchors are
// kept as it was built, as fractions of the screen, and every fit starts
// again from them with the screen's height of that moment, so showing a
// panel many times never pushes it further and a resized window gets its
// bands where they belong: the band is fitted again whenever the screen's
// height or its margins change. A failure while fitting (no application
// manager) is logged and leaves the anchors as they were.
// ---------------------------------------------------------------------------
#include <cstdint>

#include "engine/Component.h"
#include "ui/UiForward.h"

class ContainerFixRatio : public Engine::Behaviour<ContainerFixRatio> {
public:
    enum class AnchorType : std::int32_t { Top = 0, Bottom = 1 };

    bool changeTop = false;    // adjust the top anchor
    bool changeBottom = false; // adjust the bottom anchor
    AnchorType anchorType = AnchorType::Top;

    // The anchors' heights as built, as fractions of the screen's height.
    float BaseTop() const { return _baseTop; }
    float BaseBottom() const { return _baseBottom; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void RemapReferences(const Engine::CloneMap& map) override;

private:
    // What a fit was made for: a change of any of these calls for a new one.
    struct Measure {
        int height = -1;
        int notchTop = -1;
        int notchBottom = -1;
        friend bool operator==(const Measure&, const Measure&) = default;
    };

    // Fits again after a resize or a change of the margins (the tick list's screen phase).
    void Refit();
    void TryFit();
    void Fit();
    static Measure CurrentMeasure();

    Engine::RectTransform* container = nullptr;
    float _baseTop = 1.f;
    float _baseBottom = 0.f;
    Measure _fitted;
};
