/*
 * Keeps the computer karts of a match in one list, which Setup fills through SpawnAIBunzo and the
 * later steps walk. LocateAIs places the karts in that list, so it has to come after Setup. On
 * each tick DoUpdate takes the karts through ProcessAI one by one: GetInputData fills the shared
 * _inputData, the kart's brain turns it into a direction and a power-up request, and SetInput
 * hands both to the kart.
 */
#include "ai/AIManager.h"

#include <algorithm>

#include <fmt/format.h>

#include "karts/BunzoAIController.h"
#include "ai/MatchDifficulty.h"
#include "core/GameTick.h"
#include "core/MatchState.h"
#include "core/GameInfoManager.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/World.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "karts/PlayerController.h"
#include "utils/TorvoUtils.h"

namespace Scrumble::Game {

// OnDisable passes the same phase, object and method, so decisions are made only between the two
// calls.
void AIManager::OnEnable() { GameTick::Register(TickPhase::Brains, this, &AIManager::DoUpdate); }

void AIManager::OnDisable() { GameTick::Unregister(TickPhase::Brains, this, &AIManager::DoUpdate); }

void AIManager::Setup() {
    for (Bunzo::BunzoAIController* kart : _aiControllers) {
        // The controller sits on a child of the spawned copy, so the parent is destroyed to take
        // the whole kart away. The list must then be cleared, or it would keep pointers to
        // destroyed karts.
        Engine::GameObject::Destroy(kart->transform().Parent()->gameObject());
    }
    _aiControllers.clear();

    const GameplayParams& params = GameInfoManager::instance->gameplayParams;
    // Working copies: drawn entries are erased from them below, so no entry is drawn twice and the
    // shared parameters stay whole.
    std::vector<std::string> names = params.aiNames;
    std::vector<std::string> icons = params.playersIcons;
    std::vector<std::string> skins = params.playersSkins;
    // The player's skin (the first, or the one chosen in the garage) is never a computer kart's.
    const Bunzo::PlayerController* player = MatchState::current ? MatchState::current->player : nullptr;
    auto playerSkin = player ? std::find(skins.begin(), skins.end(), player->bunzoData.bunzoMaterial) : skins.end();
    if (playerSkin == skins.end()) playerSkin = skins.begin();
    if (playerSkin != skins.end()) {
        // The icon goes first, since erasing the skin invalidates the iterator its position is
        // worked out from.
        icons.erase(icons.begin() + (playerSkin - skins.begin()));
        skins.erase(playerSkin);
    }
    Engine::Random& random = Engine::Random::Global();
    // The match's difficulty picks the brain of each kart configured "ByDifficulty".
    const std::vector<std::string>& brains = params.Level(AI::MatchDifficulty()).brains;

    for (std::size_t i = 0; i < params.aiConfigurations.size(); ++i) {
        // The asset's rules guarantee enough names, icons and skins; never read past them.
        if (names.empty() || skins.empty() || icons.size() < skins.size()) {
            TorvoUtils::LogError(fmt::format("AIManager: not enough names, icons or skins for computer kart {}", i + 1));
            break;
        }
        // The draw is used directly as an index, so the upper bound has to be exclusive: three
        // names left must give 0, 1 or 2.
        const auto nameIndex = static_cast<std::size_t>(random.Range(0, static_cast<std::int32_t>(names.size())));
        const auto skinIndex = static_cast<std::size_t>(random.Range(0, static_cast<std::int32_t>(skins.size())));
        Bunzo::BunzoAIConfiguration configuration = params.aiConfigurations[i];
        // Brains are matched by position: with two listed, a ByDifficulty kart at i 2 gets
        // kNoBrain. The change is made on a copy, so the parameters still say ByDifficulty at the
        // next Setup.
        if (configuration.aiName == Bunzo::BunzoAIConfiguration::kByDifficulty)
            configuration.aiName = i < brains.size() ? brains[i] : std::string(Bunzo::BunzoAIConfiguration::kNoBrain);
        SpawnAIBunzo(configuration, static_cast<std::int32_t>(i + 1), names[nameIndex], icons[skinIndex],
                     skins[skinIndex]);
        // Erased only after the spawn, which is handed references to these very elements. One
        // index serves both skins and icons, which keeps the two lists paired.
        names.erase(names.begin() + static_cast<std::ptrdiff_t>(nameIndex));
        skins.erase(skins.begin() + static_cast<std::ptrdiff_t>(skinIndex));
        icons.erase(icons.begin() + static_cast<std::ptrdiff_t>(skinIndex));
    }
}

void AIManager::SpawnAIBunzo(const Bunzo::BunzoAIConfiguration& config, std::int32_t bunzoId,
                             const std::string& bunzoName, const std::string& icon, const std::string& skin) {
    Engine::World& world = gameObject()->GetWorld();
    Engine::Transform* parent = MatchState::current ? MatchState::current->gameScene : nullptr;
    const Engine::GameObject& prototype = *world.TemplatePrototype(bunzoTemplate);
    Engine::GameObject* copy =
        Engine::GameObject::Instantiate(prototype, transform().Position(), transform().Rotation(), parent);

    auto* kart = copy->transform().GetChild(0)->gameObject()->GetComponent<Bunzo::BunzoAIController>();
    kart->bunzoData = Bunzo::BunzoData(bunzoId, bunzoName, icon, skin);
    kart->aiConfiguration = config;
    // When no material has the skin's name, the copy keeps the one it came with.
    if (auto material = Engine::MaterialLibrary::Current().Find(skin)) kart->render->sharedMaterial = material;
    _aiControllers.push_back(kart);
}

void AIManager::LocateAIs(const std::vector<Engine::Transform*>& spawns) {
    for (std::size_t i = 0; i < _aiControllers.size(); ++i) {
        // With 4 spawns and 4 karts, i 0 to 2 take spawns 1 to 3, and i 3 stops here because 4 >=
        // 4. Later karts would need still higher spawns, so the loop ends.
        if (i + 1 >= spawns.size()) {
            // A kart without a spawn stays unplaced and never moves, rather than reading past the list.
            TorvoUtils::LogError(fmt::format("AIManager: the level has {} spawn points for {} karts", spawns.size(),
                                             _aiControllers.size() + 1));
            return;
        }
        _aiControllers[i]->Setup(spawns[i + 1]);
    }
}

void AIManager::DoUpdate() {
    for (Bunzo::BunzoAIController* kart : _aiControllers) ProcessAI(*kart);
}

void AIManager::ProcessAI(Bunzo::BunzoAIController& aiController) {
    // The last test also guards the next line, which dereferences Ai(). A kart skipped here gets
    // no SetInput call, so this method leaves its earlier input as it was.
    if (!aiController.autoMove || !aiController.CanMove() || !aiController.Ai()) return;
    const AI::BunzoAIOutputData output = aiController.Ai()->ProcessAI(GetInputData(aiController));
    aiController.SetInput({output.direction, output.usePowerUp});
}

// The reference is to the one shared record, which the next kart's call overwrites, so it holds
// good only during this kart's decision. The others are listed in creation order with the player
// last, and karts that cannot move drop out, so an index into the list may mean another kart next
// frame.
const AI::BunzoAIInputData& AIManager::GetInputData(const Bunzo::BunzoAIController& aiController) {
    _inputData.currentBunzoAI = AI::BunzoAIInputData::BunzoAIData(aiController);
    _inputData.otherBunzos.clear();
    for (const Bunzo::BunzoAIController* other : _aiControllers) {
        if (other != &aiController && other->CanMove()) _inputData.otherBunzos.emplace_back(*other);
    }
    if (const Bunzo::PlayerController* player = MatchState::current ? MatchState::current->player : nullptr) {
        _inputData.otherBunzos.emplace_back(*player);
    }
    return _inputData;
}

} // namespace Scrumble::Game
