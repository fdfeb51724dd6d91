#include "ai/BunzoHunterAI.h"

#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "ai/MatchDifficulty.h"
#include "arena/ArenaLayout.h"
#include "arena/LevelStage.h"
#include "arena/StageNode.h"
#include "core/GameInfoManager.h"
#include "core/MatchState.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "karts/KartMath.h"
#include "powerups/PowerUpBox.h"

namespace Scrumble::Game::AI {

using Bunzo::KartMath::RotateAbout;
using Bunzo::KartMath::SafeNormalize;
using PowerUpType = Structs::PowerUpType;

namespace {
const glm::vec3 kUp{0.f, 1.f, 0.f};
// Each look comes after reactionDelay, give or take this share of it.
constexpr float kLookJitter = 0.3f;
// The steering is planned again this share of reactionDelay after the last plan, within the bounds.
constexpr float kPlanShare = 0.15f;
constexpr float kMinPlanSeconds = 0.04f;
constexpr float kMaxPlanSeconds = 0.12f;
// The planning horizon: this long, and lookAhead units more at cruise speed.
constexpr float kBaseHorizon = 0.8f;
// A shove slides a kart one to two tiles: a victim with water closer than this beyond it goes in.
constexpr float kFinishReach = 14.f;
// Karts farther than this are not worth a hunt.
constexpr float kHuntReach = 30.f;
// A hunt lasts at most this long; aggression sets the rest between two hunts.
constexpr float kHuntSeconds = 4.f;
// Lined up on the inland side within this distance and angle, the brain rams.
constexpr float kRamDistance = 14.f;
constexpr float kRamCone = 50.f;
// How far inland of its victim it lines up before the ram.
constexpr float kInlandOffset = 7.f;
// Beyond the victim the floor is not asked for: the shove stops the rammer (it bounces back).
constexpr float kRamTrust = 0.3f;
// A kart coming on faster than this, nose within kThreatCone of us and nearer than kThreatReach,
// with water within kThreatReach behind us along its line, is a threat.
constexpr float kThreatSpeed = 3.f;
constexpr float kThreatCone = 30.f;
constexpr float kThreatReach = 12.f;
// A threat this close sets off a power-up in hand.
constexpr float kThreatClose = 6.f;
// A box within this is worth the detour; farther, only when it lies within kBoxOnTheWay degrees of
// the way to the aim and nearer than the aim.
constexpr float kBoxDetour = 12.f;
constexpr float kBoxOnTheWay = 30.f;
// A tile next to another kart costs this much to a brain that never hunts.
constexpr float kCrowdCost = 7.f;
// A tile with an opponent on its inland side and the water this close beyond it costs kCornerCost.
constexpr float kCornerReach = 12.f;
constexpr float kCornerCost = 8.f;
// A brain that is not hunting keeps this far from the other karts, times its want of aggression: a
// kart that comes at it at cruise speed is a second and more away when it turns off.
constexpr float kGiveWayRoom = 14.f;
// How far (centre to centre) the path of a brain that never hunts keeps from another kart; two karts
// touch at 4.8, and a bumper reaches a little beyond.
constexpr float kKeepClear = 11.f;
// The roaming tile changes only for one this much better.
constexpr float kTileStickiness = 3.f;
// A victim with another kart nearer to it than this (and than us) is taken: it counts kTakenCost less.
constexpr float kTakenReach = 10.f;
constexpr float kTakenCost = 8.f;
// A brain at least this aggressive turns a power-up against a kart whenever one is lined up.
constexpr float kOpportunist = 0.3f;
constexpr float kShoveSkid = 0.6f;      // how long a shoved kart skids
constexpr float kTopSpeedShare = 0.94f; // a kart's real top speed on flat floor, of maxSpeed
constexpr float kNeighbourReach = 7.96f; // a tile's width and a bit: next to a kart

glm::vec3 Flat(glm::vec3 v) {
    v.y = 0.f;
    return v;
}

float AngleBetween(const glm::vec3& a, const glm::vec3& b) {
    const glm::vec3 fa = SafeNormalize(Flat(a));
    const glm::vec3 fb = SafeNormalize(Flat(b));
    if (fa == glm::vec3(0.f) || fb == glm::vec3(0.f)) return 180.f;
    return glm::degrees(std::acos(glm::clamp(glm::dot(fa, fb), -1.f, 1.f)));
}

glm::vec3 HeadingOf(const glm::quat& rotation) { return SafeNormalize(Flat(rotation * glm::vec3(0.f, 0.f, 1.f))); }

const GameplayParams& Params() {
    static const GameplayParams defaults;
    return GameInfoManager::instance ? GameInfoManager::instance->gameplayParams : defaults;
}

const char* IntentName(BunzoHunterAI::Intent intent) {
    switch (intent) {
    case BunzoHunterAI::Intent::Roam: return "roam";
    case BunzoHunterAI::Intent::Box: return "box";
    case BunzoHunterAI::Intent::Hunt: return "hunt";
    case BunzoHunterAI::Intent::Evade: return "evade";
    case BunzoHunterAI::Intent::GiveWay: return "give way";
    }
    return "roam";
}
} // namespace

BunzoHunterAI::BunzoHunterAI()
    : BunzoHunterAI(GameInfoManager::instance ? GameInfoManager::instance->gameplayParams.Level(MatchDifficulty())
                                              : DifficultyParams{}) {}

BunzoHunterAI::BunzoHunterAI(const DifficultyParams& knobs)
    : _knobs(knobs), _planner(Params().steering, Params().rotationSpeed) {
    const GameplayParams& params = Params();
    _cruise = params.maxSpeed * kTopSpeedShare;
    _boostSpeed = params.maxSpeed * params.speedBoost;
    _jumpSeconds = params.GetPowerUpAttributes(PowerUpType::Jump).duration;
}

void BunzoHunterAI::InitializeAI(const BunzoAIInputData& inputData) {
    const MatchState* match = MatchState::current;
    const LevelStage* stage = match ? match->CurrentLevelStage() : nullptr;
    const ArenaLayout* layout = stage ? stage->gameObject()->GetComponent<ArenaLayout>() : nullptr;
    static const std::vector<Engine::GameObject*> kNoObstacles;
    _arena.Build(MapNodes(), layout ? layout->obstacles : kNoObstacles);
    _aim = inputData.currentBunzoAI.bunzoPosition;
    _middle = _arena.Middle();
    // The match opens with a rest like the one between two hunts, so that the share of its time
    // spent hunting is its aggression from the start; and never a hunt in the opening seconds, so
    // that the player sees the arena and the karts spread out before the fight comes.
    _restUntil = std::max(RestSeconds(), _knobs.openingCalm);
}

std::int32_t BunzoHunterAI::CalculateMapTarget(const BunzoAIInputData& inputData) {
    return SafestTile(inputData.currentBunzoAI.bunzoPosition);
}

std::int32_t BunzoHunterAI::CalculateNearestBunzo(const BunzoAIInputData& /*inputData*/) { return _victimId; }

std::int32_t BunzoHunterAI::CalculateDirection(const BunzoAIInputData& inputData) { return Steer(inputData); }

BunzoAIOutputData BunzoHunterAI::ProcessAI(const BunzoAIInputData& inputData) {
    if (MapNodes().empty()) return BunzoAIOutputData::None;
    if (_arena.Nodes() != &MapNodes()) InitializeAI(inputData);
    const float dt = Engine::Time::DeltaTime();
    _clock += dt;

    const auto& self = inputData.currentBunzoAI;
    if (self.powerUpType == PowerUpType::None) {
        _heldSince = _runningSince = -1.f;
    } else if (self.powerUpRunning) {
        _heldSince = -1.f;
        if (_runningSince < 0.f) _runningSince = _clock;
    } else if (_heldSince < 0.f) {
        _heldSince = _clock;
    }

    if (_clock >= _nextThink) {
        Think(inputData);
        _nextThink = _clock + _knobs.reactionDelay * Engine::Random::Global().Range(1.f - kLookJitter, 1.f + kLookJitter);
    }
    const std::int32_t direction = Steer(inputData);
    _steer = _planner.NextSteer(_steer, direction, dt);
    NoteFloor(inputData);
    const bool use = _useNow || WantsPowerUp(inputData);
    _useNow = false;
    return {direction, use};
}

// ---- the look -------------------------------------------------------------------------------

void BunzoHunterAI::See(const BunzoAIInputData& inputData) {
    _seenCount = 0;
    _lookTime = _clock;
    for (std::size_t i = 0; i < inputData.otherBunzos.size() && _seenCount < kMaxSeen; ++i) {
        const auto& other = inputData.otherBunzos[i];
        if (_arena.TileAt(other.bunzoPosition) < 0) continue; // over the water: out of the match
        _seen[_seenCount++] = {other.bunzoId, Flat(other.bunzoPosition), Flat(other.bunzoVelocity),
                               HeadingOf(other.bunzoRotation)};
    }
}

glm::vec3 BunzoHunterAI::Now(const Seen& kart) const { return kart.position + kart.velocity * (_clock - _lookTime); }

const BunzoHunterAI::Seen* BunzoHunterAI::Find(std::int32_t id) const {
    for (std::size_t i = 0; i < _seenCount; ++i) {
        if (_seen[i].id == id) return &_seen[i];
    }
    return nullptr;
}

void BunzoHunterAI::Think(const BunzoAIInputData& inputData) {
    const glm::vec3 position = Flat(inputData.currentBunzoAI.bunzoPosition);
    const glm::vec3 heading = HeadingOf(inputData.currentBunzoAI.bunzoRotation);
    See(inputData);
    _middle = _arena.Middle();
    _aimErrorDegrees = Engine::Random::Global().Range(-_knobs.aimError, _knobs.aimError);
    _ramming = false;

    const bool holding = inputData.currentBunzoAI.powerUpType != PowerUpType::None && !inputData.currentBunzoAI.powerUpRunning;
    if (const Seen* threat = Threat(position)) {
        _intent = Intent::Evade;
        _aim = EvadeAim(position, *threat);
        // A kart running a power-up cannot be shoved: whatever is in hand goes off.
        _useNow = holding && glm::length(position - threat->position) < kThreatClose;
    } else if (KeepsHunting(position)) {
        _intent = Intent::Hunt;
        _aim = HuntAim(position, *Find(_victimId));
    } else {
        _intent = Intent::Roam;
        const std::int32_t tile = SafestTile(position);
        _aim = tile >= 0 ? _arena.Centre(tile) : _middle;
        if (!holding && inputData.currentBunzoAI.powerUpType == PowerUpType::None) {
            if (const auto box = BoxWorthIt(position, heading)) {
                _intent = Intent::Box;
                _aim = *box;
            }
        }
        if (const auto away = GiveWay(position, heading)) {
            _intent = Intent::GiveWay;
            _aim = *away;
        }
    }
    LogLook(inputData);
}

const BunzoHunterAI::Seen* BunzoHunterAI::Threat(const glm::vec3& position) const {
    const Seen* worst = nullptr;
    float nearest = kThreatReach;
    for (std::size_t i = 0; i < _seenCount; ++i) {
        const Seen& other = _seen[i];
        const glm::vec3 toUs = position - other.position;
        const float distance = glm::length(toUs);
        if (distance >= nearest) continue;
        const float closing = glm::dot(other.velocity, SafeNormalize(toUs));
        if (closing < kThreatSpeed || AngleBetween(other.heading, toUs) > kThreatCone) continue;
        // In the open a shove is only a scare; with the water behind us it is the end.
        if (_arena.ClearLength(position, SafeNormalize(toUs), kThreatReach) >= kThreatReach) continue;
        worst = &other;
        nearest = distance;
    }
    return worst;
}

glm::vec3 BunzoHunterAI::EvadeAim(const glm::vec3& position, const Seen& threat) const {
    const glm::vec3 line = SafeNormalize(position - threat.position);
    const glm::vec3 right = glm::cross(kUp, line) * -1.f; // turning right of the line it comes along
    const float rightFloor = _arena.ClearLength(position, right, kThreatReach);
    const float leftFloor = _arena.ClearLength(position, -right, kThreatReach);
    const glm::vec3 side = rightFloor > leftFloor + 1e-3f ? right
                           : leftFloor > rightFloor + 1e-3f
                               ? -right
                               : (glm::dot(right, _middle - position) >= 0.f ? right : -right);
    return position + side * 8.f;
}

std::optional<glm::vec3> BunzoHunterAI::GiveWay(const glm::vec3& position, const glm::vec3& heading) const {
    const float room = kGiveWayRoom * (1.f - _knobs.aggression);
    const Seen* nearest = nullptr;
    float nearestDistance = room;
    for (std::size_t i = 0; i < _seenCount; ++i) {
        const float distance = glm::length(_seen[i].position - position);
        if (distance < nearestDistance) {
            nearest = &_seen[i];
            nearestDistance = distance;
        }
    }
    if (!nearest) return std::nullopt;
    // Off its way without sweeping the nose across it: of the headings near its own that point
    // away from the other kart and have floor, the one that turns least.
    const glm::vec3 toOther = SafeNormalize(nearest->position - position);
    std::optional<glm::vec3> best;
    float bestTurn = 1000.f;
    for (const float angle : {0.f, 30.f, -30.f, 60.f, -60.f, 90.f, -90.f, 120.f, -120.f}) {
        const glm::vec3 direction = RotateAbout(heading, angle, kUp);
        if (glm::dot(direction, toOther) > 0.f || std::abs(angle) >= bestTurn) continue;
        if (_arena.ClearLength(position, direction, kGiveWayRoom) < kGiveWayRoom) continue;
        best = position + direction * kGiveWayRoom;
        bestTurn = std::abs(angle);
    }
    return best;
}

std::optional<glm::vec3> BunzoHunterAI::BoxWorthIt(const glm::vec3& position, const glm::vec3& /*heading*/) const {
    const MatchState* match = MatchState::current;
    const LevelStage* stage = match ? match->CurrentLevelStage() : nullptr;
    const ArenaLayout* layout = stage ? stage->gameObject()->GetComponent<ArenaLayout>() : nullptr;
    if (!layout) return std::nullopt;
    const glm::vec3 toAim = _aim - position;
    std::optional<glm::vec3> best;
    float bestDistance = std::numeric_limits<float>::max();
    for (const Engine::Transform* place : layout->powerUpBoxPlaces) {
        for (const Engine::Transform* child : place->Children()) {
            const PowerUpBox* box = child->gameObject()->GetComponent<PowerUpBox>();
            if (!box || !box->IsAvailable() || !child->gameObject()->ActiveInHierarchy()) continue;
            const glm::vec3 at = Flat(child->Position());
            if (!_arena.WholeAt(at)) continue;
            const float distance = glm::length(at - position);
            const bool near = distance < kBoxDetour;
            const bool onTheWay = distance < glm::length(toAim) && AngleBetween(at - position, toAim) < kBoxOnTheWay;
            if ((near || onTheWay) && distance < bestDistance) {
                best = at;
                bestDistance = distance;
            }
        }
    }
    return best;
}

float BunzoHunterAI::RestSeconds() const {
    const float aggression = std::max(_knobs.aggression, 0.05f);
    return kHuntSeconds * (1.f - aggression) / aggression * Engine::Random::Global().Range(0.5f, 1.5f);
}

bool BunzoHunterAI::KeepsHunting(const glm::vec3& position) {
    const Seen* victim = _victimId >= 0 ? Find(_victimId) : nullptr;
    if (victim && _clock < _huntUntil && _arena.WholeAt(victim->position)) return true;
    if (_victimId >= 0) {
        // The hunt is over: rest a while, the longer the less aggressive the brain.
        _victimId = -1;
        _restUntil = _clock + RestSeconds();
    }
    if (_knobs.aggression <= 0.f || _clock < _restUntil) return false;
    _victimId = PickVictim(position);
    if (_victimId < 0) return false;
    _huntUntil = _clock + kHuntSeconds;
    return true;
}

std::int32_t BunzoHunterAI::PickVictim(const glm::vec3& position) const {
    std::int32_t best = -1;
    float bestScore = -std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < _seenCount; ++i) {
        const Seen& other = _seen[i];
        if (!_arena.WholeAt(other.position)) continue; // on a shaking tile it goes anyway
        const float distance = glm::length(other.position - position);
        if (distance > kHuntReach) continue;
        float water = 0.f;
        _arena.NearestWater(other.position, kFinishReach + 6.f, &water);
        // Near the water and near to hand. The player is no special prey: hunters that all went for
        // it would end a match in seconds.
        float score = -water - 0.5f * distance;
        // A kart another one is already on, or closing on, is left to it: hunters spread rather
        // than gang up.
        for (std::size_t k = 0; k < _seenCount; ++k) {
            if (k == i) continue;
            const glm::vec3 toVictim = other.position - _seen[k].position;
            const float gap = glm::length(toVictim);
            const bool on = gap < std::min(distance, kTakenReach);
            const bool closing = gap < distance && glm::length(_seen[k].velocity) > kThreatSpeed &&
                                 AngleBetween(_seen[k].velocity, toVictim) < kThreatCone;
            if (on || closing) score -= kTakenCost;
        }
        if (score > bestScore) {
            bestScore = score;
            best = other.id;
        }
    }
    return best;
}

