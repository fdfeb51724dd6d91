#pragma once
// ---------------------------------------------------------------------------
// IconStyle: the size every icon of the game is drawn at.
//
// Icons are square, 128 x 128 pixels, painted in a design space 100 units
// wide in the house style of ShapePainter (flat colour, dark outline, soft
// top highlight), so the set looks like one family and any icon can be
// drawn at another size by changing one number. White icons are meant to be
// tinted by the image's colour.
// ---------------------------------------------------------------------------
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "engine/ui/AtlasPacker.h"

namespace Scrumble::Game::Look {

class IconStyle {
public:
    static constexpr int kSize = 128;
    static constexpr float kDesignWidth = 100.f;

    // A square icon of the house size, without a nine-slice border.
    static Engine::AtlasPacker::Drawing Icon(std::string name, std::function<void(Engine::ShapePainter&)> paint,
                                             std::vector<std::string> aliases = {}) {
        return {std::move(name), kSize, kSize, kDesignWidth, glm::vec4(0.f), std::move(paint), std::move(aliases)};
    }
    // A list of such icons, in order: a table of sprite names and the functions that paint them.
    struct Named {
        const char* name;
        void (*paint)(Engine::ShapePainter&);
    };
    static void AddIcons(std::vector<Engine::AtlasPacker::Drawing>& drawings, std::initializer_list<Named> icons) {
        for (const Named& icon : icons) drawings.push_back(Icon(icon.name, icon.paint));
    }
};

} // namespace Scrumble::Game::Look
