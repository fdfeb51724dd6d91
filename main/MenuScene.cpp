/*
 * Describes how the menu scene, which also holds the game itself, is put together as a list of
 * named loading steps. The steps build on one another: templates come first, the managers step
 * creates the GameDirector, and later steps hang the scenery, player kart and match managers on
 * it. Adding or moving a step means checking what it takes from those before it.
 */
#include "main/MenuScene.h"

#include <memory>

#include "ai/AIManager.h"
#include "analytics/game/AnalyticsManager.h"
#include "arena/ArenaBuilder.h"
#include "scenery/MenuScenery.h"
#include "flow/GameDirector.h"
#include "core/GameInfoManager.h"
#include "core/PlayerManager.h"
#include "core/ProgressManager.h"
#include "flow/SplashDirector.h"
#include "haptics/RumbleListener.h"
#include "engine/GameObject.h"
#include "engine/SceneLoading.h"
#include "engine/World.h"
#include "karts/KartTemplates.h"
#include "karts/PlayerController.h"
#include "powerups/PowerUpManager.h"
#include "powerups/PowerUpTemplates.h"
#include "powerups/Projectile.h" // the manager's pools need the pooled types complete
#include "powerups/Trampoline.h"
#include "services/MobileNotificationsManager.h"
#include "sound/SoundManager.h"
#include "services/Notifications.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialManagerBuilder.h"
#include "tutorial/TutorialStageBuilder.h"
#include "ui/MenuInterfaceBuilder.h"

namespace Scrumble {

namespace {
using namespace Scrumble::Game;

// One step per part, so the splash's bar moves as the parts are built.
void AddSteps(Engine::SceneLoading::Steps& steps) {
    // The steps share this slot because the director does not exist yet when they are added. Each
    // lambda that needs it holds its own shared_ptr, which keeps the slot alive after AddSteps
    // returns. It stays null until the managers step fills it.
    auto director = std::make_shared<GameDirector*>(nullptr);
    // Registration has to precede the game scene step, which instantiates the player's kart by its
    // template path.
    steps.Add("templates", [] {
        Bunzo::KartTemplates::Register();
        ArenaBuilder::RegisterArenaTemplates();
        RegisterPowerUpTemplates();
        RegisterTutorialTemplate();
    });
    // The scenery and game scene steps dereference the director without a null check, so this step
    // must run before both.
    steps.Add("managers", [director] {
        Engine::GameObject::Create("GameInfoManager")->AddComponent<GameInfoManager>();
        Engine::GameObject::Create("PlayerManager")->AddComponent<PlayerManager>();
        Engine::GameObject::Create("ProgressManager")->AddComponent<ProgressManager>(); // reads the profile
        *director = Engine::GameObject::Create("GameDirector")->AddComponent<GameDirector>();
    });
    steps.Add("sound", [] {
        Engine::GameObject::Create("SoundManager")->AddComponent<SoundManager>();
        Engine::GameObject::Create("Rumble")->AddComponent<RumbleListener>();
    });
    // The builder returns its parts rather than looking for the director; the camera manager and
    // cinematic stage are handed over here.
    steps.Add("scenery", [director] {
        const MenuSceneryParts scenery = BuildSceneryForMenu(&Engine::GameObject::Create("Scenery")->transform());
        (*director)->cameraManager = scenery.cameraManager;
        (*director)->cinematicStage = scenery.cinematicStage;
    });
    steps.Add("game scene", [director] {
        GameDirector& d = **director;
        // Set before the kart is made, because the kart is instantiated as a child of this
        // transform.
        d.gameScene = &Engine::GameObject::Create("GameScene")->transform();
        Engine::GameObject* kart = Engine::World::Current().InstantiateTemplate(Bunzo::KartTemplates::kPlayerPath, d.gameScene);
        // The PlayerController sits on the first child of the kart template, not on its root, so a
        // change to the child order in the template would break this lookup.
        d.player = kart->transform().GetChild(0)->gameObject()->GetComponent<Bunzo::PlayerController>();
        d.aiManager = Engine::GameObject::Create("AIManager")->AddComponent<AIManager>();
        d.powerUpManager = Engine::GameObject::Create("PowerUpManager")->AddComponent<PowerUpManager>();
        d.tutorialManager = BuildTutorialManager(nullptr);
    });
    steps.Add("interface", [] { UI::BuildMenuInterface(&Engine::GameObject::Create("Interface")->transform()); });
    steps.Add("services", [] {
        Engine::GameObject::Create("AnalyticsManager")->AddComponent<AnalyticsManager>();
        Engine::GameObject* notifications = Engine::GameObject::Create("Notifications");
        notifications->AddComponent<MobileNotificationsManager>();
        notifications->AddComponent<Notifications>();
    });
}
} // namespace

// Only records the step list under the menu scene's name; nothing is built here.
// GameApp::BuildWorld calls this before it loads the splash, so the name is already known when the
// splash goes on to load the menu.
void RegisterMenuScene() { Engine::SceneLoading::Register(SplashDirector::kMenuScene, AddSteps); }

} // namespace Scrumble