glm::vec3 BunzoHunterAI::HuntAim(const glm::vec3& position, const Seen& victim) {
    const glm::vec3 at = Now(victim);
    float water = 0.f;
    const glm::vec3 outward = _arena.NearestWater(at, kFinishReach + 6.f, &water);
    const glm::vec3 toVictim = at - position;
    const float distance = glm::length(toVictim);
    // On its inland side, facing the water past it: ram, leading it by where it is going.
    if (glm::dot(toVictim, outward) > 0.f && AngleBetween(toVictim, outward) < kRamCone && distance < kRamDistance) {
        _ramming = true;
        const float lead = glm::clamp(distance / std::max(_cruise, 1.f), 0.f, 0.6f);
        return at + victim.velocity * lead;
    }
    // Else round to the inland side first, passing wide of it rather than through it.
    const glm::vec3 behind = at - outward * kInlandOffset;
    if (glm::dot(toVictim, outward) < 0.f && distance < kInlandOffset * 1.5f) {
        const glm::vec3 across = glm::cross(kUp, outward);
        const float side = glm::dot(position - at, across) >= 0.f ? 1.f : -1.f;
        return at + across * (side * kInlandOffset) - outward * (kInlandOffset * 0.5f);
    }
    return behind;
}

std::int32_t BunzoHunterAI::SafestTile(const glm::vec3& position) {
    const std::vector<StageNode*>& nodes = MapNodes();
    const bool keep = _tile >= 0 && static_cast<std::size_t>(_tile) < nodes.size() &&
                      nodes[static_cast<std::size_t>(_tile)]->isEnabled;
    std::int32_t best = keep ? _tile : -1;
    float bestScore = keep ? TileCost(_tile, position) - kTileStickiness : std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        if (!nodes[i]->isEnabled) continue;
        const float score = TileCost(static_cast<std::int32_t>(i), position);
        if (score < bestScore) {
            bestScore = score;
            best = static_cast<std::int32_t>(i);
        }
    }
    _tile = best;
    return best;
}

