#pragma once
// The match director's arena and level index are written only by its own level set-up. Tests and
// benchmarks that set a level up by hand put the values where that set-up would.
//
// The definitions reach the private members through an explicit instantiation (which may name
// them); each program compiles them once, in the one source file that defines
// SCRUMBLE_DIRECTOR_ACCESS_DEFINITIONS before including this header.
#include <cstdint>

#include "arena/LevelStage.h"
#include "flow/GameDirector.h"

namespace KartTesting {

void SetDirectorStage(Scrumble::Game::GameDirector& director, Scrumble::Game::LevelStage* stage);
void SetDirectorLevel(Scrumble::Game::GameDirector& director, std::int32_t level);

#ifdef SCRUMBLE_DIRECTOR_ACCESS_DEFINITIONS
namespace {
struct StageTag {
    using type = Engine::Ref<Scrumble::Game::LevelStage> Scrumble::Game::GameDirector::*;
    friend type MemberOf(StageTag);
};
struct LevelTag {
    using type = std::int32_t Scrumble::Game::GameDirector::*;
    friend type MemberOf(LevelTag);
};
template <class Tag, typename Tag::type Member>
struct PrivateMember {
    friend typename Tag::type MemberOf(Tag) { return Member; }
};
} // namespace

template struct PrivateMember<StageTag, &Scrumble::Game::GameDirector::_currentLevelStage>;
template struct PrivateMember<LevelTag, &Scrumble::Game::GameDirector::_currentLevel>;

void SetDirectorStage(Scrumble::Game::GameDirector& director, Scrumble::Game::LevelStage* stage) {
    director.*MemberOf(StageTag{}) = stage;
}
void SetDirectorLevel(Scrumble::Game::GameDirector& director, std::int32_t level) {
    director.*MemberOf(LevelTag{}) = level;
}
#endif

} // namespace KartTesting
