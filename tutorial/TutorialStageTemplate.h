#pragma once
// ---------------------------------------------------------------------------
// TutorialStageTemplate: the tutorial's arena as data, read from
// assets/Levels/Tutorial.json.
//
// The tutorial arena is not a crumbling ring of single tiles like the match
// arenas: it is a few platforms of several tiles each, the first of which
// drops as a whole, with walls that keep the karts in while a lesson runs
// and fences that are blasted away to open the next part. The file lists,
// in world units (+y up) and degrees (a heading or yaw of 0 faces +z,
// positive turns right):
//   description   one line for people
//   platforms     { "name", "tiles": [ { "q", "r" } ] } in the script's order:
//                 0 the first platform (it drops), 1 the platform to flee to,
//                 then any others
//   walls         { "position" (middle of the foot), "size" [x, y, z] in the
//                 wall's own axes, "yaw" }; a wall rides on the platform under
//                 its middle
//   fences        { "position", "size", "yaw", "mass" }; pairs 2c and 2c + 1
//                 close the part that opens at checkpoint c; an opened fence
//                 is blasted along its forward axis (the one "yaw" turns +z to)
//   checkpoints   { "position" (the kart's centre), "heading" }: 0 the start,
//                 1 the respawn once the first platform goes
//   karts         { "position" (the kart's centre), "heading", "skin" }: the
//                 passive karts; 0 on the first platform, 1 and 2 far away
//   powerUpBox    { "position" (on the tile's top) }
// Every field is required; "_comment" members are ignored.
//
// Loading is strict (an Engine::AssetError naming file and field) and checks
// what the script indexes blindly: at least 2 platforms, 2 checkpoints,
// 4 fences in whole pairs and 3 karts, each platform with a tile, no tile
// twice, and every kart, checkpoint, wall and the box over a tile.
// ---------------------------------------------------------------------------
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>
#include <nlohmann/json.hpp>

#include "arena/HexCoordinates.h"

namespace Scrumble::Game {

class TutorialStageTemplate {
public:
    static constexpr std::size_t kMinPlatforms = 2;
    static constexpr std::size_t kMinCheckpoints = 2;
    static constexpr std::size_t kMinFences = 4;
    static constexpr std::size_t kMinKarts = 3;

    struct Platform {
        std::string name;
        std::vector<HexCoordinates> tiles;
    };
    struct Block {
        glm::vec3 position{0.f}; // middle of its foot
        glm::vec3 size{1.f};     // in its own axes: across, height, along its forward axis
        float yaw = 0.f;
    };
    struct Fence : Block {
        float mass = 1.f;
    };
    struct Placement {
        glm::vec3 position{0.f}; // the kart's centre
        float heading = 0.f;
    };
    struct Kart : Placement {
        std::string skin;
    };

    std::string description;
    std::vector<Platform> platforms;
    std::vector<Block> walls;
    std::vector<Fence> fences;
    std::vector<Placement> checkpoints;
    std::vector<Kart> karts;
    glm::vec3 powerUpBox{0.f};

    // Reads the asset (normally "Levels/Tutorial"); throws Engine::AssetError.
    static TutorialStageTemplate Load(std::string_view assetPath);
    // Reads already parsed JSON; `file` names the source in error messages.
    static TutorialStageTemplate Parse(const std::string& file, const nlohmann::ordered_json& json);

    // The platform with a tile under the point (x and z), or -1 over water.
    int PlatformUnder(const glm::vec3& point) const;
};

} // namespace Scrumble::Game