float BunzoHunterAI::TileCost(std::int32_t tile, const glm::vec3& position) const {
    const glm::vec3 centre = _arena.Centre(tile);
    // Edge tiles are the next to go: each missing neighbour counts as much as a tile of distance.
    const int missing = 6 - _arena.WholeNeighbours(tile);
    const float mine = glm::length(centre - position);
    float cost = 0.3f * glm::length(centre - _middle) + 0.4f * mine + 7.f * static_cast<float>(missing);
    for (std::size_t k = 0; k < _seenCount; ++k) {
        const glm::vec3 other = _seen[k].position;
        const float distance = glm::length(centre - other);
        // Where bumps happen: a brain that does not mean to shove gives the others room, and leaves
        // a tile another kart will reach first to that kart.
        const float timid = 1.f - _knobs.aggression;
        if (distance < kNeighbourReach) cost += kCrowdCost * timid;
        if (distance < mine) cost += kCrowdCost * 0.5f * timid;
        // Never between an opponent and the water.
        if (distance < kCornerReach * 1.5f &&
            _arena.ClearLength(centre, SafeNormalize(centre - other), kCornerReach) < kCornerReach) {
            cost += kCornerCost;
        }
    }
    return cost;
}

// ---- steering and power-ups -----------------------------------------------------------------

