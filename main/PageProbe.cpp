/*
 * Gathers a snapshot of the running game into one JSON text by reading the shared menu, director
 * and profile instances. Any of them may not exist yet, so each is tested before use and its
 * fields become null, or false for paused. scrumble_probe wraps the result for callers that need a
 * C string.
 */
#include "main/PageProbe.h"

#include <cmath>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "core/MatchState.h"
#include "core/PlayerManager.h"
#include "core/Structs.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "flow/GameDirector.h"
#include "engine/Screen.h"
#include "karts/PlayerController.h"
#include "main/AutoplayScreens.h"
#include "ui/MenuDirector.h"
#include "ui/PanelGame.h"
#include "ui/PanelMenu.h"
#include "ui/PanelPause.h"

namespace Scrumble {

namespace {
using GameState = Game::Structs::GameState;

const char* ScreenName() {
    const auto* menu = Game::UI::MenuDirector::instance;
    const auto* director = Game::GameDirector::instance;
    if (!menu || !director) return "splash";
    switch (director->GameState()) {
    case GameState::CountDown:
    case GameState::Game:
    case GameState::Tutorial:
        return "match";
    case GameState::Menu:
        // The menu state alone is not enough: with the main panel hidden, something else has the
        // screen and the answer is "other".
        return menu->panelMenu && menu->panelMenu->isShowing ? "menu" : "other";
    default:
        return "other";
    }
}

std::string_view StateName(GameState state) {
    for (const auto& [name, value] : Game::Structs::GameStateNames())
        if (value == state) return name;
    return "unknown";
}
} // namespace

std::string PageProbeJson() {
    nlohmann::ordered_json probe;
    probe["screen"] = ScreenName();
    const auto* director = Game::GameDirector::instance;
    // Set to null first, here and below, so the key is present even when nothing can be read.
    probe["matchState"] = nullptr;
    if (director) probe["matchState"] = std::string(StateName(director->GameState()));
    probe["playerYaw"] = nullptr;
    if (director && director->player && director->player->gameObject()->ActiveInHierarchy()) {
        const glm::vec3 forward = director->player->transform().Forward();
        // x comes first, so the angle is measured from the z axis: a forward of (0, 0, 1) gives 0
        // degrees and (1, 0, 0) gives 90.
        probe["playerYaw"] = std::atan2(forward.x, forward.z) * 180.0 / 3.14159265358979323846;
    }
    const auto* menu = Game::UI::MenuDirector::instance;
    probe["paused"] = menu && menu->panelGame && menu->panelGame->panelPause && menu->panelGame->panelPause->IsOpen();
    // Where a finger would press Play now, as shares of the screen from its top-left corner.
    probe["playButton"] = nullptr;
    if (menu && menu->panelMenu) {
        const float width = static_cast<float>(Engine::Screen::Width());
        const float height = static_cast<float>(Engine::Screen::Height());
        // The press point counts y from the bottom, the probe from the top: y 480 on a screen 1600
        // high becomes 1 - 0.3 = 0.7. A screen without size would divide by zero, so the key stays
        // null.
        if (const auto point = AutoplayScreens::PressPoint(menu->panelMenu->playButton); point && width > 0 && height > 0)
            probe["playButton"] = {point->x / width, 1.f - point->y / height};
    }
    if (const auto* profile = Game::PlayerManager::instance) {
        probe["coins"] = profile->Coins();
        probe["tutorialDone"] = profile->tutorialCompleted;
        probe["level"] = profile->Level();
    } else {
        probe["coins"] = nullptr;
        probe["tutorialDone"] = nullptr;
        probe["level"] = nullptr;
    }
    return probe.dump();
}

} // namespace Scrumble

extern "C" const char* scrumble_probe() {
    // Static so that the returned pointer outlives the call; the next call overwrites the text.
    static std::string text;
    text = Scrumble::PageProbeJson();
    return text.c_str();
}
