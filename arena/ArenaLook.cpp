/*
 * Gives the arena's objects their visible shapes and colours; collision is set up elsewhere. The
 * meshes come from one shared set, and the materials are looked up by name in the engine's current
 * library, which receives this code's own colours on demand. Tiles arrive with a renderer that is
 * filled in, obstacles get one added to their model, and decorations are assembled from small
 * child pieces. The sea is a separate object hung under the arena root.
 */
#include "arena/ArenaLook.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "arena/HexLayout.h"
#include "engine/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialLibrary.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"

namespace Scrumble::Game {

namespace {

using Engine::Material;
using Engine::Mesh;
using Engine::MeshBuilder;

// A tile a touch smaller than its cell leaves a thin seam of water between neighbours, so the
// grid reads as tiles that can fall one by one.
constexpr float kTileInset = 0.965f;
constexpr float kTileBevel = 0.35f;
constexpr float kSeaSize = 260.f; // reaches past the widest arena's edge at every camera angle

// Apart from the tile, the sea and the thin disc, the shapes measure one unit each way, so a scale
// reads directly as a size: a column scaled (0.35, 3, 0.35) is 0.35 thick and 3 tall.
struct LookMeshes {
    // Only the drawn prism is inset: a radius of 4 becomes 3.86, while the collider keeps the full
    // 4. The seam can be seen, but the floor has no gap there.
    std::shared_ptr<Mesh> tile = std::make_shared<Mesh>(
        MeshBuilder::HexPrism(HexLayout::kTileRadius * kTileInset, HexLayout::kTileHeight, kTileBevel));
    std::shared_ptr<Mesh> sea = std::make_shared<Mesh>(MeshBuilder::WaterGrid(kSeaSize, kSeaSize, 12, 12));
    std::shared_ptr<Mesh> rock = std::make_shared<Mesh>(MeshBuilder::Sphere(0.5f, 4, 6));
    std::shared_ptr<Mesh> ball = std::make_shared<Mesh>(MeshBuilder::Sphere(0.5f, 6, 10));
    std::shared_ptr<Mesh> column = std::make_shared<Mesh>(MeshBuilder::Cylinder(0.5f, 1.f, 14));
    std::shared_ptr<Mesh> crate = std::make_shared<Mesh>(MeshBuilder::RoundedBox(glm::vec3(1.f), 0.08f, 2));
    std::shared_ptr<Mesh> cone = std::make_shared<Mesh>(MeshBuilder::Cone(0.5f, 1.f, 10));
    std::shared_ptr<Mesh> disc = std::make_shared<Mesh>(MeshBuilder::Cylinder(0.5f, 0.06f, 16));
};

// Built on the first call and then shared by everything dressed here, so altering one of these
// meshes would alter each object that uses it.
const LookMeshes& Meshes() {
    static const LookMeshes meshes;
    return meshes;
}

// Colours the engine's library does not ship, by name.
struct ExtraMaterial {
    const char* name;
    glm::vec4 color;
};
// The count must match the rows. A spare element would have a null name, which the string
// comparison in Get can't take.
constexpr std::array<ExtraMaterial, 9> kExtraMaterials{{
    {"arena_rock", {0.67f, 0.63f, 0.69f, 1.f}},
    {"arena_wood", {0.80f, 0.58f, 0.36f, 1.f}},
    {"arena_post", {0.96f, 0.93f, 0.88f, 1.f}},
    {"arena_leaf", {0.42f, 0.76f, 0.40f, 1.f}},
    {"arena_trunk", {0.62f, 0.45f, 0.30f, 1.f}},
    {"arena_red", {0.93f, 0.33f, 0.32f, 1.f}},
    {"arena_cream", {1.f, 0.96f, 0.88f, 1.f}},
    {"arena_pink", {0.98f, 0.72f, 0.78f, 1.f}},
    {"arena_yellow", {1.f, 0.84f, 0.32f, 1.f}},
}};

std::shared_ptr<Material> Get(const char* name) {
    // Asked for on each call rather than kept in a static like the meshes, so the material belongs
    // to whichever library is current.
    auto& library = Engine::MaterialLibrary::Current();
    for (const ExtraMaterial& extra : kExtraMaterials) {
        // Compares the text, not the pointers, so equal names match wherever their literals are
        // stored.
        if (std::string_view(extra.name) != name) continue;
        // Capturing `extra` by reference is sound because it refers to an element of the constant
        // table, which lives as long as the program.
        return library.FindOrAdd(name, [&extra] {
            auto made = std::make_shared<Material>(extra.name, Engine::ShaderKind::Lit, extra.color);
            made->rimStrength = 0.25f;
            return made;
        });
    }
    return library.Get(name); // a shipped material: the library reports a missing one
}

// One piece of a decoration: a shared mesh in a colour, placed in the decoration's frame.
struct Piece {
    std::shared_ptr<Mesh> mesh;
    const char* material;
    // The middle of the piece, not its foot: a piece standing on the ground needs y at half its
    // scaled height.
    glm::vec3 position;
    glm::vec3 scale;
};

void AddPiece(Engine::Transform* parent, const Piece& piece) {
    Engine::GameObject* go = Engine::GameObject::Create("piece", parent);
    go->transform().SetLocalPosition(piece.position);
    go->transform().SetLocalScale(piece.scale);
    go->AddComponent<Engine::MeshRenderer>(piece.mesh, Get(piece.material));
}

// Neighbouring pieces often overlap to hide the joint. The palm's trunk, 3 high and centred at
// 1.5, ends at y = 3, inside the leaf ball that is centred at 3.3 and 0.6 high.
std::vector<Piece> PiecesOf(std::string_view kind) {
    const LookMeshes& m = Meshes();
    if (kind == "bush") return {{m.ball, "arena_leaf", {0.f, 0.5f, 0.f}, {1.6f, 1.1f, 1.6f}},
                                {m.ball, "arena_leaf", {0.5f, 0.4f, 0.3f}, {0.9f, 0.8f, 0.9f}}};
    if (kind == "palm") return {{m.column, "arena_trunk", {0.f, 1.5f, 0.f}, {0.35f, 3.f, 0.35f}},
                                {m.cone, "arena_leaf", {0.f, 3.2f, 0.f}, {2.6f, 0.8f, 2.6f}},
                                {m.ball, "arena_leaf", {0.f, 3.3f, 0.f}, {1.2f, 0.6f, 1.2f}}};
    if (kind == "mushroom") return {{m.column, "arena_cream", {0.f, 0.3f, 0.f}, {0.3f, 0.6f, 0.3f}},
                                    {m.ball, "arena_red", {0.f, 0.65f, 0.f}, {0.9f, 0.5f, 0.9f}}};
    if (kind == "reed") return {{m.column, "arena_leaf", {0.f, 0.6f, 0.f}, {0.08f, 1.2f, 0.08f}},
                                {m.column, "arena_leaf", {0.2f, 0.45f, 0.1f}, {0.08f, 0.9f, 0.08f}},
                                {m.column, "arena_trunk", {0.f, 1.15f, 0.f}, {0.14f, 0.3f, 0.14f}}};
    // The disc mesh is already 0.06 thick, hence the height scale of 1; raising it by 0.03 puts
    // its underside at 0.
    if (kind == "lilypad") return {{m.disc, "arena_leaf", {0.f, 0.03f, 0.f}, {1.4f, 1.f, 1.4f}},
                                   {m.ball, "arena_pink", {0.2f, 0.12f, 0.1f}, {0.3f, 0.2f, 0.3f}}};
    if (kind == "grass") return {{m.cone, "arena_leaf", {0.f, 0.25f, 0.f}, {0.25f, 0.5f, 0.25f}},
                                 {m.cone, "arena_leaf", {0.2f, 0.2f, 0.1f}, {0.2f, 0.4f, 0.2f}},
                                 {m.cone, "arena_leaf", {-0.15f, 0.18f, 0.15f}, {0.2f, 0.36f, 0.2f}}};
    if (kind == "flower") return {{m.column, "arena_leaf", {0.f, 0.25f, 0.f}, {0.06f, 0.5f, 0.06f}},
                                  {m.ball, "arena_yellow", {0.f, 0.55f, 0.f}, {0.22f, 0.22f, 0.22f}},
                                  {m.ball, "arena_pink", {0.f, 0.52f, 0.f}, {0.45f, 0.12f, 0.45f}}};
    if (kind == "shell") return {{m.cone, "arena_pink", {0.f, 0.15f, 0.f}, {0.5f, 0.3f, 0.5f}}};
    // These parts are stacked edge to edge: 0 to 0.6, 0.6 to 0.9, then 0.9 to 1.3. Changing one
    // height means moving the parts above it.
    if (kind == "buoy") return {{m.column, "arena_red", {0.f, 0.3f, 0.f}, {0.7f, 0.6f, 0.7f}},
                                {m.column, "arena_cream", {0.f, 0.75f, 0.f}, {0.6f, 0.3f, 0.6f}},
                                {m.cone, "arena_red", {0.f, 1.1f, 0.f}, {0.5f, 0.4f, 0.5f}}};
    // Any kind not matched above, a misspelt one included, ends here and is drawn as a pebble
    // without an error.
    return {{m.rock, "arena_rock", {0.f, 0.15f, 0.f}, {0.45f, 0.3f, 0.4f}}}; // pebble
}

// Two pastel colours per arena, floor then hill, chosen by the arena's name so that a level
// always looks the same.
std::pair<const char*, const char*> PaletteOf(std::string_view arenaName) {
    static constexpr std::array<const char*, 5> kTiles{"tile_mint", "tile_sky", "tile_sand", "tile_peach", "tile_lilac"};
    // Depends on the number of colours as well as the name, so lengthening the list can repaint
    // existing arenas.
    const std::size_t i = std::hash<std::string_view>{}(arenaName) % kTiles.size();
    // A shift of 2 among 5 colours can't land on the same one, so hills stand out from the floor.
    // Index 4 gives a lilac floor and, since 6 % 5 = 1, sky hills.
    return {kTiles[i], kTiles[(i + 2) % kTiles.size()]};
}

} // namespace

void ArenaLook::DressTile(Engine::MeshRenderer& model, ArenaTemplate::TileKind kind, std::string_view arenaName) {
    const auto [floor, hill] = PaletteOf(arenaName);
    model.mesh = Meshes().tile;
    model.sharedMaterial = Get(kind == ArenaTemplate::TileKind::Hill ? hill : floor);
}

// Expects a model that the caller scales to the obstacle's size, as these are unit meshes; a
// pillar is the crate shape stretched and coloured as rock. The switch has no default, so a new
// kind without a case would be solid but invisible.
void ArenaLook::DressObstacle(Engine::GameObject& model, ArenaTemplate::ObstacleKind kind) {
    const LookMeshes& m = Meshes();
    switch (kind) {
    case ArenaTemplate::ObstacleKind::Rock: model.AddComponent<Engine::MeshRenderer>(m.rock, Get("arena_rock")); break;
    case ArenaTemplate::ObstacleKind::Post: model.AddComponent<Engine::MeshRenderer>(m.column, Get("arena_post")); break;
    case ArenaTemplate::ObstacleKind::Crate: model.AddComponent<Engine::MeshRenderer>(m.crate, Get("arena_wood")); break;
    case ArenaTemplate::ObstacleKind::Pillar: model.AddComponent<Engine::MeshRenderer>(m.crate, Get("arena_rock")); break;
    }
}

void ArenaLook::DressDecoration(Engine::GameObject& decoration, std::string_view kind) {
    // The pieces become children of the decoration, so its position, turn and scale apply to them
    // all together.
    for (const Piece& piece : PiecesOf(kind)) AddPiece(&decoration.transform(), piece);
}

Engine::GameObject* ArenaLook::Sea(Engine::Transform* arenaRoot, float waterHeight) {
    Engine::GameObject* sea = Engine::GameObject::Create("Sea", arenaRoot);
    // Sets a world position: the sea is centred on the arena, but its height ignores the root's. A
    // root at (100, 5, 0) with water at -1 puts the sea at (100, -1, 0). The root must already be
    // in place, because moving it later carries the sea along, height included.
    sea->transform().SetPosition({arenaRoot->Position().x, waterHeight, arenaRoot->Position().z});
    sea->AddComponent<Engine::MeshRenderer>(Meshes().sea, Get("water"));
    return sea;
}

} // namespace Scrumble::Game
