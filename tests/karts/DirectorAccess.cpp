// The test program's one copy of the director access (see DirectorAccess.h).
#define SCRUMBLE_DIRECTOR_ACCESS_DEFINITIONS
#include "tests/karts/DirectorAccess.h"
