#pragma once
// ---------------------------------------------------------------------------
// BuildTutorialManager: the tutorial's scene object, for the scene builder.
//
//   TutorialManager        TutorialManager
//     ResourceArrow i      world-space Canvas (one canvas unit = one world unit), turned to
//       Arrow              the game camera by the manager; the bobbing arrow Image, hidden
// Two resource arrows: the script points at up to two targets at once.
// ---------------------------------------------------------------------------
#include "engine/EngineForward.h"

namespace Scrumble::Game {

class TutorialManager;

TutorialManager* BuildTutorialManager(Engine::Transform* parent);

} // namespace Scrumble::Game
