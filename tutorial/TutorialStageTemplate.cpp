/*
 * Reads the tutorial arena from JSON into plain data and throws an AssetError at the first entry
 * that breaks a rule. Parse reads the platforms first, since walls, checkpoints, karts and the
 * pick-up box are then tested against their tiles through PlatformUnder. Each list has its own
 * reader function, which checks the entries one by one and, where the script needs a minimum, the
 * count at the end. The stage is returned only once the whole file has passed.
 */
#include "tutorial/TutorialStageTemplate.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "arena/HexLayout.h"
#include "engine/AssetError.h"
#include "engine/AssetReader.h"
#include "engine/Assets.h"
#include "engine/render/MaterialLibrary.h"
#include "look/GameMaterials.h"

namespace Scrumble::Game {

namespace {

using Json = nlohmann::ordered_json;

constexpr std::int32_t kMaxCoordinate = 32; // the arena files' bound
constexpr float kMaxExtent = 500.f;         // no part of the stage lies farther than this from the origin
constexpr float kMaxSize = 100.f;           // of one wall or fence, per axis

// A value as an error line shows it: compact and short enough to keep the line readable.
std::string Shown(const Json& value) {
    // An indent of -1 keeps the dump on one line, and the replace handler substitutes invalid
    // UTF-8 instead of throwing, so reporting one error does not raise another.
    std::string text = value.dump(-1, ' ', false, Json::error_handler_t::replace);
    // 57 characters plus the three dots make exactly 60.
    if (text.size() > 60) text = text.substr(0, 57) + "...";
    return text;
}

// A reader with an empty path yields the bare field name, without a leading dot.
std::string FieldOf(const Engine::AssetReader& reader, std::string_view field) {
    return reader.Path().empty() ? std::string(field) : fmt::format("{}.{}", reader.Path(), field);
}

[[noreturn]] void Reject(const Engine::AssetReader& reader, std::string_view field, std::string expected) {
    const std::string name(field);
    const Json& json = reader.Json();
    // An absent field is reported as "missing", so a rule broken by leaving something out still
    // gives a readable error.
    const std::string value = json.contains(name) ? Shown(json.at(name)) : "missing";
    throw Engine::AssetError(reader.File(), FieldOf(reader, field), value, std::move(expected));
}

// Each axis is tested by itself, so the limit is a cube and not a sphere: (500, 500, 500) passes,
// while 500.5 on one axis does not.
glm::vec3 Position(const Engine::AssetReader& reader) {
    const glm::vec3 p = reader.Vec3("position");
    if (std::abs(p.x) > kMaxExtent || std::abs(p.y) > kMaxExtent || std::abs(p.z) > kMaxExtent)
        Reject(reader, "position", fmt::format("a point within {} units of the origin", kMaxExtent));
    return p;
}

// A point that must stand over one of the platforms' tiles.
glm::vec3 PositionOverTile(const TutorialStageTemplate& stage, const Engine::AssetReader& reader) {
    const glm::vec3 p = Position(reader);
    // Looks only at platforms already stored in the stage, so it rejects any point if it runs
    // before ReadPlatforms.
    if (stage.PlatformUnder(p) < 0) Reject(reader, "position", "a point over one of the platforms' tiles");
    return p;
}

// Where a list must hold a minimum count (and, for fences, whole pairs).
void RequireCount(const Engine::AssetReader& top, std::string_view field, std::size_t count, std::size_t minimum,
                  bool pairs = false) {
    // With a minimum of 4 in pairs, 4 and 6 pass; 5 is refused as odd and 2 as too few.
    if (count < minimum || (pairs && count % 2 != 0))
        Reject(top, field, pairs ? fmt::format("at least {} entries, in whole pairs", minimum)
                                 : fmt::format("at least {} entries", minimum));
}

void ReadPlatforms(TutorialStageTemplate& stage, const Engine::AssetReader& top) {
    for (const Engine::AssetReader& p : top.Objects("platforms")) {
        TutorialStageTemplate::Platform platform;
        platform.name = p.String("name");
        // The name is the platform's object in the scene: one per platform, never empty.
        const bool named = !platform.name.empty() &&
                           std::none_of(stage.platforms.begin(), stage.platforms.end(),
                                        [&](const auto& other) { return other.name == platform.name; });
        if (!named) Reject(p, "name", "a name no other platform has");
        for (const Engine::AssetReader& t : p.Objects("tiles")) {
            const HexCoordinates c(t.Int("q", -kMaxCoordinate, kMaxCoordinate),
                                   t.Int("r", -kMaxCoordinate, kMaxCoordinate));
            // Two searches are needed because the platform being read joins the stage only after
            // its last tile: the first covers earlier platforms, the second the tiles read so far
            // for this one.
            const bool taken = std::any_of(stage.platforms.begin(), stage.platforms.end(),
                                           [&](const auto& other) {
                                               return std::find(other.tiles.begin(), other.tiles.end(), c) !=
                                                      other.tiles.end();
                                           }) ||
                               std::find(platform.tiles.begin(), platform.tiles.end(), c) != platform.tiles.end();
            if (taken)
                throw Engine::AssetError(t.File(), t.Path(), Shown(t.Json()),
                                         "coordinates no other tile of the stage uses");
            platform.tiles.push_back(c);
            t.RefuseUnknownFields();
        }
        p.RefuseUnknownFields();
        // The builder divides by the tile count and takes the first tile as the node's own, so an
        // empty list must not get through.
        if (platform.tiles.empty()) Reject(p, "tiles", "at least 1 tile");
        stage.platforms.push_back(std::move(platform));
    }
    RequireCount(top, "platforms", stage.platforms.size(), TutorialStageTemplate::kMinPlatforms);
}

// Reads what walls and fences share. The check for unknown fields is left to the callers, because
// a fence still has its mass to read.
TutorialStageTemplate::Block ReadBlock(const Engine::AssetReader& r) {
    TutorialStageTemplate::Block block;
    block.position = Position(r);
    block.size = r.Vec3("size");
    const glm::vec3& s = block.size;
    // A size of exactly 100 is allowed and 0 is not. Asking for "above 0" and negating the answer
    // also refuses a NaN, which a plain "at most 0" test would let by.
    if (!(s.x > 0.f && s.y > 0.f && s.z > 0.f) || s.x > kMaxSize || s.y > kMaxSize || s.z > kMaxSize)
        Reject(r, "size", fmt::format("3 sizes above 0 and at most {}", kMaxSize));
    block.yaw = r.Float("yaw", -360.f, 360.f);
    return block;
}

void ReadWalls(TutorialStageTemplate& stage, const Engine::AssetReader& top) {
    for (const Engine::AssetReader& r : top.Objects("walls")) {
        TutorialStageTemplate::Block wall = ReadBlock(r);
        // Only the middle of the foot is tested, so the ends of a long wall may reach past the
        // tiles.
        if (stage.PlatformUnder(wall.position) < 0)
            Reject(r, "position", "a point over one of the platforms' tiles (the wall rides on it)");
        r.RefuseUnknownFields();
        stage.walls.push_back(wall);
    }
}

void ReadFences(TutorialStageTemplate& stage, const Engine::AssetReader& top) {
    for (const Engine::AssetReader& r : top.Objects("fences")) {
        TutorialStageTemplate::Fence fence;
        // Assigns just the Block part of the fence, leaving the mass for the next line. Unlike a
        // wall, a fence need not stand over a tile, since it is not attached to a platform.
        static_cast<TutorialStageTemplate::Block&>(fence) = ReadBlock(r);
        fence.mass = r.Float("mass", 1.f, 100000.f);
        r.RefuseUnknownFields();
        stage.fences.push_back(fence);
    }
    RequireCount(top, "fences", stage.fences.size(), TutorialStageTemplate::kMinFences, true);
}

void ReadCheckpoints(TutorialStageTemplate& stage, const Engine::AssetReader& top) {
    for (const Engine::AssetReader& r : top.Objects("checkpoints")) {
        // Braces evaluate left to right, so the position is checked before the heading.
        stage.checkpoints.push_back({PositionOverTile(stage, r), r.Float("heading", -360.f, 360.f)});
        r.RefuseUnknownFields();
    }
    RequireCount(top, "checkpoints", stage.checkpoints.size(), TutorialStageTemplate::kMinCheckpoints);
}

void ReadKarts(TutorialStageTemplate& stage, const Engine::AssetReader& top) {
    const std::vector<std::string>& skins = Look::GameMaterials::SkinNames();
    for (const Engine::AssetReader& r : top.Objects("karts")) {
        TutorialStageTemplate::Kart kart;
        kart.position = PositionOverTile(stage, r);
        kart.heading = r.Float("heading", -360.f, 360.f);
        kart.skin = r.String("skin");
        // The builder uses the skin as a material name, so a misspelt one is caught here, with the
        // valid names listed in the error.
        if (std::find(skins.begin(), skins.end(), kart.skin) == skins.end())
            Reject(r, "skin", fmt::format("one of {}", fmt::join(skins, ", ")));
        r.RefuseUnknownFields();
        stage.karts.push_back(std::move(kart));
    }
    RequireCount(top, "karts", stage.karts.size(), TutorialStageTemplate::kMinKarts);
}

} // namespace

TutorialStageTemplate TutorialStageTemplate::Load(std::string_view assetPath) {
    // Held in a local so that the document outlives the readers Parse creates over it.
    const Json json = Engine::Assets::LoadJson(assetPath);
    return Parse(Engine::Assets::PathOf(assetPath).string(), json);
}

TutorialStageTemplate TutorialStageTemplate::Parse(const std::string& file, const nlohmann::ordered_json& json) {
    const Engine::AssetReader top(file, json);
    TutorialStageTemplate stage;
    stage.description = top.String("description");
    // Must stay ahead of the other readers: the placement checks below search the platforms stored
    // here.
    ReadPlatforms(stage, top);
    ReadWalls(stage, top);
    ReadFences(stage, top);
    ReadCheckpoints(stage, top);
    ReadKarts(stage, top);
    const Engine::AssetReader box = top.Object("powerUpBox");
    stage.powerUpBox = PositionOverTile(stage, box);
    box.RefuseUnknownFields();
    top.RefuseUnknownFields();
    return stage;
}

// Finds the hex nearest to the point, then searches the platforms for it. The parser lets no two
// tiles share coordinates, so at most one platform of a parsed stage can match. The result is an
// index into platforms, hence 0 is a valid hit and callers test for below 0.
int TutorialStageTemplate::PlatformUnder(const glm::vec3& point) const {
    const HexCoordinates under = HexLayout::Nearest(point);
    for (std::size_t i = 0; i < platforms.size(); ++i) {
        const std::vector<HexCoordinates>& tiles = platforms[i].tiles;
        if (std::find(tiles.begin(), tiles.end(), under) != tiles.end()) return static_cast<int>(i);
    }
    return -1;
}

} // namespace Scrumble::Game
