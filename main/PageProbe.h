#pragma once
// ---------------------------------------------------------------------------
// PageProbe: what the page around the browser build (and the browser test
// that drives it) may read of the running game, as one JSON object:
//   {"screen":"menu","matchState":"Menu","playerYaw":null,"paused":false,"playButton":[0.5,0.7],
//    "coins":100,"tutorialDone":false,"level":1}
// screen is "splash" until the menu scene is up, then "menu" while the main
// menu shows, "match" while a match or the tutorial runs, else "other" (a
// panel over the menu, the results); playerYaw is the player's kart's
// heading in degrees (positive turns right seen from above), null without a
// kart; paused is true while the match's pause panel is open; playButton is where a finger would press Play now, as shares of the
// screen's width and height from its top-left corner (null while it cannot
// be pressed); coins, tutorialDone and level come from the profile in memory, null
// before it is loaded. Read-only and cheap: a page may poll it every frame.
// ---------------------------------------------------------------------------
#include <string>

namespace Scrumble {

std::string PageProbeJson();

} // namespace Scrumble

// The same for JavaScript: a pointer to a UTF-8 text valid until the next call.
extern "C" const char* scrumble_probe();
