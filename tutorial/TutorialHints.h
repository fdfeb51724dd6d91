#pragma once
// ---------------------------------------------------------------------------
// TutorialHints: the words of the tutorial's hand hints, in the terms of the
// device the player plays with — where to press on a touch screen (or with
// a mouse), which key on a keyboard, which stick or button on a pad.
// ---------------------------------------------------------------------------
#include <string>

#include "engine/platform/InputDevice.h"

namespace Scrumble::Game {

class TutorialHints {
public:
    enum class Hint { TurnLeft, TurnRight, UsePowerUp };

    static std::string Text(Hint hint, Engine::InputDevice device);
};

} // namespace Scrumble::Game
