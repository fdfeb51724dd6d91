// ---------------------------------------------------------------------------
// SoundPriorities: the voice priority of every kind of sound in the game.
// When the mixer's voice cap is reached, a new sound takes the voice of the
// lowest priority not above its own, so what matters most to the player
// (music, jingles, the interface, the player's own kart) keeps its voice.
// ---------------------------------------------------------------------------
#pragma once

namespace Scrumble::Game::SoundPriority {

constexpr int kMusic = 100;
constexpr int kJingle = 90;
constexpr int kInterface = 60;
constexpr int kPlayer = 50;
constexpr int kPlayerLoop = 45;
constexpr int kImpact = 40;
constexpr int kPowerUp = 35;
constexpr int kAmbience = 30;
constexpr int kTileDrop = 20;
constexpr int kTileShake = 10;
constexpr int kSkid = 8;
constexpr int kOtherHum = 5;

} // namespace Scrumble::Game::SoundPriority
