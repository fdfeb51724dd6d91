#pragma once
// ---------------------------------------------------------------------------
// ArenaTemplate: an arena as data, read from assets/Levels/<name>.json.
//
// The file lists, all in world units (1 unit = 1 engine unit, +y up) and
// degrees:
//   description       one line for people: what makes the arena play differently
//   tiles             { "q", "r": axial coordinates, "kind": "floor" | "hill" }
//   obstacles         { "kind": "rock" | "post" | "crate" | "pillar", "position": [x, y, z]
//                       (the middle of its foot), "size": [x, y, z], "yaw" }
//   spawnPoints       { "position": [x, y, z] (the kart's centre), "heading" (0 faces +z,
//                       positive turns right) }
//   powerUpBoxPlaces  { "position": [x, y, z] (on the tile's top) }
//   decorations       { "kind": one of DecorationKinds(), "position", "yaw", "scale" }
// Every field is required; "_comment" members are ignored.
//
// Loading is strict, so a broken arena stops start-up with one line that
// names the file and the exact field (an Engine::AssetError), instead of a
// kart falling through a hole in the middle of a match. Beyond types and
// ranges it insists on what any arena needs to work: at least two tiles, no
// two tiles at the same coordinates, coordinates within ±kMaxCoordinate,
// every spawn point and box place over a tile, and obstacle sizes above
// zero. Design rules that are a matter of taste (how many spawns, where the
// boxes go) are checked by the tests of the shipped arenas, not here, so
// small test arenas stay easy to write.
// ---------------------------------------------------------------------------
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

#include "arena/HexCoordinates.h"

namespace Scrumble::Game {

class ArenaTemplate {
public:
    static constexpr std::int32_t kMaxCoordinate = 32;

    enum class TileKind { Floor, Hill };
    enum class ObstacleKind { Rock, Post, Crate, Pillar };

    struct Tile {
        HexCoordinates coordinates;
        TileKind kind = TileKind::Floor;
    };
    struct Obstacle {
        ObstacleKind kind = ObstacleKind::Rock;
        glm::vec3 position{0.f}; // middle of its foot
        glm::vec3 size{1.f};     // rocks are spheres of diameter size.x
        float yaw = 0.f;
    };
    struct SpawnPoint {
        glm::vec3 position{0.f}; // where the kart's centre is placed
        float heading = 0.f;     // yaw in degrees
    };
    struct BoxPlace {
        glm::vec3 position{0.f};
    };
    struct Decoration {
        std::string kind;
        glm::vec3 position{0.f};
        float yaw = 0.f;
        float scale = 1.f;
    };

    std::string name; // the file's name without folder and extension ("Meadow")
    std::string description;
    std::vector<Tile> tiles;
    std::vector<Obstacle> obstacles;
    std::vector<SpawnPoint> spawnPoints;
    std::vector<BoxPlace> powerUpBoxPlaces;
    std::vector<Decoration> decorations;

    // Reads the asset "Levels/<name>" (any asset path works); throws Engine::AssetError.
    static ArenaTemplate Load(std::string_view assetPath);
    // Reads already parsed JSON; `file` names the source in error messages.
    static ArenaTemplate Parse(const std::string& file, const nlohmann::ordered_json& json, std::string name);

    // The decoration kinds the renderer knows how to draw.
    static const std::vector<std::string_view>& DecorationKinds();
    static std::string_view ObstacleKindName(ObstacleKind kind);

    // Index of the tile at these coordinates, or -1.
    int FindTile(const HexCoordinates& coordinates) const;
    // Index of the tile under the point (x and z), or -1 over water.
    int TileUnder(const glm::vec3& point) const;
    // Height of the tile's top: 0 for floor, HexLayout::kHillRaise for hills.
    static float TopOf(TileKind kind);
};

} // namespace Scrumble::Game
