#pragma once
// ---------------------------------------------------------------------------
// AtlasManager: hands out the interface's sprites by name.
//
// Screens that pick a picture at run time (the level selector's stars, the
// rank strip's kart badges) ask here rather than holding sprites of their
// own. The atlas is the engine's generated icon atlas unless the scene sets
// another. The latest manager created is the one `instance` names.
// ---------------------------------------------------------------------------
#include <string_view>

#include "core/Structs.h"
#include "engine/Component.h"
#include "ui/UiForward.h"

class AtlasManager : public Engine::Behaviour<AtlasManager> {
public:
    static inline AtlasManager* instance = nullptr;

    const Engine::SpriteAtlas* uiAtlas = nullptr; // the interface's atlas; the world's icons by default

    // The sprite called `name` in the atlas of that type; null when there is none.
    const Engine::Sprite* GetSprite(Scrumble::Game::Structs::AtlasType atlas, std::string_view name) const;
    // A kart icon as the tuning data names it ("kart_red"): the exact name first, then the
    // atlas's spelling of it regardless of letter case ("Kart_Red").
    const Engine::Sprite* GetIcon(std::string_view name) const;

    void Awake() override;
    void OnDestroy() override;
};
