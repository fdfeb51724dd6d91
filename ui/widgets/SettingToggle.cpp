/*
 * Stores an on/off value and repaints whichever of the row's linked widgets are set, then
 * re-points those links when the row is cloned.
 */
#include "ui/widgets/SettingToggle.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/widgets/FlexibleUIButton.h"

namespace Scrumble::Game::UI {

void SettingToggle::SetOn(bool on) {
    _on = on;
    if (stateText) stateText->text = on ? "ON" : "OFF";
    if (button && button->image) button->image->color = on ? onColor : offColor;
    if (icon) {
        // Without an off sprite, the on sprite stays and fades to 0.45 alpha below.
        const std::string& name = on || offSprite.empty() ? onSprite : offSprite;
        icon->SetSprite(name);
        icon->color = on || !offSprite.empty() ? glm::vec4(1.f) : glm::vec4(1.f, 1.f, 1.f, 0.45f);
    }
}

void SettingToggle::RemapReferences(const Engine::CloneMap& map) {
    map.Remap(button, icon, stateText);
}

} // namespace Scrumble::Game::UI
