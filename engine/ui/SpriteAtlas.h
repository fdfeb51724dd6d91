#pragma once
// ---------------------------------------------------------------------------
// SpriteAtlas: many named sprites in one texture, so a whole screen of icons
// draws with one texture and few draw calls.
//
// Sprites are found by name; a missing name gives null rather than a
// placeholder, so a typo shows up as a missing picture and a failed lookup in
// tests, never as a wrong one. A sprite may be known under more than one name
// (an alias) and then both names give the same sprite. Sprite pointers stay
// valid for the atlas's whole life.
// ---------------------------------------------------------------------------
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/ui/Rect.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiTexture.h"

namespace Engine {

class SpriteAtlas {
public:
    SpriteAtlas(int width, int height);
    SpriteAtlas(const SpriteAtlas&) = delete;
    SpriteAtlas& operator=(const SpriteAtlas&) = delete;

    UiTexture& Texture() { return _texture; }
    const UiTexture& Texture() const { return _texture; }

    // Registers the picture at pixelRect (pixels from row 0 of the texture, top row first).
    const Sprite& Add(std::string name, const Rect& pixelRect, glm::vec4 border = glm::vec4(0.f));
    // Another name for an existing sprite; false if `existing` is unknown or `alias` is taken.
    bool AddAlias(std::string alias, std::string_view existing);

    const Sprite* Find(std::string_view name) const;
    // Every name, aliases included, in the order they were added.
    const std::vector<std::string>& Names() const { return _names; }

private:
    UiTexture _texture;
    std::deque<Sprite> _sprites; // stable addresses
    std::unordered_map<std::string, const Sprite*> _byName;
    std::vector<std::string> _names;
};

} // namespace Engine
