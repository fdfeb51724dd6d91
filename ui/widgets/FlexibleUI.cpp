/*
 * Stores a skin and runs OnSkinUI straight after, even when loading failed, so overrides must cope
 * with a null skinData.
 */
#include "ui/widgets/FlexibleUI.h"

#include "engine/AssetError.h"
#include "engine/Log.h"

namespace UITools {

void FlexibleUI::ApplySkin(std::shared_ptr<const FlexibleUIData> skin) {
    skinData = std::move(skin);
    OnSkinUI();
}

void FlexibleUI::Awake() {
    try {
        skinData = FlexibleUIData::Shared();
    } catch (const Engine::AssetError& e) {
        Engine::Log::Error(e.what());
        skinData = nullptr;
    }
    OnSkinUI();
}

} // namespace UITools
