/*
 * Turns the wish to hold or tap into pointer events, with one optional point per finger that both
 * marks it as down and remembers where its release belongs.
 */
#include "main/AutoplayTouch.h"

#include "engine/platform/Input.h"

namespace Scrumble {

void AutoplayTouch::HoldSteer(glm::vec2 point) {
    if (!_steerPoint) {
        Engine::Input::InjectPointerDown(kSteerFinger, point);
    } else if (*_steerPoint != point) {
        Engine::Input::InjectPointerMove(kSteerFinger, point);
    }
    _steerPoint = point;
}

void AutoplayTouch::ReleaseSteer() {
    if (!_steerPoint) return;
    Engine::Input::InjectPointerUp(kSteerFinger, *_steerPoint);
    _steerPoint.reset();
}

bool AutoplayTouch::Tap(glm::vec2 point) {
    // Refusing here keeps each press paired with one release.
    if (_tapPoint) return false;
    Engine::Input::InjectPointerDown(kTapFinger, point);
    _tapPoint = point;
    return true;
}

void AutoplayTouch::Tick() {
    if (!_tapPoint) return;
    Engine::Input::InjectPointerUp(kTapFinger, *_tapPoint);
    _tapPoint.reset();
}

} // namespace Scrumble
