#pragma once
// ---------------------------------------------------------------------------
// UiFactory: the builders' vocabulary — rectangles, pictures, skinned labels
// and buttons, groups and notch bands — so each screen reads as its layout.
//
// Every number is in canvas units (reference pixels). Pictures and labels do
// not take touches unless asked; buttons do. Labels and buttons are styled
// from the skin as they are made, which is the authoring step of the skin:
// after it their look stays as built.
// ---------------------------------------------------------------------------
#include <functional>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextGenerator.h"
#include "ui/PanelTransitions.h"
#include "ui/UiForward.h"
#include "ui/widgets/ContainerFixRatio.h"
#include "ui/widgets/FlexibleUIData.h"

namespace Scrumble::Game::UI {

class UiFactory {
public:
    // Where a rectangle goes inside its parent.
    struct Layout {
        glm::vec2 anchorMin{0.5f};
        glm::vec2 anchorMax{0.5f};
        glm::vec2 pivot{0.5f};
        glm::vec2 position{0.f};
        glm::vec2 size{100.f};

        // Pinned to one point of the parent.
        static Layout At(glm::vec2 anchor, glm::vec2 position, glm::vec2 size, glm::vec2 pivot = glm::vec2(0.5f));
        // Stretched over the parent, `inset` in from each side (left, bottom, right, top).
        static Layout Fill(glm::vec4 inset = glm::vec4(0.f));
    };

    // The palette of the screens.
    static constexpr glm::vec4 kNavy{0.12f, 0.15f, 0.32f, 1.f};
    static constexpr glm::vec4 kDim{0.07f, 0.09f, 0.20f, 0.62f};
    static constexpr glm::vec4 kCream{1.f, 0.98f, 0.93f, 1.f};
    static constexpr glm::vec4 kGold{1.f, 0.80f, 0.22f, 1.f};

    explicit UiFactory(std::shared_ptr<const FlexibleUIData> skin) : _skin(std::move(skin)) {}

    Engine::RectTransform* Node(Engine::Transform* parent, const std::string& name, const Layout& layout) const;
    Engine::Image* Picture(Engine::Transform* parent, const std::string& name, const Layout& layout,
                           const std::string& sprite, glm::vec4 color = glm::vec4(1.f),
                           Engine::ImageType type = Engine::ImageType::Simple) const;
    Engine::Text* Label(Engine::Transform* parent, const std::string& name, const Layout& layout,
                        const std::string& text, FlexibleUIData::TEXT_TYPES kind,
                        Engine::TextAnchor alignment = Engine::TextAnchor::MiddleCenter) const;
    // A skinned button: background image, optional icon at the left (or centred without a label) and label.
    UITools::FlexibleUIButton* Button(Engine::Transform* parent, const std::string& name, const Layout& layout,
                                      FlexibleUIData::BUTTON_TYPES type, UITools::ButtonMode mode,
                                      const std::string& label, const std::string& icon,
                                      std::function<void()> onClick) const;
    // A rounded box with the panel sprite, for dialogs.
    Engine::Image* Box(Engine::Transform* parent, const std::string& name, const Layout& layout,
                       glm::vec4 color = glm::vec4(1.f)) const;
    // A full-screen dim backdrop that keeps touches from what lies below.
    Engine::Image* Backdrop(Engine::Transform* parent) const;

    static Engine::CanvasGroup* Group(Engine::GameObject* object);
    // The button of that name under `root`, or null.
    static UITools::FlexibleUIButton* FindButton(const Engine::GameObject& root, const std::string& name);
    // A full-screen panel of type P with its group and transitions.
    template <class P>
    P* Panel(Engine::Transform* parent, const std::string& name, PanelTransitions::TypeTransitions open,
             PanelTransitions::TypeTransitions close, float fadeTime) const {
        Engine::GameObject* go = Node(parent, name, Layout::Fill())->gameObject();
        auto* panel = go->AddComponent<P>();
        panel->panel = Group(go);
        panel->typeOpen = open;
        panel->typeClose = close;
        panel->FadeTime = fadeTime;
        return panel;
    }
    // Keeps the rectangle clear of the notch (Top) or of the bottom unsafe margin (Bottom).
    static void FitToNotch(Engine::RectTransform* rect, ContainerFixRatio::AnchorType anchorType);

    const std::shared_ptr<const FlexibleUIData>& Skin() const { return _skin; }

private:
    std::shared_ptr<const FlexibleUIData> _skin;
};

// The short names the interface's builders write their layouts with; a builder's source opens
// with `using namespace UiFactoryNames;`.
namespace UiFactoryNames {
using Layout = UiFactory::Layout;
using TT = FlexibleUIData::TEXT_TYPES;
using BT = FlexibleUIData::BUTTON_TYPES;
using Mode = UITools::ButtonMode;
using Type = PanelTransitions::TypeTransitions;
using Anchor = ContainerFixRatio::AnchorType;
} // namespace UiFactoryNames

} // namespace Scrumble::Game::UI
