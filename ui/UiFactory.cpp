/*
 * Builds UI objects in code from a parent, a name and a Layout. Node makes the object and its
 * rectangle; Picture, Label and Button add their components on top of it, and Box and Backdrop are
 * pictures that also catch presses. Texts and buttons get their settings first and the factory's
 * skin last. The remaining helpers work on objects that already exist.
 */
#include "ui/UiFactory.h"

#include "engine/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/widgets/FlexibleUIButton.h"
#include "ui/widgets/FlexibleUIText.h"

namespace Scrumble::Game::UI {

// Both anchors are the same point, so the size is the rectangle's real size and does not follow
// the parent's.
UiFactory::Layout UiFactory::Layout::At(glm::vec2 anchor, glm::vec2 position, glm::vec2 size, glm::vec2 pivot) {
    return Layout{anchor, anchor, pivot, position, size};
}

UiFactory::Layout UiFactory::Layout::Fill(glm::vec4 inset) {
    // Stretched: the size beyond the anchors is minus the insets, the pivot's offset their imbalance.
    Layout l{glm::vec2(0.f), glm::vec2(1.f), glm::vec2(0.5f), glm::vec2(0.f), glm::vec2(0.f)};
    // The inset is left, bottom, right, top. For {10, 20, 30, 40} the size is (-40, -60) and the
    // position (-10, -10), so in a parent of 200 by 100 the rectangle measures 160 by 40.
    l.size = {-(inset.x + inset.z), -(inset.y + inset.w)};
    l.position = {(inset.x - inset.z) * 0.5f, (inset.y - inset.w) * 0.5f};
    return l;
}

Engine::RectTransform* UiFactory::Node(Engine::Transform* parent, const std::string& name, const Layout& layout) const {
    Engine::GameObject* go = Engine::GameObject::Create(name, parent);
    auto* rect = go->AddComponent<Engine::RectTransform>();
    rect->anchorMin = layout.anchorMin;
    rect->anchorMax = layout.anchorMax;
    rect->pivot = layout.pivot;
    rect->anchoredPosition = layout.position;
    rect->sizeDelta = layout.size;
    return rect;
}

Engine::Image* UiFactory::Picture(Engine::Transform* parent, const std::string& name, const Layout& layout,
                                  const std::string& sprite, glm::vec4 color, Engine::ImageType type) const {
    Engine::RectTransform* rect = Node(parent, name, layout);
    auto* image = rect->gameObject()->AddComponent<Engine::Image>();
    if (!sprite.empty()) image->SetSprite(sprite);
    image->color = color;
    image->type = type;
    // Only a simple picture with a real sprite keeps its proportions; "White" and an empty name
    // are plain fills that must stretch to the layout, as the backdrop does.
    image->preserveAspect = type == Engine::ImageType::Simple && !sprite.empty() && sprite != "White";
    // Off by default so that icons and decoration let presses through to what lies behind them;
    // Box and Backdrop turn it on again.
    image->raycastTarget = false;
    return image;
}

Engine::Text* UiFactory::Label(Engine::Transform* parent, const std::string& name, const Layout& layout,
                               const std::string& text, FlexibleUIData::TEXT_TYPES kind,
                               Engine::TextAnchor alignment) const {
    Engine::RectTransform* rect = Node(parent, name, layout);
    Engine::GameObject* go = rect->gameObject();
    auto* label = go->AddComponent<Engine::Text>();
    label->text = text;
    label->alignment = alignment;
    // A label lies on top of its button and would otherwise take the press meant for it.
    label->raycastTarget = false;
    label->bestFitMinSize = 16;
    auto* skinned = go->AddComponent<UITools::FlexibleUIText>();
    skinned->textTypes = kind;
    skinned->changeMaxSize = true;
    // The skin component needs its kind and its target label before ApplySkin runs.
    skinned->SetTextLabel(label);
    skinned->ApplySkin(_skin);
    return label;
}

UITools::FlexibleUIButton* UiFactory::Button(Engine::Transform* parent, const std::string& name, const Layout& layout,
                                             FlexibleUIData::BUTTON_TYPES type, UITools::ButtonMode mode,
                                             const std::string& label, const std::string& icon,
                                             std::function<void()> onClick) const {
    Engine::RectTransform* rect = Node(parent, name, layout);
    Engine::GameObject* go = rect->gameObject();
    auto* back = go->AddComponent<Engine::Image>();
    back->type = Engine::ImageType::Sliced;
    auto* button = go->AddComponent<UITools::FlexibleUIButton>();
    button->buttonTypes = type;
    button->buttonMode = mode;
    // The button's own background is the image it works on; it gets no sprite here.
    button->image = back;
    // Its height as laid out now: a stretched button has no size of its own in the layout.
    const float h = rect->GetLocalRect().height;
    if (!icon.empty()) {
        // For a height of 100 the icon is 56 units square and sits 3 above the middle. Alone it is
        // centred; beside a label its position is 60 from the left edge.
        const float side = h * 0.56f;
        const Layout place = label.empty() ? Layout::At({0.5f, 0.5f}, {0.f, h * 0.03f}, {side, side})
                                           : Layout::At({0.f, 0.5f}, {h * 0.5f + 10.f, h * 0.03f}, {side, side});
        Picture(&go->transform(), "Icon", place, icon);
    }
    if (!label.empty()) {
        // For a height of 100 the text starts 100 from the left when there is an icon, clearing
        // it, and 36 otherwise. The insets of 16 below and 20 above shrink with the button.
        const float left = icon.empty() ? 36.f : h * 0.9f + 10.f;
        Engine::Text* text = Label(&go->transform(), "Label", Layout::Fill({left, h * 0.16f, 36.f, h * 0.2f}), label,
                                   FlexibleUIData::TEXT_TYPES::Button);
        button->buttonText = text->GetComponent<UITools::FlexibleUIText>();
    }
    // An empty function is not registered, so a button may be built without an action and get its
    // listeners later.
    if (onClick) button->OnClickEvent().AddListener(std::move(onClick));
    // Comes last because type, mode, image and buttonText must all be in place when the skin is
    // applied.
    button->ApplySkin(_skin);
    return button;
}

Engine::Image* UiFactory::Box(Engine::Transform* parent, const std::string& name, const Layout& layout,
                              glm::vec4 color) const {
    Engine::Image* box = Picture(parent, name, layout, "Panel", color, Engine::ImageType::Sliced);
    box->raycastTarget = true; // a press on the box is not a press on what lies behind it
    return box;
}

Engine::Image* UiFactory::Backdrop(Engine::Transform* parent) const {
    // Filled with no insets, it covers the whole parent; catching presses keeps them from what was
    // drawn before it.
    Engine::Image* dim = Picture(parent, "Backdrop", Layout::Fill(), "White", kDim);
    dim->raycastTarget = true;
    return dim;
}

Engine::CanvasGroup* UiFactory::Group(Engine::GameObject* object) {
    // Reuses a group already on the object, so repeated calls return the same one.
    auto* group = object->GetComponent<Engine::CanvasGroup>();
    return group ? group : object->AddComponent<Engine::CanvasGroup>();
}

void UiFactory::FitToNotch(Engine::RectTransform* rect, ContainerFixRatio::AnchorType anchorType) {
    // Switched off while it is set up: the fitting runs on enable and must see its settings.
    Engine::GameObject* go = rect->gameObject();
    const bool wasActive = go->ActiveSelf();
    go->SetActive(false);
    auto* fit = go->AddComponent<ContainerFixRatio>();
    fit->changeTop = true;
    fit->changeBottom = true;
    fit->anchorType = anchorType;
    // Restores the earlier state: an active object is enabled now, with its settings complete,
    // while an inactive one waits until it is switched on.
    go->SetActive(wasActive);
}

UITools::FlexibleUIButton* UiFactory::FindButton(const Engine::GameObject& root, const std::string& name) {
    // Compares the name of the object that holds the button, not its label. With duplicate names
    // the first in the children's order wins, and no match gives null.
    for (UITools::FlexibleUIButton* button : root.GetComponentsInChildren<UITools::FlexibleUIButton>()) {
        if (button->gameObject()->Name() == name) return button;
    }
    return nullptr;
}

} // namespace Scrumble::Game::UI
