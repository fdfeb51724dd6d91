/*
 * Each screen request checks for a registered director and passes straight on, so callers need no
 * null check. A start or repeat request that finds no director is logged and lost, not queued; a
 * leave request then does nothing.
 */
#include "ui/IMatchFlow.h"

#include <string>

#include "engine/Log.h"

namespace Scrumble::Game::UI {

namespace {
// `request` finishes the sentence "No match director to ...", so it must be a bare verb phrase
// such as "start level 3".
void Missing(const std::string& request) {
    Engine::Log::Warning(std::string("No match director to ") + request + "; the request is dropped");
}
} // namespace

void IMatchFlow::RequestStartGame() {
    if (instance) instance->StartGame();
    else Missing("start a match");
}

void IMatchFlow::RequestStartGameAtLevel(std::int32_t level) {
    if (instance) instance->StartGameAtLevel(level);
    else Missing("start level " + std::to_string(level));
}

void IMatchFlow::RequestRepeatLevel() {
    if (instance) instance->RepeatLevel();
    else Missing("repeat the level");
}

void IMatchFlow::RequestLeaveMatch() {
    // Leaving needs no director: without one there is nothing running to stop.
    if (instance) instance->LeaveMatch();
}

} // namespace Scrumble::Game::UI
