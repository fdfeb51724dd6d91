#pragma once
// ---------------------------------------------------------------------------
// RankItem: one badge of the HUD's rank strip — a kart's icon, crossed out
// once that kart has fallen. Setting an item up again clears the cross, so
// the same strip serves every match.
// ---------------------------------------------------------------------------
#include <string>

#include "engine/Component.h"
#include "ui/UiForward.h"

class RankItem : public Engine::Behaviour<RankItem> {
public:
    Engine::Image* bunzoIcon = nullptr; // the kart's icon
    Engine::Image* crossIcon = nullptr; // the cross over it

    // Shows the icon and hides the cross.
    void Setup(const Engine::Sprite* icon);
    // The same for an icon named as the tuning data names it (see AtlasManager::GetIcon).
    void Setup(const std::string& iconName);
    // Shows the cross: the kart is out.
    void Disable();
    bool IsCrossed() const;

    void RemapReferences(const Engine::CloneMap& map) override;
};
