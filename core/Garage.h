#pragma once
// ---------------------------------------------------------------------------
// Garage: the kart skins the player owns and the one the player's kart
// wears, stored as one compact JSON object under "GARAGE":
//   {"owned":["skin_red","skin_teal"],"worn":"skin_teal"}
// Skins are kept by name, so a reordered skin list keeps every purchase.
//
// The first skin of the game's list is always owned. Reading keeps every
// name it can: a name that is not one of the game's skins is dropped, a worn
// skin that is not owned gives way to the first skin, and the account of
// what was dropped is handed back for the log.
// ---------------------------------------------------------------------------
#include <string>
#include <vector>

namespace Scrumble::Game {

class Garage {
public:
    static constexpr const char* kStoreKey = "GARAGE";

    // A garage with only the first skin of `skins`, worn.
    explicit Garage(std::vector<std::string> skins = {});

    // Reads the stored text; `damage` (when given) is set to a one-line account of what could not be
    // read, or left empty.
    static Garage FromJson(const std::string& text, std::vector<std::string> skins, std::string* damage = nullptr);
    std::string ToJson() const;

    bool Owns(const std::string& skin) const;
    // Adds a skin of the game's list; false for any other name.
    bool Own(const std::string& skin);
    // Puts on an owned skin; false (and nothing changes) otherwise.
    bool Wear(const std::string& skin);
    const std::string& Worn() const { return _worn; }
    // Index of the worn skin in the game's list.
    std::size_t WornIndex() const;
    const std::vector<std::string>& Skins() const { return _skins; }
    std::size_t OwnedCount() const { return _owned.size(); }

private:
    bool Known(const std::string& skin) const;

    std::vector<std::string> _skins; // the game's list
    std::vector<std::string> _owned; // in the order of the game's list
    std::string _worn;
};

} // namespace Scrumble::Game
