/*
 * Keeps the owned skins and the worn one consistent with the game's skin list, and converts them
 * to and from JSON text. Own admits only names of that list and Wear only owned names, so FromJson
 * sends stored names through both instead of filling the members itself. Whatever they refuse ends
 * up in the damage account.
 */
#include "core/Garage.h"

#include <algorithm>

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <nlohmann/json.hpp>

namespace Scrumble::Game {

Garage::Garage(std::vector<std::string> skins) : _skins(std::move(skins)) {
    // With no skins there is nothing to own or wear: front() on an empty vector is undefined, so
    // the worn name stays empty.
    if (_skins.empty()) return;
    _owned.push_back(_skins.front());
    _worn = _skins.front();
}

bool Garage::Known(const std::string& skin) const { return std::find(_skins.begin(), _skins.end(), skin) != _skins.end(); }

bool Garage::Owns(const std::string& skin) const { return std::find(_owned.begin(), _owned.end(), skin) != _owned.end(); }

// True means the skin is owned afterwards, not that it was newly added; a second call for the same
// skin adds no duplicate.
bool Garage::Own(const std::string& skin) {
    if (!Known(skin)) return false;
    if (Owns(skin)) return true;
    // With the list red, blue, teal and red and teal owned, adding blue gives red, teal, blue,
    // which the sort turns into red, blue, teal.
    _owned.push_back(skin);
    // Kept in the list's order, so the stored text does not depend on the order of purchases.
    std::sort(_owned.begin(), _owned.end(), [this](const std::string& a, const std::string& b) {
        return std::find(_skins.begin(), _skins.end(), a) < std::find(_skins.begin(), _skins.end(), b);
    });
    return true;
}

bool Garage::Wear(const std::string& skin) {
    if (!Owns(skin)) return false;
    _worn = skin;
    return true;
}

std::size_t Garage::WornIndex() const {
    const auto it = std::find(_skins.begin(), _skins.end(), _worn);
    // 0 also stands for a worn name not found, as in an empty garage, so check Skins() before
    // indexing with it.
    return it == _skins.end() ? 0 : static_cast<std::size_t>(it - _skins.begin());
}

Garage Garage::FromJson(const std::string& text, std::vector<std::string> skins, std::string* damage) {
    Garage garage(std::move(skins));
    std::vector<std::string> dropped;
    // With exceptions switched off, malformed text comes back as a discarded value, and the garage
    // keeps its starting state.
    const nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        dropped.push_back("the whole record (not a JSON object)");
    } else {
        const auto owned = json.find("owned");
        if (owned == json.end() || !owned->is_array()) {
            dropped.push_back(fmt::format("owned = {}", owned == json.end() ? "missing" : owned->dump()));
        } else {
            for (const auto& entry : *owned) {
                if (!entry.is_string() || !garage.Own(entry.get<std::string>())) dropped.push_back(entry.dump());
            }
        }
        // Must follow the owned list, since Wear refuses a skin not yet owned. If only skin_red is
        // owned and skin_teal is stored as worn, the first skin stays on.
        const auto worn = json.find("worn");
        if (worn == json.end() || !worn->is_string() || !garage.Wear(worn->get<std::string>()))
            dropped.push_back(fmt::format("worn = {}", worn == json.end() ? "missing" : worn->dump()));
    }
    if (damage) {
        *damage = dropped.empty() ? std::string()
                                  : fmt::format("could not read {}; the kart wears {}", fmt::join(dropped, ", "), garage.Worn());
    }
    return garage;
}

std::string Garage::ToJson() const {
    nlohmann::ordered_json json;
    json["owned"] = _owned;
    json["worn"] = _worn;
    return json.dump();
}

} // namespace Scrumble::Game
