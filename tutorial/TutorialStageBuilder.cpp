/*
 * Turns parsed stage data into the arena's object tree and registers a template callback that does
 * so on demand. Platforms are built first, because walls and the pick-up box are then hung under
 * the platform found below them, with their positions converted to that platform's frame. Fences,
 * checkpoints and karts go into containers of their own beside the platforms. The lists on the
 * stage component are filled in file order, so an index there means the same entry as in the data.
 */
#include "tutorial/TutorialStageBuilder.h"

#include <array>
#include <memory>

#include <fmt/format.h>

#include "core/CollisionLayers.h"
#include "arena/ArenaBuilder.h"
#include "arena/HexLayout.h"
#include "arena/StageNode.h"
#include "engine/GameObject.h"
#include "engine/MathUtil.h"
#include "engine/Templates.h"
#include "engine/World.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/HexPrismCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "karts/BunzoController.h"
#include "karts/KartTemplates.h"
#include "look/ParticleLooks.h"
#include "powerups/PowerUpBoxBuilder.h"
#include "tutorial/TutorialStage.h"
#include "tutorial/TutorialStagePlatform.h"
#include "tutorial/TutorialStageTemplate.h"

namespace Scrumble::Game {

namespace {

using Engine::GameObject;
using Engine::Transform;

constexpr float kTileBevel = 0.35f;
constexpr float kBlockRounding = 0.25f;
// The first platform wears the warm colour of the tiles about to go; the others the calm ones.
constexpr std::array<const char*, 4> kPlatformMaterials{"tile_peach", "tile_mint", "tile_sky", "tile_sand"};
constexpr const char* kWallMaterial = "bumper";
constexpr const char* kFenceMaterial = "skin_yellow"; // the checker reads as a barrier

GameObject* Child(const std::string& name, Transform* parent, const glm::vec3& localPosition = glm::vec3(0.f)) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform().SetLocalPosition(localPosition);
    return go;
}

glm::quat Yaw(float degrees) { return Engine::EulerToQuat({0.f, degrees, 0.f}); }

// Averages the tile centres, so the list must not be empty; the parser refuses a platform without
// tiles. Two tiles centred at x = 0 and x = 8 give x = 4. BuildPlatform and the onPlatform helper
// both call this, so the origin a platform is placed at and the one subtracted from its passengers
// agree.
glm::vec3 Middle(const TutorialStageTemplate::Platform& platform) {
    glm::vec3 sum(0.f);
    for (const HexCoordinates& c : platform.tiles) sum += HexLayout::Center(c);
    return sum / static_cast<float>(platform.tiles.size());
}

// The model child copies the owner's layer at the moment of the call, so set the owner's layer
// before calling this. The offset is in the owner's frame.
Engine::MeshRenderer* AddModel(GameObject& owner, const glm::vec3& localPosition, std::shared_ptr<Engine::Mesh> mesh,
                               const char* material) {
    GameObject* model = Child("model", &owner.transform(), localPosition);
    model->SetLayer(owner.Layer());
    return model->AddComponent<Engine::MeshRenderer>(std::move(mesh), Engine::MaterialLibrary::Current().Get(material));
}

// A box standing on its foot: the wall or fence body, its collider and its model.
GameObject* BuildBlock(const std::string& name, const TutorialStageTemplate::Block& block, Transform* parent,
                       const glm::vec3& parentOrigin, const char* material) {
    // Subtracting the origin is enough to reach the parent's frame, because platforms and the
    // fence container are placed without a rotation or scale of their own. A wall at x = 10 on a
    // platform whose middle is x = 7 gets local x = 3.
    GameObject* go = Child(name, parent, block.position - parentOrigin);
    go->transform().SetLocalRotation(Yaw(block.yaw));
    go->SetLayer(CollisionLayers::kObstacle);
    // The position given is the foot, while collider and mesh are centred, so both are raised by
    // half the height: a block 3 high is centred at 1.5 and spans 0 to 3.
    const glm::vec3 middle(0.f, block.size.y * 0.5f, 0.f);
    auto* box = go->AddComponent<Engine::BoxCollider>();
    box->SetSize(block.size);
    box->SetCenter(middle);
    AddModel(*go, middle, std::make_shared<Engine::Mesh>(Engine::MeshBuilder::RoundedBox(block.size, kBlockRounding, 2)),
             material);
    return go;
}

StageNode* BuildPlatform(const TutorialStageTemplate::Platform& platform, std::size_t index, Transform* parent,
                         const std::shared_ptr<Engine::Mesh>& tileMesh) {
    const glm::vec3 origin = Middle(platform);
    GameObject* go = Child(platform.name, parent, origin);
    // The palette repeats after four entries, so platform 4 wears the colour of platform 0 again.
    const char* material = kPlatformMaterials[index % kPlatformMaterials.size()];
    auto* shade = go->AddComponent<TutorialStagePlatform>();
    // Lowering collider and mesh by half the tile height puts the tile's top at local height 0,
    // the level that things standing on the platform are placed against.
    const float prismMiddle = -HexLayout::kTileHeight * 0.5f;
    for (const HexCoordinates& c : platform.tiles) {
        GameObject* tile = Child(fmt::format("Tile ({}, {})", c.x, c.z), &go->transform(), HexLayout::Center(c) - origin);
        tile->SetLayer(CollisionLayers::kFloor);
        auto* collider = tile->AddComponent<Engine::HexPrismCollider>();
        collider->SetCircumradius(HexLayout::kTileRadius);
        collider->SetHeight(HexLayout::kTileHeight);
        collider->SetCenter({0.f, prismMiddle, 0.f});
        shade->tiles.push_back(AddModel(*tile, {0.f, prismMiddle, 0.f}, tileMesh, material));
    }
    GameObject* dirt = Child("dirt", &go->transform());
    auto* node = go->AddComponent<StageNode>(&go->transform());
    // One node stands for all the tiles, so it takes the coordinates and the renderer of the
    // first. TutorialStagePlatform carries the breaking value from that renderer to the others,
    // which is why it gets both the node and the full tile list.
    node->coordinates = platform.tiles.front();
    node->dirtVFX = dirt->AddComponent<Engine::ParticleSystem>(Look::ParticleLooks::Of(Look::ParticleLook::Dust));
    node->mr = shade->tiles.front();
    shade->node = node;
    return node;
}

Bunzo::BunzoController* BuildKart(const TutorialStageTemplate::Kart& kart, Transform* parent) {
    GameObject* root = Engine::World::Current().InstantiateTemplate(Bunzo::KartTemplates::kAIPath, parent);
    root->transform().SetLocalPosition(kart.position);
    root->transform().SetLocalRotation(Yaw(kart.heading));
    // The controller is looked up on the first child of the instantiated root, not on the root
    // itself, so the child order in the kart template matters here.
    auto* controller = root->transform().GetChild(0)->gameObject()->GetComponent<Bunzo::BunzoController>();
    // The skin is a material name; the parser has already matched it against the list of known
    // skins.
    controller->render->sharedMaterial = Engine::MaterialLibrary::Current().Get(kart.skin);
    return controller;
}

} // namespace

