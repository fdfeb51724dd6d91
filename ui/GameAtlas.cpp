#include "ui/GameAtlas.h"

#include <mutex>

#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/UiSystem.h"
#include "karts/KartBadges.h"
#include "powerups/PowerUpIcons.h"

namespace Scrumble::Game::UI {

std::unique_ptr<Engine::SpriteAtlas> GameAtlas::Generate() {
    // The order is the packing order: changing it moves sprites in the texture, not their pictures.
    std::vector<Engine::AtlasPacker::Drawing> drawings;
    PowerUpIcons::AddTo(drawings);
    Bunzo::KartBadges::AddTo(drawings);
    AddSymbols(drawings);
    AddControls(drawings);
    AddFrames(drawings);
    AddLogo(drawings);
    return Engine::AtlasPacker::Pack(std::move(drawings));
}

std::shared_ptr<const Engine::SpriteAtlas> GameAtlas::Shared() {
    // The pictures never change, so every world of the process shares one atlas.
    static std::mutex mutex;
    static std::shared_ptr<const Engine::SpriteAtlas> atlas;
    std::lock_guard lock(mutex);
    if (!atlas) atlas = Generate();
    return atlas;
}

void GameAtlas::Install() { Engine::UiSystem::SetAtlasSource(&GameAtlas::Shared); }

} // namespace Scrumble::Game::UI
