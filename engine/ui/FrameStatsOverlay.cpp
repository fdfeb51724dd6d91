/*
 * Builds a canvas object holding one text label, then rewrites that label from frame-time
 * summaries. Create makes the objects and gives the component its label; Show does nothing without
 * one.
 */
#include "engine/ui/FrameStatsOverlay.h"

#include <fmt/format.h>

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Engine {

namespace {
constexpr double kRefresh = 0.25;   // seconds between two texts
constexpr int kOverAll = 32000;     // the canvas order that draws over every game canvas
} // namespace

FrameStatsOverlay* FrameStatsOverlay::Create() {
    GameObject* root = GameObject::Create("FrameStatsOverlay");
    root->DontDestroyOnLoad();
    auto* canvas = root->AddComponent<Canvas>();
    canvas->sortOrder = kOverAll;
    auto* overlay = root->AddComponent<FrameStatsOverlay>();

    GameObject* label = GameObject::Create("Figures", &root->transform());
    auto* rect = label->AddComponent<RectTransform>();
    // Anchors and pivot share the parent's top left corner, so with y up the offset (12, -12) sets
    // the label 12 units in from both edges.
    rect->anchorMin = rect->anchorMax = rect->pivot = {0.f, 1.f};
    rect->anchoredPosition = {12.f, -12.f};
    rect->sizeDelta = {520.f, 40.f};
    overlay->_text = label->AddComponent<Text>();
    overlay->_text->fontSize = 22;
    overlay->_text->alignment = TextAnchor::UpperLeft;
    overlay->_text->outline = true;
    overlay->_text->outlineWidth = 2.f;
    overlay->_text->raycastTarget = false;
    return overlay;
}

void FrameStatsOverlay::Show(const FrameTimes::Summary& summary, double realTime) {
    // The initial -1 lets the first call through at once. After a text at 10.0 s, a call at 10.2
    // is dropped before formatting and one at 10.25 is shown.
    if (!_text || (_shownAt >= 0.0 && realTime - _shownAt < kRefresh)) return;
    _shownAt = realTime;
    _text->text = fmt::format("ms  med {:.1f}  p95 {:.1f}  max {:.1f}  /{}", summary.medianMs,
                              summary.p95Ms, summary.maxMs, summary.frames);
}

} // namespace Engine