std::int32_t BunzoHunterAI::Steer(const BunzoAIInputData& inputData) {
    if (_clock < _nextPlan) return _direction;
    _nextPlan = _clock + glm::clamp(_knobs.reactionDelay * kPlanShare, kMinPlanSeconds, kMaxPlanSeconds);

    const auto& self = inputData.currentBunzoAI;
    DrivePlanner::Kart kart;
    kart.position = Flat(self.bunzoPosition);
    kart.heading = HeadingOf(self.bunzoRotation);
    kart.velocity = Flat(self.bunzoVelocity);
    kart.steer = _steer;
    const bool boosting = self.powerUpRunning && self.powerUpType == PowerUpType::SpeedBoost;
    kart.speed = boosting ? _boostSpeed : _cruise;
    // A shoved kart skids before its wheels grip again.
    kart.skidSeconds = std::max(0.f, _lastBump + kShoveSkid - _clock);

    const glm::vec3 aim = kart.position + RotateAbout(Flat(_aim) - kart.position, _aimErrorDegrees, kUp);
    const float horizon = kBaseHorizon + _knobs.lookAhead / std::max(_cruise, 1.f);
    float trust = horizon;
    if (_ramming) trust = glm::length(Flat(_aim) - kart.position) / std::max(kart.speed, 1.f) + kRamTrust;
    // While a jump holds it up, the floor under it matters only where it comes down.
    const bool jumping = self.powerUpRunning && self.powerUpType == PowerUpType::Jump;
    const float airborne = jumping && _runningSince >= 0.f ? std::max(_jumpSeconds - (_clock - _runningSince), 0.f) : 0.f;
    // A brain that is not out to shove keeps its paths clear of the other karts, the wider the
    // more timid it is.
    std::size_t count = 0;
    if (_intent != Intent::Hunt) {
        for (std::size_t i = 0; i < _seenCount; ++i) _others[count++] = {Now(_seen[i]), _seen[i].velocity};
    }
    _planner.KeepClearOf({_others.data(), count}, kKeepClear * (1.f - _knobs.aggression));
    const DrivePlanner::Choice choice =
        _planner.Choose(_arena, kart, aim, horizon + airborne, std::min(trust, horizon) + airborne, airborne);
    if (choice.safe) _lastSafePlan = _clock;
    _direction = choice.direction;
    return _direction;
}

