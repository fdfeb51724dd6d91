#include "ui/UiPlace.h"

#include <cmath>

#include "engine/ui/RectTransform.h"

namespace Scrumble::Game::UI {

namespace {
glm::vec2 Pivot(const Engine::RectTransform& rect) {
    const Engine::RectTransform::Placement placement = rect.ComputePlacement();
    return glm::vec2(placement.toCanvas * glm::vec3(0.f, 0.f, 1.f));
}
} // namespace

glm::vec3 UiPlace::WorldPosition(const Engine::RectTransform& rect) { return glm::vec3(Pivot(rect), 0.f); }

void UiPlace::SetWorldPosition(Engine::RectTransform& rect, const glm::vec3& position) {
    // The pivot moves affinely with anchoredPosition: measure the map once per axis and invert it.
    const glm::vec2 start = rect.anchoredPosition;
    const glm::vec2 at = Pivot(rect);
    rect.anchoredPosition = start + glm::vec2(1.f, 0.f);
    const glm::vec2 dx = Pivot(rect) - at;
    rect.anchoredPosition = start + glm::vec2(0.f, 1.f);
    const glm::vec2 dy = Pivot(rect) - at;
    rect.anchoredPosition = start;
    const glm::mat2 map(dx, dy);
    if (std::abs(glm::determinant(map)) < 1e-9f) return; // a parent squashed to nothing
    rect.anchoredPosition = start + glm::inverse(map) * (glm::vec2(position) - at);
}

} // namespace Scrumble::Game::UI
