/*
 * Makes the cinematic sets' pieces, where a factory creates a game object under the caller's
 * parent, places or scales it, and passes a mesh and a material to AddRenderer. The meshes come
 * from one set shared by the whole process, while materials are looked up by name in the current
 * library on each call. Tiles and the sea are built at their final size; discs, columns and rocks
 * are small base shapes sized by the transform's scale.
 */
#include "scenery/SceneryShapes.h"

#include <array>
#include <stdexcept>
#include <string>

#include "arena/HexLayout.h"
#include "engine/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"

namespace Scrumble::Game {

namespace {
// Colour channels run from 0 to 255 and are divided down to 0..1, but alpha is already 0..1: the
// foam's 0.55f passes through unchanged.
glm::vec4 Rgb(int r, int g, int b, float a = 1.f) { return {r / 255.f, g / 255.f, b / 255.f, a}; }

// A tile a touch smaller than its cell leaves a thin seam of water between neighbours.
constexpr float kTileInset = 0.965f;
constexpr float kBevel = 0.45f;

struct ShapeMeshes {
    std::shared_ptr<Engine::Mesh> tile = std::make_shared<Engine::Mesh>(
        Engine::MeshBuilder::HexPrism(HexLayout::kTileRadius * kTileInset, SceneryShapes::kTileDepth, kBevel));
    std::shared_ptr<Engine::Mesh> sea = std::make_shared<Engine::Mesh>(
        Engine::MeshBuilder::WaterGrid(SceneryShapes::kSeaSize, SceneryShapes::kSeaSize, 12, 12));
    // Radius 1, so that the radius given to Foam can be used directly as the x and z scale; the
    // column below relies on the same.
    std::shared_ptr<Engine::Mesh> disc = std::make_shared<Engine::Mesh>(Engine::MeshBuilder::Disc(1.f, 24));
    std::shared_ptr<Engine::Mesh> column = std::make_shared<Engine::Mesh>(Engine::MeshBuilder::Cylinder(1.f, 1.f, 28));
    std::shared_ptr<Engine::Mesh> rock = std::make_shared<Engine::Mesh>(Engine::MeshBuilder::Sphere(0.5f, 4, 6));
};

// The set is built on the first call and lives until the process ends. Changing a mesh here
// changes every piece that uses it, so per-piece differences belong in the transform or the
// material.
const ShapeMeshes& Meshes() {
    static const ShapeMeshes meshes;
    return meshes;
}

// Builds the material for one of the four scenery names, compared by content. SceneryMaterial
// passes it to the library as the maker for a name that is not there yet.
std::shared_ptr<Engine::Material> MakeSceneryMaterial(std::string_view name) {
    if (name == SceneryShapes::kPodiumMaterial) {
        auto m = std::make_shared<Engine::Material>(std::string(name), Engine::ShaderKind::Lit, Rgb(255, 200, 80));
        m->rimStrength = 0.3f;
        return m;
    }
    if (name == SceneryShapes::kPodiumCapMaterial) {
        auto m = std::make_shared<Engine::Material>(std::string(name), Engine::ShaderKind::Lit, Rgb(255, 248, 232));
        m->rimStrength = 0.3f;
        return m;
    }
    if (name == SceneryShapes::kFoamMaterial) {
        return std::make_shared<Engine::Material>(std::string(name), Engine::ShaderKind::Transparent,
                                                  Rgb(245, 255, 255, 0.55f));
    }
    if (name == SceneryShapes::kRockMaterial) {
        auto m = std::make_shared<Engine::Material>(std::string(name), Engine::ShaderKind::Lit, Rgb(170, 160, 175));
        m->rimStrength = 0.2f;
        return m;
    }
    // A misspelt name stops here with the name in the message, instead of drawing with some
    // default look.
    throw std::invalid_argument("Unknown scenery material '" + std::string(name) + "'");
}

Engine::MeshRenderer* AddRenderer(Engine::GameObject* go, const std::shared_ptr<Engine::Mesh>& mesh,
                                  std::shared_ptr<Engine::Material> material) {
    return go->AddComponent<Engine::MeshRenderer>(mesh, std::move(material));
}
} // namespace

std::shared_ptr<Engine::Material> SceneryShapes::TileMaterial(int index) {
    static const std::array<const char*, 5> names{"tile_sand", "tile_mint", "tile_peach", "tile_lilac", "tile_sky"};
    // The remainder of a negative number is negative in C++, so 5 is added and the remainder taken
    // again: -1 gives -1, then 4, then 4 (tile_sky), and 7 gives 2, then 7, then 2 (tile_peach).
    const auto i = static_cast<std::size_t>(((index % 5) + 5) % 5);
    return Engine::MaterialLibrary::Current().Get(names[i]);
}

std::shared_ptr<Engine::Material> SceneryShapes::SceneryMaterial(std::string_view name) {
    // The lambda holds only the view, not the characters, so the text behind the name must stay
    // alive until the maker has run.
    return Engine::MaterialLibrary::Current().FindOrAdd(name, [name] { return MakeSceneryMaterial(name); });
}

Engine::MeshRenderer* SceneryShapes::Tile(Engine::Transform* parent, const HexCoordinates& coordinates,
                                          std::shared_ptr<Engine::Material> material, float top) {
    Engine::GameObject* go = Engine::GameObject::Create("Tile", parent);
    // The position is the prism's middle, hence half the depth below the top. With the default top
    // of 1.3 and depth of 3.4 the middle is at -0.4 and the underside at -2.1, so the sides carry
    // on below the water line.
    go->transform().SetLocalPosition(HexLayout::Center(coordinates) + glm::vec3(0.f, top - kTileDepth * 0.5f, 0.f));
    return AddRenderer(go, Meshes().tile, std::move(material));
}

Engine::MeshRenderer* SceneryShapes::Column(Engine::Transform* parent, const char* name, float radius, float height,
                                            std::shared_ptr<Engine::Material> material) {
    Engine::GameObject* go = Engine::GameObject::Create(name, parent);
    go->transform().SetLocalScale({radius, height, radius});
    return AddRenderer(go, Meshes().column, std::move(material));
}

Engine::GameObject* SceneryShapes::Sea(Engine::Transform* parent) {
    Engine::GameObject* go = Engine::GameObject::Create("Sea", parent);
    // MakeSceneryMaterial does not know "water", so it is taken straight from the library rather
    // than through SceneryMaterial.
    AddRenderer(go, Meshes().sea, Engine::MaterialLibrary::Current().Get("water"));
    return go;
}

Engine::GameObject* SceneryShapes::Foam(Engine::Transform* parent, float radius) {
    Engine::GameObject* go = Engine::GameObject::Create("Foam", parent);
    go->transform().SetLocalScale(glm::vec3(radius, 1.f, radius));
    auto* renderer = AddRenderer(go, Meshes().disc, SceneryMaterial(kFoamMaterial));
    renderer->castsShadow = false;
    return go;
}

Engine::GameObject* SceneryShapes::Rock(Engine::Transform* parent, const glm::vec3& localPosition, float size) {
    Engine::GameObject* go = Engine::GameObject::Create("Rock", parent);
    go->transform().SetLocalPosition(localPosition + glm::vec3(0.f, size * 0.3f, 0.f));
    // Uneven factors keep the rock from looking like a ball: size 2 gives a scale of 2 by 1.5 by
    // 1.8, with the middle lifted by 0.6.
    go->transform().SetLocalScale({size, size * 0.75f, size * 0.9f});
    AddRenderer(go, Meshes().rock, SceneryMaterial(kRockMaterial));
    return go;
}

} // namespace Scrumble::Game