bool BunzoHunterAI::WantsPowerUp(const BunzoAIInputData& inputData) const {
    const auto& self = inputData.currentBunzoAI;
    if (_heldSince < 0.f || _clock - _heldSince < _knobs.powerUpDelay) return false;
    const glm::vec3 position = Flat(self.bunzoPosition);
    const glm::vec3 heading = HeadingOf(self.bunzoRotation);
    // A power-up turned against another kart is for a brain that wants the fight: one on a hunt,
    // or one aggressive enough to take a chance when it comes. A timid one keeps to the others.
    const bool fights = _intent == Intent::Hunt || _knobs.aggression >= kOpportunist;
    switch (self.powerUpType) {
    case PowerUpType::Projectile:
        // It shoots where it believes a kart is lined up: its aim error may make it miss.
        return fights && KartInCone(position, RotateAbout(heading, _aimErrorDegrees, kUp), 8.f, 30.f);
    case PowerUpType::Giant:
        return fights && KartInCone(position, heading, 60.f, 10.f);
    case PowerUpType::SpeedBoost: {
        // To ram a kart lined up ahead with floor up to it, or to get away from one close behind.
        const float floor = _arena.ClearLength(position, heading, 20.f);
        return (fights && KartInCone(position, heading, 12.f, std::min(floor, 16.f)) && floor >= 8.f) ||
               (KartInCone(position, -heading, 30.f, 7.f) && floor >= 20.f);
    }
    case PowerUpType::Jump: {
        // Over a hole it cannot turn away from: no floor a little ahead, floor where it comes down.
        const bool hole = !_arena.WholeAt(position + heading * 6.f) && _arena.WholeAt(position + heading * 14.f) &&
                          _arena.WholeAt(position + heading * 18.f);
        return hole;
    }
    case PowerUpType::Trampoline:
        return fights && KartInCone(position, -heading, 35.f, 12.f);
    default:
        return false;
    }
}

