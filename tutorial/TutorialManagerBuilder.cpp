/*
 * Creates the tutorial manager under the given parent, with a world-space canvas and a hidden
 * arrow image beneath it for each resource arrow. The canvases and images go into the manager's
 * two parallel lists, which its per-frame code and its show and hide methods later index.
 */
#include "tutorial/TutorialManagerBuilder.h"

#include <fmt/format.h>

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tutorial/TutorialManager.h"

namespace Scrumble::Game {

namespace {

constexpr int kResourceArrows = 2;
constexpr glm::vec2 kArrowSize{2.f, 2.f}; // world units: readable over a kart from the game camera
constexpr glm::vec4 kArrowColor{1.f, 0.80f, 0.22f, 1.f};

} // namespace

TutorialManager* BuildTutorialManager(Engine::Transform* parent) {
    Engine::GameObject* root = Engine::GameObject::Create("TutorialManager", parent);
    auto* manager = root->AddComponent<TutorialManager>();
    for (int i = 0; i < kResourceArrows; ++i) {
        Engine::GameObject* canvasObject = Engine::GameObject::Create(fmt::format("ResourceArrow {}", i), &root->transform());
        auto* canvas = canvasObject->AddComponent<Engine::Canvas>();
        canvas->renderMode = Engine::RenderMode::WorldSpace;
        // Canvas units are world units, so the arrow's half-unit bob is half a world unit.
        canvas->pixelsPerUnit = 1.f;
        Engine::RectTransform::Ensure(*canvasObject).sizeDelta = kArrowSize;

        Engine::GameObject* arrowObject = Engine::GameObject::Create("Arrow", &canvasObject->transform());
        Engine::RectTransform::Ensure(*arrowObject).sizeDelta = kArrowSize;
        auto* arrow = arrowObject->AddComponent<Engine::Image>();
        arrow->SetSprite("Arrow_Down");
        arrow->preserveAspect = true;
        arrow->color = kArrowColor;
        // Hidden until ShowResourceArrow activates it. Only the image is switched off, so
        // UpdateResourceArrows can keep turning its canvas meanwhile.
        arrowObject->SetActive(false);

        // Both lists must grow together: the manager moves canvas i to target i but shows and
        // hides image i.
        manager->canvasTutorialList.push_back(canvas);
        manager->tutorialArrowList.push_back(arrow);
    }
    return manager;
}

} // namespace Scrumble::Game
