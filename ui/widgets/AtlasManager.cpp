/*
 * Looks up sprites by name in one atlas, which Awake fills in from the world's UiSystem if none
 * was set. GetSprite demands the exact name, while GetIcon falls back to a scan that ignores case.
 */
#include "ui/widgets/AtlasManager.h"

#include <algorithm>
#include <cctype>

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/UiSystem.h"

namespace {
bool EqualIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // tolower is undefined for negative values, which a plain char may hold.
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}
} // namespace

void AtlasManager::Awake() {
    instance = this;
    if (!uiAtlas) uiAtlas = &Engine::UiSystem::Of(gameObject()->GetWorld()).Atlas();
}

void AtlasManager::OnDestroy() {
    // Destroying an older manager must not clear the pointer to a newer one.
    if (instance == this) instance = nullptr;
}

const Engine::Sprite* AtlasManager::GetSprite(Scrumble::Game::Structs::AtlasType atlas, std::string_view name) const {
    if (atlas != Scrumble::Game::Structs::AtlasType::UI || !uiAtlas) return nullptr;
    return uiAtlas->Find(name);
}

const Engine::Sprite* AtlasManager::GetIcon(std::string_view name) const {
    if (!uiAtlas || name.empty()) return nullptr;
    if (const Engine::Sprite* exact = uiAtlas->Find(name)) return exact;
    for (const std::string& candidate : uiAtlas->Names()) {
        if (EqualIgnoringCase(candidate, name)) return uiAtlas->Find(candidate);
    }
    return nullptr;
}
