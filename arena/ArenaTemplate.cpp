/*
 * Turns an arena's JSON into an ArenaTemplate, checking each value as it is read. Load fetches the
 * JSON and hands it to Parse, which runs the Read functions one after the other on a local arena.
 * The tiles have to come first, because spawn points and box places are tested against the tiles
 * already stored. The first bad value throws an AssetError with the file, the field, the value
 * found and what was expected, so a caller never gets a half-filled arena.
 */
#include "arena/ArenaTemplate.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "arena/HexLayout.h"
#include "engine/AssetError.h"
#include "engine/AssetReader.h"
#include "engine/Assets.h"

namespace Scrumble::Game {

namespace {

using Json = nlohmann::ordered_json;

// The limit also keeps the grid indices that HexLayout::Nearest casts to int small: 500 / 6 is
// about 83 rows.
constexpr float kMaxExtent = 500.f; // no part of an arena lies farther than this from the origin

// A value as an error line shows it: compact and short enough to keep the line readable.
std::string Shown(const Json& value) {
    // The replace handler swaps invalid UTF-8 for a substitute character; the default handler
    // would throw here and hide the error being reported.
    std::string text = value.dump(-1, ' ', false, Json::error_handler_t::replace);
    // A text of 61 characters becomes its first 57 plus three dots, 60 in all.
    if (text.size() > 60) text = text.substr(0, 57) + "...";
    return text;
}

// at() throws the JSON library's own exception for an absent field, so call this only for a field
// the reader has already read.
const Json& Member(const Engine::AssetReader& reader, std::string_view field) {
    return reader.Json().at(std::string(field));
}

std::string FieldOf(const Engine::AssetReader& reader, std::string_view field) {
    return fmt::format("{}.{}", reader.Path(), field);
}

// The table is built on the first call and then shared; its string views point at literals, which
// live as long as the program.
const std::vector<std::pair<std::string_view, ArenaTemplate::TileKind>>& TileKindNames() {
    static const std::vector<std::pair<std::string_view, ArenaTemplate::TileKind>> names{
        {"floor", ArenaTemplate::TileKind::Floor}, {"hill", ArenaTemplate::TileKind::Hill}};
    return names;
}

// Read in both directions: ReadObstacles goes from name to kind, ObstacleKindName from kind to
// name. A new kind needs a row here, or its name comes out as "?".
const std::vector<std::pair<std::string_view, ArenaTemplate::ObstacleKind>>& ObstacleKindNames() {
    static const std::vector<std::pair<std::string_view, ArenaTemplate::ObstacleKind>> names{
        {"rock", ArenaTemplate::ObstacleKind::Rock},
        {"post", ArenaTemplate::ObstacleKind::Post},
        {"crate", ArenaTemplate::ObstacleKind::Crate},
        {"pillar", ArenaTemplate::ObstacleKind::Pillar}};
    return names;
}

// Each axis is tested by itself, so the allowed space is a cube: (500, 0, -500) passes and (501,
// 0, 0) is refused.
glm::vec3 Position(const Engine::AssetReader& reader) {
    const glm::vec3 p = reader.Vec3("position");
    if (std::abs(p.x) > kMaxExtent || std::abs(p.y) > kMaxExtent || std::abs(p.z) > kMaxExtent)
        throw Engine::AssetError(reader.File(), FieldOf(reader, "position"), Shown(Member(reader, "position")),
                                 fmt::format("a point within {} units of the origin", kMaxExtent));
    return p;
}

// A point that must stand over one of the tiles.
glm::vec3 PositionOverTile(const ArenaTemplate& arena, const Engine::AssetReader& reader) {
    const glm::vec3 p = Position(reader);
    // TileUnder looks at x and z only, so this says nothing about the point's height above the
    // tile.
    if (arena.TileUnder(p) < 0)
        throw Engine::AssetError(reader.File(), FieldOf(reader, "position"), Shown(Member(reader, "position")),
                                 "a point over one of the arena's tiles");
    return p;
}

void ReadTiles(ArenaTemplate& arena, const Engine::AssetReader& top) {
    const std::vector<Engine::AssetReader> tiles = top.Objects("tiles");
    for (const Engine::AssetReader& r : tiles) {
        ArenaTemplate::Tile tile;
        tile.coordinates.x = r.Int("q", -ArenaTemplate::kMaxCoordinate, ArenaTemplate::kMaxCoordinate);
        tile.coordinates.z = r.Int("r", -ArenaTemplate::kMaxCoordinate, ArenaTemplate::kMaxCoordinate);
        tile.kind = r.Enum("kind", TileKindNames());
        // The call is given no list of known names, so keep it after the reads of all the fields,
        // here and in the other loops.
        r.RefuseUnknownFields();
        // Only tiles already stored are searched, so the later of two twins is reported. Every
        // accepted tile is pushed in file order, which makes the index found also the earlier
        // tile's index in the file.
        if (const int earlier = arena.FindTile(tile.coordinates); earlier >= 0)
            throw Engine::AssetError(r.File(), r.Path(), Shown(r.Json()),
                                     fmt::format("coordinates no other tile uses (tiles[{}] is already at q {}, r {})",
                                                 earlier, tile.coordinates.x, tile.coordinates.z));
        arena.tiles.push_back(tile);
    }
    // Tested after the loop, so a faulty tile is reported before a short list is.
    if (arena.tiles.size() < 2)
        throw Engine::AssetError(top.File(), "tiles", Shown(top.Json().at("tiles")),
                                 "at least 2 tiles (one is the centre that never drops)");
}

void ReadObstacles(ArenaTemplate& arena, const Engine::AssetReader& top) {
    for (const Engine::AssetReader& r : top.Objects("obstacles")) {
        ArenaTemplate::Obstacle obstacle;
        obstacle.kind = r.Enum("kind", ObstacleKindNames());
        // Plain Position, not PositionOverTile: an obstacle may stand beside the tiles.
        obstacle.position = Position(r);
        obstacle.size = r.Vec3("size");
        // Written as a negated "above 0" so that a NaN, for which every comparison is false, would
        // be refused too. A size of (1, 0, 1) fails, while 500 on an axis still passes.
        if (!(obstacle.size.x > 0.f && obstacle.size.y > 0.f && obstacle.size.z > 0.f) ||
            obstacle.size.x > kMaxExtent || obstacle.size.y > kMaxExtent || obstacle.size.z > kMaxExtent)
            throw Engine::AssetError(r.File(), FieldOf(r, "size"), Shown(Member(r, "size")),
                                     fmt::format("3 sizes above 0 and at most {}", kMaxExtent));
        obstacle.yaw = r.Float("yaw", -360.f, 360.f);
        r.RefuseUnknownFields();
        arena.obstacles.push_back(obstacle);
    }
}

void ReadSpawnPoints(ArenaTemplate& arena, const Engine::AssetReader& top) {
    const std::vector<Engine::AssetReader> spawns = top.Objects("spawnPoints");
    top.RequireCount("spawnPoints", 1, 8); // the start-up check asks one per kart of a match
    for (const Engine::AssetReader& r : spawns) {
        ArenaTemplate::SpawnPoint spawn;
        // Needs arena.tiles filled; with no tiles stored, every point would be refused.
        spawn.position = PositionOverTile(arena, r);
        spawn.heading = r.Float("heading", -360.f, 360.f);
        r.RefuseUnknownFields();
        arena.spawnPoints.push_back(spawn);
    }
}

void ReadBoxPlaces(ArenaTemplate& arena, const Engine::AssetReader& top) {
    for (const Engine::AssetReader& r : top.Objects("powerUpBoxPlaces")) {
        arena.powerUpBoxPlaces.push_back({PositionOverTile(arena, r)});
        r.RefuseUnknownFields();
    }
}

void ReadDecorations(ArenaTemplate& arena, const Engine::AssetReader& top) {
    const std::vector<std::string_view>& kinds = ArenaTemplate::DecorationKinds();
    for (const Engine::AssetReader& r : top.Objects("decorations")) {
        ArenaTemplate::Decoration decoration;
        decoration.kind = r.String("kind");
        // The kind stays a string in the template, so it is looked up in the list by hand instead
        // of through Enum, and the error prints the whole list.
        if (std::find(kinds.begin(), kinds.end(), decoration.kind) == kinds.end())
            throw Engine::AssetError(r.File(), FieldOf(r, "kind"), Shown(Member(r, "kind")),
                                     fmt::format("one of {}", fmt::join(kinds, ", ")));
        decoration.position = Position(r);
        decoration.yaw = r.Float("yaw", -360.f, 360.f);
        // The lower bound keeps the scale above zero, so a decoration cannot vanish or be
        // mirrored.
        decoration.scale = r.Float("scale", 0.05f, 20.f);
        r.RefuseUnknownFields();
        arena.decorations.push_back(std::move(decoration));
    }
}

} // namespace

ArenaTemplate ArenaTemplate::Load(std::string_view assetPath) {
    const Json json = Engine::Assets::LoadJson(assetPath);
    const std::string file = Engine::Assets::PathOf(assetPath).string();
    // Takes the last part of the asset path as the arena's name: "Levels/Meadow" gives "Meadow".
    return Parse(file, json, std::filesystem::path(std::string(assetPath)).filename().string());
}

ArenaTemplate ArenaTemplate::Parse(const std::string& file, const nlohmann::ordered_json& json, std::string name) {
    const Engine::AssetReader top(file, json);
    ArenaTemplate arena;
    arena.name = std::move(name);
    arena.description = top.String("description");
    ReadTiles(arena, top);
    ReadObstacles(arena, top);
    ReadSpawnPoints(arena, top);
    ReadBoxPlaces(arena, top);
    ReadDecorations(arena, top);
    // Stands after all the lists, since each Read function asks `top` for its own field.
    top.RefuseUnknownFields();
    return arena;
}

// ReadDecorations accepts exactly these names, so a kind missing here stops the arena from
// loading.
const std::vector<std::string_view>& ArenaTemplate::DecorationKinds() {
    static const std::vector<std::string_view> kinds{"flower", "grass", "mushroom", "bush", "pebble",
                                                     "reed",   "lilypad", "buoy",   "shell", "palm"};
    return kinds;
}

std::string_view ArenaTemplate::ObstacleKindName(ObstacleKind kind) {
    for (const auto& [name, k] : ObstacleKindNames())
        if (k == kind) return name;
    return "?";
}

// A linear scan that returns the first match; the index stays valid only while `tiles` keeps its
// order.
int ArenaTemplate::FindTile(const HexCoordinates& coordinates) const {
    for (std::size_t i = 0; i < tiles.size(); ++i)
        if (tiles[i].coordinates == coordinates) return static_cast<int>(i);
    return -1;
}

// Nearest gives a cell for any point, even far out at sea, and the lookup then decides whether a
// tile is there. For (7, 0, 0), 7 / 6.93 rounds to 1, so the tile at (1, 0) is sought.
int ArenaTemplate::TileUnder(const glm::vec3& point) const { return FindTile(HexLayout::Nearest(point)); }

float ArenaTemplate::TopOf(TileKind kind) { return kind == TileKind::Hill ? HexLayout::kHillRaise : 0.f; }

} // namespace Scrumble::Game
