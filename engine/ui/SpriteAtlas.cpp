/*
 * Sprites are stored once with their texture coordinates worked out on adding, and names and
 * aliases map to pointers to them.
 */
#include "engine/ui/SpriteAtlas.h"

namespace Engine {

SpriteAtlas::SpriteAtlas(int width, int height) : _texture(width, height) {}

const Sprite& SpriteAtlas::Add(std::string name, const Rect& pixelRect, glm::vec4 border) {
    Sprite sprite;
    sprite.name = name;
    sprite.texture = &_texture;
    sprite.pixelRect = pixelRect;
    sprite.border = border;
    const float w = static_cast<float>(_texture.Width());
    const float h = static_cast<float>(_texture.Height());
    // Row 0 is the picture's top, so its bottom edge has the larger v.
    sprite.uvMin = {pixelRect.x / w, pixelRect.YMax() / h};
    // In a texture 100 rows high, a picture over rows 20 to 60 gets v 0.6 at its bottom and 0.2 at
    // its top.
    sprite.uvMax = {pixelRect.XMax() / w, pixelRect.y / h};
    _sprites.push_back(std::move(sprite));
    const Sprite* stored = &_sprites.back();
    // Adding a name again redirects it without listing it twice; the earlier sprite stays stored,
    // so pointers to it remain valid.
    if (_byName.emplace(name, stored).second) _names.push_back(std::move(name));
    else _byName[name] = stored;
    return *stored;
}

bool SpriteAtlas::AddAlias(std::string alias, std::string_view existing) {
    const Sprite* sprite = Find(existing);
    if (!sprite || _byName.contains(alias)) return false;
    // The alias keeps the sprite, not the name, so re-adding the existing name later does not move
    // it.
    _byName.emplace(alias, sprite);
    _names.push_back(std::move(alias));
    return true;
}

const Sprite* SpriteAtlas::Find(std::string_view name) const {
    auto it = _byName.find(std::string(name));
    return it == _byName.end() ? nullptr : it->second;
}

} // namespace Engine