TutorialStage* BuildTutorialStage(const TutorialStageTemplate& stage, Transform* parent) {
    GameObject* root = GameObject::Create("Tutorial", parent);
    auto* tutorial = root->AddComponent<TutorialStage>();

    GameObject* platforms = Child("Platforms", &root->transform());
    const auto tileMesh = std::make_shared<Engine::Mesh>(
        Engine::MeshBuilder::HexPrism(HexLayout::kTileRadius, HexLayout::kTileHeight, kTileBevel));
    // Pushing in file order keeps mapNodes[i] paired with stage.platforms[i]; onPlatform uses one
    // index for both lists.
    for (std::size_t i = 0; i < stage.platforms.size(); ++i)
        tutorial->mapNodes.push_back(BuildPlatform(stage.platforms[i], i, &platforms->transform(), tileMesh));

    // What stands on a platform is placed in that platform's frame (the loader checked it stands on one).
    auto onPlatform = [&](const glm::vec3& point) {
        // PlatformUnder answers -1 off the tiles, which the cast would turn into a huge index. A
        // stage filled in by hand must therefore meet the same placement rules that Parse
        // enforces.
        const std::size_t index = static_cast<std::size_t>(stage.PlatformUnder(point));
        return std::pair{&tutorial->mapNodes[index]->transform(), Middle(stage.platforms[index])};
    };
    for (std::size_t i = 0; i < stage.walls.size(); ++i) {
        const auto [platform, origin] = onPlatform(stage.walls[i].position);
        BuildBlock(fmt::format("Wall {}", i), stage.walls[i], platform, origin, kWallMaterial);
    }

    GameObject* fences = Child("Fences", &root->transform());
    for (std::size_t i = 0; i < stage.fences.size(); ++i) {
        const TutorialStageTemplate::Fence& fence = stage.fences[i];
        // Fences hang under their own container at the stage root, so their positions need no
        // origin subtracted and they do not move with a platform.
        GameObject* go = BuildBlock(fmt::format("Fence {}", i), fence, &fences->transform(), glm::vec3(0.f), kFenceMaterial);
        auto* body = go->AddComponent<Engine::Rigidbody>();
        body->SetMass(fence.mass);
        // Frozen on all axes, the body holds its place as a barrier until its constraints are
        // changed. The list keeps file order, which preserves the pairs 2c and 2c + 1.
        body->SetConstraints(Engine::RigidbodyConstraints::FreezeAll);
        tutorial->fences.push_back(body);
    }

    GameObject* checkpoints = Child("Checkpoints", &root->transform());
    for (std::size_t i = 0; i < stage.checkpoints.size(); ++i) {
        GameObject* go = Child(fmt::format("Checkpoint {}", i), &checkpoints->transform(), stage.checkpoints[i].position);
        go->transform().SetLocalRotation(Yaw(stage.checkpoints[i].heading));
        tutorial->bunzoCheckPoints.push_back(&go->transform());
    }

    GameObject* karts = Child("Karts", &root->transform());
    for (const TutorialStageTemplate::Kart& kart : stage.karts)
        tutorial->tutorialBunzos.push_back(BuildKart(kart, &karts->transform()));
    // The push lesson's kart stands in a yard with an open way out: it keeps its grip when shoved,
    // so no lesson shove slides it out through the gap.
    if (!tutorial->tutorialBunzos.empty()) tutorial->tutorialBunzos.front()->skidsWhenShoved = false;

    // This needs mapNodes filled, so it has to stay after the platform loop. The box becomes a
    // child of its platform, at an offset from the platform's middle.
    const auto [boxPlatform, boxOrigin] = onPlatform(stage.powerUpBox);
    tutorial->powerUpBox = BuildPowerUpBox(boxPlatform, stage.powerUpBox - boxOrigin);
    return tutorial;
}

void RegisterTutorialTemplate() {
    // BuildKart instantiates the AI kart template, so the kart templates have to be registered
    // before this stage is built.
    Bunzo::KartTemplates::Register();
    TutorialStageTemplate stage = TutorialStageTemplate::Load(kTutorialStagePath);
    // The callback owns the parsed stage, so it stays valid after this function returns and
    // building the arena does not read the file again.
    Engine::Templates::Register(kTutorialStagePath, [stage = std::move(stage)](Transform* parent) {
        return BuildTutorialStage(stage, parent)->gameObject();
    });
}

} // namespace Scrumble::Game
