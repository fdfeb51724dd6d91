/*
 * Drives a rank badge through its two images; whether it is crossed out is read back from the
 * cross object's active flag, not kept in a separate member.
 */
#include "ui/widgets/RankItem.h"

#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"
#include "ui/widgets/AtlasManager.h"

void RankItem::Setup(const Engine::Sprite* icon) {
    if (bunzoIcon) bunzoIcon->sprite = icon;
    if (crossIcon) crossIcon->gameObject()->SetActive(false);
}

void RankItem::Setup(const std::string& iconName) {
    // The atlas manager answers when there is one; otherwise the name is looked up in this world's
    // UiSystem.
    const Engine::Sprite* icon = AtlasManager::instance ? AtlasManager::instance->GetIcon(iconName)
                                                        : Engine::UiSystem::Of(gameObject()->GetWorld()).FindSprite(iconName);
    Setup(icon);
}

void RankItem::Disable() {
    if (crossIcon) crossIcon->gameObject()->SetActive(true);
}

bool RankItem::IsCrossed() const { return crossIcon && crossIcon->gameObject()->ActiveSelf(); }

void RankItem::RemapReferences(const Engine::CloneMap& map) {
    map.Remap(bunzoIcon);
    map.Remap(crossIcon);
}
