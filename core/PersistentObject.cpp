/*
 * Opts the carrying object out of scene unloading on waking.
 */
#include "core/PersistentObject.h"

namespace Scrumble::Game {

void PersistentObject::Awake() { gameObject()->DontDestroyOnLoad(); }

} // namespace Scrumble::Game
