#pragma once
// ---------------------------------------------------------------------------
// ITutorialScript: what the match director asks of the tutorial — set its
// stage up and run its script in place of a match. The tutorial folder sits
// above the director and implements it (tutorial/TutorialManager).
// ---------------------------------------------------------------------------

namespace Scrumble::Game {

class ITutorialScript {
public:
    virtual ~ITutorialScript() = default;
    virtual void Setup() = 0;
};

} // namespace Scrumble::Game
