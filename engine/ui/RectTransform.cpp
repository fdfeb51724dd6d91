/*
 * Layout runs from the root down: a query climbs through ParentRectTransform until there is no
 * parent, takes the root placement there, and each level then multiplies its own matrix onto its
 * parent's as the recursion unwinds. Corners, bounds and hit tests all derive from that one
 * result, so a query costs more the deeper the object sits. The setters change only anchors,
 * sizeDelta and anchoredPosition, and the next query picks those up.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/ui/Canvas.h"

namespace Engine {

namespace {

// glm matrices are column-major, so the third column holds the translation and the result maps a
// point p to linear * p + translation.
glm::mat3 Affine(const glm::mat2& linear, glm::vec2 translation) {
    glm::mat3 m(1.f);
    m[0] = glm::vec3(linear[0], 0.f);
    m[1] = glm::vec3(linear[1], 0.f);
    m[2] = glm::vec3(translation, 1.f);
    return m;
}

// A size of 100 x 40 with pivot (0.5, 0) gives x from -50 to 50 and y from 0 to 40.
Rect AroundPivot(glm::vec2 size, glm::vec2 pivot) { return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y}; }

} // namespace

void RectTransform::SetOffsetMin(glm::vec2 offset) {
    // Read before sizeDelta changes, because OffsetMax depends on it. With offsets -50 and 50 and
    // pivot 0.5, setting the minimum to -30 gives sizeDelta 80 and anchoredPosition 10, and the
    // maximum is still 10 + 40 = 50.
    const glm::vec2 max = OffsetMax();
    sizeDelta = max - offset;
    anchoredPosition = offset + sizeDelta * pivot;
}

void RectTransform::SetOffsetMax(glm::vec2 offset) {
    const glm::vec2 min = OffsetMin();
    sizeDelta = offset - min;
    anchoredPosition = min + sizeDelta * pivot;
}

void RectTransform::StretchToParent() {
    anchorMin = glm::vec2(0.f);
    anchorMax = glm::vec2(1.f);
    sizeDelta = glm::vec2(0.f);
    anchoredPosition = glm::vec2(0.f);
}

void RectTransform::SetSize(glm::vec2 size) {
    const RectTransform* parent = ParentRectTransform();
    const glm::vec2 parentSize = parent ? parent->GetLocalRect().Size()
                                        : glm::vec2(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()));
    // Inverts the size formula of ComputePlacement: in a parent 400 wide with anchors 0 and 1, a
    // size of 300 needs a sizeDelta of -100. The pivot point stays where it is.
    sizeDelta = size - parentSize * (anchorMax - anchorMin);
}

glm::mat2 RectTransform::LocalLinear() const {
    const Transform& t = transform();
    const glm::mat3 rotation = glm::mat3_cast(t.LocalRotation());
    const glm::mat2 r{glm::vec2(rotation[0]), glm::vec2(rotation[1])};
    const glm::vec3& s = t.LocalScale();
    // Scale is applied before rotation, so it stretches along the object's own axes.
    return r * glm::mat2(s.x, 0.f, 0.f, s.y);
}

RectTransform* RectTransform::ParentRectTransform() const {
    // A root canvas ends the climb even when it sits below another rectangle; a nested canvas
    // carries on to its ancestors.
    if (const Canvas* canvas = GetComponent<Canvas>(); canvas && !canvas->ParentCanvas()) return nullptr;
    for (Transform* t = transform().Parent(); t; t = t->Parent()) {
        if (auto* rt = t->gameObject()->GetComponent<RectTransform>()) return rt;
    }
    return nullptr;
}

Canvas* RectTransform::GetCanvas() const {
    Canvas* found = nullptr;
    for (const Transform* t = &transform(); t; t = t->Parent()) {
        // No early exit: later hits overwrite earlier ones, so the outermost canvas wins.
        if (auto* c = t->gameObject()->GetComponent<Canvas>()) found = c;
    }
    return found;
}

RectTransform::Placement RectTransform::ComputeRootPlacement() const {
    const glm::vec2 screen(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()));
    if (const Canvas* canvas = GetComponent<Canvas>()) {
        if (canvas->renderMode == RenderMode::WorldSpace) return {glm::mat3(1.f), AroundPivot(sizeDelta, pivot)};
        // A screen canvas covers the screen; its units are screen pixels divided by the scale factor.
        const float scale = canvas->ScaleFactor();
        // On a screen 1920 wide with scale 2 and pivot 0.5, the rectangle runs from -480 to 480
        // and maps to 0..1920.
        const glm::mat3 toScreen = Affine(glm::mat2(scale), pivot * screen);
        return {toScreen, AroundPivot(screen / scale, pivot)};
    }
    // Outside any canvas: laid out in the screen as a parent, one unit per pixel.
    return ComputePlacement(Placement{glm::mat3(1.f), Rect{0.f, 0.f, screen.x, screen.y}});
}

RectTransform::Placement RectTransform::ComputePlacement(const Placement& parent) const {
    const glm::vec2 parentSize = parent.rect.Size();
    const glm::vec2 size = parentSize * (anchorMax - anchorMin) + sizeDelta;
    // For a parent spanning -200..200, anchors 0 and 0.5, pivot 0.5, sizeDelta -20 and
    // anchoredPosition 10, the size is 180, the anchor point -100 and the position -90, so the
    // object covers -180..0.
    const glm::vec2 anchorPoint = parent.rect.Min() + parentSize * (anchorMin + (anchorMax - anchorMin) * pivot);
    const glm::vec2 position = anchorPoint + anchoredPosition;
    // The parent's matrix stands on the left, so its scale and rotation carry over to the child,
    // while the rectangle itself stays unscaled.
    return {parent.toCanvas * Affine(LocalLinear(), position), AroundPivot(size, pivot)};
}

RectTransform::Placement RectTransform::ComputePlacement() const {
    const RectTransform* parent = ParentRectTransform();
    if (!parent) return ComputeRootPlacement();
    return ComputePlacement(parent->ComputePlacement());
}

std::array<glm::vec2, 4> RectTransform::GetWorldCorners() const {
    const Placement p = ComputePlacement();
    const Rect& r = p.rect;
    const glm::vec2 local[4] = {r.Min(), {r.XMax(), r.y}, r.Max(), {r.x, r.YMax()}};
    std::array<glm::vec2, 4> out{};
    for (int i = 0; i < 4; ++i) out[i] = glm::vec2(p.toCanvas * glm::vec3(local[i], 1.f));
    return out;
}

Rect RectTransform::GetWorldRect() const {
    const auto corners = GetWorldCorners();
    glm::vec2 min = corners[0];
    glm::vec2 max = corners[0];
    // Rotation or a negative scale can make any corner the extreme one, so all four are compared.
    for (const glm::vec2& c : corners) {
        min = glm::min(min, c);
        max = glm::max(max, c);
    }
    return Rect::MinMax(min, max);
}

std::optional<glm::vec2> RectTransform::ScreenToLocalPoint(glm::vec2 screenPoint) const {
    const glm::mat3 m = ComputePlacement().toCanvas;
    // The determinant is the area factor of the map; near zero the matrix has no usable inverse.
    // The absolute value lets mirrored objects through.
    if (std::abs(glm::determinant(glm::mat2(glm::vec2(m[0]), glm::vec2(m[1])))) < 1e-12f) return std::nullopt;
    return glm::vec2(glm::inverse(m) * glm::vec3(screenPoint, 1.f));
}

bool RectTransform::ContainsScreenPoint(glm::vec2 screenPoint) const {
    const std::optional<glm::vec2> local = ScreenToLocalPoint(screenPoint);
    // Testing in the object's own frame hits a rotated rectangle by its true outline, not by its
    // bounds.
    return local && GetLocalRect().Contains(*local);
}

RectTransform& RectTransform::Ensure(GameObject& object) {
    if (auto* rt = object.GetComponent<RectTransform>()) return *rt;
    return *object.AddComponent<RectTransform>();
}

} // namespace Engine
