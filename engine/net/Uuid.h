#pragma once
// ---------------------------------------------------------------------------
// Uuid: random identifiers for install ids and event ids.
//
// Event ids let a service drop the duplicates that at-least-once delivery
// makes, so they must not repeat across installs or runs: each thread draws
// from its own generator seeded by the operating system, never from the
// game's seeded Random (a fixed --seed must not give every run the same ids,
// nor may drawing ids change the game's sequence of chance).
// ---------------------------------------------------------------------------
#include <string>
#include <string_view>

namespace Engine {

class Uuid {
public:
    // A random (version 4) UUID in its 36-character lower-case form.
    static std::string NewV4();
    // 32 random lower-case hex digits.
    static std::string NewHex32();
    // True for the 36-character form of any version, either case.
    static bool IsUuid(std::string_view text);
};

} // namespace Engine
