#pragma once
// ---------------------------------------------------------------------------
// SettingToggle: the look of one on/off setting row — an icon that changes
// with the value, and a pill button reading "ON" or "OFF" in green or grey.
// It only shows a value; the settings panel owns and stores it.
// ---------------------------------------------------------------------------
#include <string>

#include <glm/glm.hpp>

#include "engine/Component.h"
#include "ui/UiForward.h"

namespace Scrumble::Game::UI {

class SettingToggle : public Engine::Behaviour<SettingToggle> {
public:
    UITools::FlexibleUIButton* button = nullptr;
    Engine::Image* icon = nullptr;
    Engine::Text* stateText = nullptr;
    std::string onSprite;  // icon while on
    std::string offSprite; // icon while off (the on icon, greyed, when empty)
    glm::vec4 onColor{0.24f, 0.80f, 0.42f, 1.f};
    glm::vec4 offColor{0.62f, 0.65f, 0.72f, 1.f};

    void SetOn(bool on);
    bool IsOn() const { return _on; }

    void RemapReferences(const Engine::CloneMap& map) override;

private:
    bool _on = true;
};

} // namespace Scrumble::Game::UI
