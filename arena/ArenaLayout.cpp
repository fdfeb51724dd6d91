/*
 * Remaps the three pointer lists after a copy; the loops bind by reference so that Remap changes
 * the stored pointers.
 */
#include "arena/ArenaLayout.h"

namespace Scrumble::Game {

void ArenaLayout::RemapReferences(const Engine::CloneMap& map) {
    for (Engine::Transform*& place : powerUpBoxPlaces) map.Remap(place);
    for (Engine::GameObject*& obstacle : obstacles) map.Remap(obstacle);
    for (Engine::Transform*& decoration : decorations) map.Remap(decoration);
}

} // namespace Scrumble::Game
