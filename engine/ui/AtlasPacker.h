#pragma once
// ---------------------------------------------------------------------------
// AtlasPacker: draws a set of vector drawings and packs them into one sprite
// atlas.
//
// Each drawing names its sprite, its size in pixels, the width of the design
// space its painter draws in (so a drawing scales to any pixel size), its
// nine-slice border and any aliases. Packing places the rectangles at once;
// the pixels are painted when a renderer first reads the texture, so a
// headless run lays out its interface without painting anything. Every
// sprite gets a margin filled with copies of its edge, so filtering never
// reaches a neighbour.
// ---------------------------------------------------------------------------
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace Engine {

class ShapePainter;
class SpriteAtlas;

class AtlasPacker {
public:
    struct Drawing {
        std::string name;
        int width = 0;
        int height = 0;
        float designWidth = 100.f;
        glm::vec4 border{0.f}; // nine-slice border in pixels: left, bottom, right, top
        std::function<void(ShapePainter&)> paint;
        std::vector<std::string> aliases;
    };

    // One atlas 1024 pixels wide holding every drawing, in order; throws std::runtime_error when they
    // do not fit 1024 x 4096.
    static std::unique_ptr<SpriteAtlas> Pack(std::vector<Drawing> drawings);
};

} // namespace Engine
