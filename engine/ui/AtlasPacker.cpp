/*
 * Places drawings as rectangles first and paints them later. Pack gives padded boxes to
 * stb_rect_pack, trims the atlas height to what was used, and registers names and aliases, so
 * sprite rectangles exist before a pixel does. The painting is a closure handed to the texture; it
 * owns the drawings and their placements, and calls ExtrudeEdges after copying each sprite in.
 */
#include "engine/ui/AtlasPacker.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#define STB_RECT_PACK_IMPLEMENTATION
#include <stb_rect_pack.h>

#include "engine/ui/ShapePainter.h"
#include "engine/ui/SpriteAtlas.h"

namespace Engine {

namespace {

// Pixels around each sprite, filled with copies of its edge so filtering never reaches a neighbour.
constexpr int kPadding = 2;
constexpr int kAtlasWidth = 1024;
constexpr int kMaxAtlasHeight = 4096;

// Clamping picks the nearest sprite pixel for each margin pixel: with x = 2 and w = 10, columns 0
// and 1 copy column 2, columns 12 and 13 copy column 11, and corners copy the corner pixel.
void ExtrudeEdges(UiTexture& texture, int x, int y, int w, int h) {
    for (int row = y - kPadding; row < y + h + kPadding; ++row) {
        for (int col = x - kPadding; col < x + w + kPadding; ++col) {
            if (row >= y && row < y + h && col >= x && col < x + w) continue;
            if (row < 0 || col < 0 || row >= texture.Height() || col >= texture.Width()) continue;
            const int sx = std::clamp(col, x, x + w - 1);
            const int sy = std::clamp(row, y, y + h - 1);
            std::memcpy(texture.PixelAt(col, row), texture.PixelAt(sx, sy), 4);
        }
    }
}

// Smallest power of two not below v: 600 gives 1024, 512 stays 512, and 1 or less gives 1.
int NextPowerOfTwo(int v) {
    int p = 1;
    while (p < v) p <<= 1;
    return p;
}

} // namespace

std::unique_ptr<SpriteAtlas> AtlasPacker::Pack(std::vector<Drawing> entries) {
    std::vector<stbrp_rect> rects(entries.size());
    // The id holds the drawing's index, which the later loops use to get from a placement back to
    // its drawing.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        rects[i].id = static_cast<int>(i);
        rects[i].w = entries[i].width + kPadding * 2;
        rects[i].h = entries[i].height + kPadding * 2;
    }
    // With as many nodes as the atlas is wide, stb_rect_pack need not round widths up to a coarser
    // grid.
    std::vector<stbrp_node> nodes(kAtlasWidth);
    stbrp_context context;
    stbrp_init_target(&context, kAtlasWidth, kMaxAtlasHeight, nodes.data(), static_cast<int>(nodes.size()));
    if (!stbrp_pack_rects(&context, rects.data(), static_cast<int>(rects.size()))) {
        throw std::runtime_error("The drawings do not fit into one atlas");
    }
    // Starting at 1 keeps the texture height valid for an empty list.
    int usedHeight = 1;
    for (const stbrp_rect& r : rects) usedHeight = std::max(usedHeight, r.y + r.h);

    auto atlas = std::make_unique<SpriteAtlas>(kAtlasWidth, NextPowerOfTwo(usedHeight));
    for (const stbrp_rect& r : rects) {
        const Drawing& entry = entries[static_cast<std::size_t>(r.id)];
        atlas->Add(entry.name,
                   Rect{static_cast<float>(r.x + kPadding), static_cast<float>(r.y + kPadding),
                        static_cast<float>(entry.width), static_cast<float>(entry.height)},
                   entry.border);
    }
    for (const Drawing& entry : entries) {
        for (const std::string& alias : entry.aliases) atlas->AddAlias(alias, entry.name);
    }
    // The places are all a world needs to lay out its interface; the pictures wait for a renderer.
    UiTexture& texture = atlas->Texture();
    // Both vectors are moved only here because the loops above still read them. The closure must
    // own them, as it may run long after Pack has returned.
    texture.PaintOnFirstUse([entries = std::move(entries), rects = std::move(rects)](UiTexture& canvas) {
        for (const stbrp_rect& r : rects) {
            const Drawing& entry = entries[static_cast<std::size_t>(r.id)];
            ShapePainter painter(entry.width, entry.height, entry.designWidth);
            entry.paint(painter);
            const int x = r.x + kPadding;
            const int y = r.y + kPadding;
            painter.CopyTo(canvas, x, y);
            ExtrudeEdges(canvas, x, y, entry.width, entry.height);
        }
    });
    texture.MarkChanged();
    return atlas;
}

} // namespace Engine