bool BunzoHunterAI::KartInCone(const glm::vec3& position, const glm::vec3& direction, float halfAngle,
                               float range) const {
    for (std::size_t i = 0; i < _seenCount; ++i) {
        const glm::vec3 offset = Now(_seen[i]) - position;
        const float distance = glm::length(offset);
        if (distance > range || distance < 1e-3f) continue;
        if (AngleBetween(direction, offset) <= halfAngle) return true;
    }
    return false;
}

// ---- what the debug log tells -------------------------------------------------------------------

void BunzoHunterAI::LogLook(const BunzoAIInputData& inputData) const {
    if (Engine::Log::Level() > Engine::LogLevel::Debug) return;
    const glm::vec3 p = inputData.currentBunzoAI.bunzoPosition;
    Engine::Log::Debug(fmt::format("hunter {}: {} victim {} aim ({:.1f}, {:.1f}) at ({:.1f}, {:.1f}) t {:.1f}",
                                   inputData.currentBunzoAI.bunzoId, IntentName(_intent), _victimId, _aim.x, _aim.z,
                                   p.x, p.z, _clock));
}

void BunzoHunterAI::NoteFloor(const BunzoAIInputData& inputData) {
    const glm::vec3 p = inputData.currentBunzoAI.bunzoPosition;
    const glm::vec3 velocity = Flat(inputData.currentBunzoAI.bunzoVelocity);
    if (glm::length(velocity - _lastVelocity) > 4.f) {
        _lastBump = _clock;
        if (Engine::Log::Level() <= Engine::LogLevel::Debug) {
            float nearest = 1000.f;
            for (const auto& other : inputData.otherBunzos) nearest = std::min(nearest, glm::length(Flat(other.bunzoPosition - p)));
            Engine::Log::Debug(fmt::format("hunter {}: knocked from speed {:.1f} to {:.1f}, nearest kart {:.1f} away, "
                                           "power-up {} running {}, steering {}, t {:.1f}",
                                           inputData.currentBunzoAI.bunzoId, glm::length(_lastVelocity),
                                           glm::length(velocity), nearest,
                                           static_cast<int>(inputData.currentBunzoAI.powerUpType),
                                           inputData.currentBunzoAI.powerUpRunning, _direction, _clock));
        }
    }
    _lastVelocity = velocity;
    const bool onFloor = p.y > 1.5f; // a kart on the floor rides 2.4 above it
    if (_onFloor && !onFloor && Engine::Log::Level() <= Engine::LogLevel::Debug) {
        const glm::vec3 v = inputData.currentBunzoAI.bunzoVelocity;
        const std::int32_t tile = _arena.TileAt(p);
        const char* under = tile < 0 ? "water" : MapNodes()[static_cast<std::size_t>(tile)]->isEnabled ? "whole tile" : "gone tile";
        Engine::Log::Debug(fmt::format("hunter {}: off the floor over {} at ({:.1f}, {:.1f}) moving ({:.1f}, {:.1f}) "
                                       "while {}{}, last safe plan {:.2f} s ago, last bump {:.2f} s ago, t {:.1f}",
                                       inputData.currentBunzoAI.bunzoId, under, p.x, p.z, v.x, v.z, IntentName(_intent),
                                       _ramming ? " (ramming)" : "", _clock - _lastSafePlan, _clock - _lastBump, _clock));
    }
    _onFloor = onFloor;
}

} // namespace Scrumble::Game::AI
