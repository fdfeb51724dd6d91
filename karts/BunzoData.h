#pragma once
// ---------------------------------------------------------------------------
// BunzoData: who drives a kart. The kart's events carry BunzoId, and the HUD
// uses it as an index into its list of kart icons, so the creator of a match
// hands out 0 to the player and 1..n to the computer karts, contiguous. A
// record built with no arguments (the tutorial's extra karts) carries -1.
// Icons and skins are named, as the tuning asset names them.
// ---------------------------------------------------------------------------
#include <cstdint>
#include <string>
#include <utility>

namespace Scrumble::Game::Bunzo {

class BunzoData {
public:
    BunzoData() = default;
    BunzoData(std::int32_t id, std::string name, std::string icon, std::string material)
        : bunzoName(std::move(name)), BunzoId(id), bunzoIcon(std::move(icon)), bunzoMaterial(std::move(material)) {}

    std::string bunzoName;     // shown on the podium: "You", a computer name, or empty
    std::int32_t BunzoId = -1; // 0 player, 1..n computer karts, -1 when built with no arguments
    std::string bunzoIcon;     // sprite of the HUD's kart list; empty when absent
    std::string bunzoMaterial; // skin material; empty when absent
};

} // namespace Scrumble::Game::Bunzo
