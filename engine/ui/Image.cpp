/*
 * Turns a sprite or a plain colour into textured rectangles, or a fan for radial fills, on a
 * UiDrawList. Populate chooses the path by type, and only the simple and filled ones go through
 * the aspect fitting of DrawRect first. Sliced and tiled drawing fall back to one stretched
 * rectangle when the sprite or sizes give them nothing to divide, or when the tiles would be too
 * many. The geometry is worked out from the current fields at each call, so a changed field needs
 * no further notice.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiSystem.h"

namespace Engine {

namespace {

struct UvSpan {
    glm::vec2 min{0.f};
    glm::vec2 max{1.f};
};

UvSpan SpanOf(const Sprite* sprite) { return sprite ? UvSpan{sprite->uvMin, sprite->uvMax} : UvSpan{}; }

// Tiled images stop here rather than flood the frame when a tiny sprite meets a huge rectangle.
constexpr int kMaxTiles = 4096;

} // namespace

// Keeps a plain pointer to the sprite that was found, not a copy, so that sprite has to stay alive
// for as long as the image draws it.
bool Image::SetSprite(std::string_view name) {
    const Sprite* found = UiSystem::Of(gameObject()->GetWorld()).FindSprite(name);
    if (!found) return false;
    sprite = found;
    return true;
}

glm::vec2 Image::NativeSize() const {
    if (!sprite) return glm::vec2(100.f);
    // The floor keeps a zero or negative multiplier from dividing by zero or flipping the size. A
    // 64 pixel sprite with multiplier 2 is 32 units wide.
    return sprite->Size() / std::max(pixelsPerUnitMultiplier, 1e-3f);
}

void Image::SetNativeSize() {
    if (RectTransform* rt = GetRectTransform()) rt->SetSize(NativeSize());
}

Rect Image::DrawRect(const Rect& rect) const {
    // These tests also protect the divisions below: both heights, and the width used to recover
    // the pivot, must be above zero.
    if (!preserveAspect || !sprite || sprite->Size().y <= 0.f || rect.width <= 0.f || rect.height <= 0.f) return rect;
    const float spriteAspect = sprite->Size().x / sprite->Size().y;
    const float rectAspect = rect.width / rect.height;
    // The rectangle's origin is its pivot, so the pivot is where the fitted picture stays put.
    const glm::vec2 pivot(-rect.x / rect.width, -rect.y / rect.height);
    Rect out = rect;
    // The wider of the two shapes decides which side shrinks. A square sprite in a 200 x 100
    // rectangle with a central pivot gets width 100, and x moves from -100 to -50.
    if (rectAspect > spriteAspect) {
        out.width = rect.height * spriteAspect;
        out.x = rect.x + (rect.width - out.width) * pivot.x;
    } else {
        out.height = rect.width / spriteAspect;
        out.y = rect.y + (rect.height - out.height) * pivot.y;
    }
    return out;
}

void Image::Populate(UiDrawList& list, const Rect& rect, float /*pixelScale*/) {
    if (color.a <= 0.f) return;
    switch (type) {
    case ImageType::Simple: PopulateSimple(list, DrawRect(rect)); break;
    case ImageType::Sliced: PopulateSliced(list, rect); break;
    case ImageType::Tiled: PopulateTiled(list, rect); break;
    case ImageType::Filled: PopulateFilled(list, DrawRect(rect)); break;
    }
}

void Image::PopulateSimple(UiDrawList& list, const Rect& rect) const {
    const UvSpan uv = SpanOf(sprite);
    list.AddRect(rect, uv.min, uv.max, color, sprite ? sprite->texture : nullptr);
}

void Image::PopulateSliced(UiDrawList& list, const Rect& rect) const {
    if (!sprite || sprite->border == glm::vec4(0.f) || sprite->Size().x <= 0.f || sprite->Size().y <= 0.f) {
        PopulateSimple(list, rect);
        return;
    }
    const float unitsPerPixel = 1.f / std::max(pixelsPerUnitMultiplier, 1e-3f);
    glm::vec4 border = sprite->border * unitsPerPixel; // left, bottom, right, top in canvas units
    // Corners larger than the rectangle shrink in proportion, so opposite corners just meet.
    const float horizontal = border.x + border.z;
    const float vertical = border.y + border.w;
    if (horizontal > rect.width && horizontal > 0.f) {
        // Each axis shrinks on its own. Borders of 20 and 20 in a width of 30 give k = 0.75, so
        // both become 15 and the middle column has no width left.
        const float k = std::max(rect.width, 0.f) / horizontal;
        border.x *= k;
        border.z *= k;
    }
    if (vertical > rect.height && vertical > 0.f) {
        const float k = std::max(rect.height, 0.f) / vertical;
        border.y *= k;
        border.w *= k;
    }
    const glm::vec2 size = sprite->Size();
    const glm::vec2 du = sprite->uvMax - sprite->uvMin;
    const std::array<float, 4> xs = {rect.x, rect.x + border.x, rect.XMax() - border.z, rect.XMax()};
    const std::array<float, 4> ys = {rect.y, rect.y + border.y, rect.YMax() - border.w, rect.YMax()};
    // Texture cuts use the sprite's own border in pixels, not the scaled one, so a shrunken corner
    // still shows its whole picture. A 16 pixel border on a 64 pixel sprite cuts a quarter of the
    // way into the span.
    const std::array<float, 4> us = {sprite->uvMin.x, sprite->uvMin.x + du.x * sprite->border.x / size.x,
                                     sprite->uvMax.x - du.x * sprite->border.z / size.x, sprite->uvMax.x};
    const std::array<float, 4> vs = {sprite->uvMin.y, sprite->uvMin.y + du.y * sprite->border.y / size.y,
                                     sprite->uvMax.y - du.y * sprite->border.w / size.y, sprite->uvMax.y};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            if (row == 1 && col == 1 && !fillCenter) continue;
            const Rect cell = Rect::MinMax({xs[col], ys[row]}, {xs[col + 1], ys[row + 1]});
            // Columns or rows without a border, and a middle squeezed out by the shrinking above,
            // have no area and add no rectangle.
            if (cell.width <= 0.f || cell.height <= 0.f) continue;
            list.AddRect(cell, {us[col], vs[row]}, {us[col + 1], vs[row + 1]}, color, sprite->texture);
        }
    }
}

void Image::PopulateTiled(UiDrawList& list, const Rect& rect) const {
    if (!sprite || rect.width <= 0.f || rect.height <= 0.f) {
        PopulateSimple(list, rect);
        return;
    }
    const glm::vec2 tile = sprite->Size() / std::max(pixelsPerUnitMultiplier, 1e-3f);
    if (tile.x <= 0.f || tile.y <= 0.f) return;
    // Rounding up counts the partial tile at the end: a width of 250 with tiles of 100 gives 3
    // columns, the last 50 wide and showing half of the sprite's span.
    const int cols = static_cast<int>(std::ceil(rect.width / tile.x));
    const int rows = static_cast<int>(std::ceil(rect.height / tile.y));
    // The product is taken in 64 bits, since two large int counts could overflow before the
    // comparison.
    if (static_cast<long long>(cols) * rows > kMaxTiles) {
        PopulateSimple(list, rect);
        return;
    }
    const glm::vec2 du = sprite->uvMax - sprite->uvMin;
    for (int row = 0; row < rows; ++row) {
        for (int col = 0; col < cols; ++col) {
            const glm::vec2 min(rect.x + col * tile.x, rect.y + row * tile.y);
            const glm::vec2 max = glm::min(min + tile, rect.Max());
            const glm::vec2 part = (max - min) / tile; // the cut-off share of the last tiles
            list.AddRect(Rect::MinMax(min, max), sprite->uvMin, sprite->uvMin + du * part, color, sprite->texture);
        }
    }
}

namespace {
// The `amount` of a rect and of its uv span along one axis (0: x, 1: y), kept from the far end
// (right or top) when `fromFar`, from the near end otherwise.
void PopulateLinear(UiDrawList& list, const Rect& rect, const UvSpan& uv, float amount, int axis, bool fromFar,
                    const glm::vec4& color, const UiTexture* texture) {
    // Member pointers let one body serve both axes; the other axis keeps its full extent and
    // texture span.
    float Rect::*const start = axis == 0 ? &Rect::x : &Rect::y;
    float Rect::*const size = axis == 0 ? &Rect::width : &Rect::height;
    Rect part = rect;
    UvSpan partUv = uv;
    part.*size = rect.*size * amount;
    const float d = (uv.max[axis] - uv.min[axis]) * amount;
    // Position and texture are cut at the same end, so the picture is uncovered rather than
    // squeezed. A quarter of a 200 wide rectangle at x = 0, kept from the right, starts at 150 and
    // shows the last quarter of the span.
    if (fromFar) {
        part.*start = rect.*start + rect.*size - part.*size;
        partUv.min[axis] = uv.max[axis] - d;
    } else {
        partUv.max[axis] = uv.min[axis] + d;
    }
    list.AddRect(part, partUv.min, partUv.max, color, texture);
}
} // namespace

void Image::PopulateFilled(UiDrawList& list, const Rect& rect) const {
    const float amount = std::clamp(fillAmount, 0.f, 1.f);
    if (amount <= 0.f) return;
    const UvSpan uv = SpanOf(sprite);
    const UiTexture* texture = sprite ? sprite->texture : nullptr;
    // A full fill is a plain rectangle for every method, which also keeps the radial sweep below
    // 360 degrees.
    if (amount >= 1.f) {
        list.AddRect(rect, uv.min, uv.max, color, texture);
        return;
    }
    switch (fillMethod) {
    case FillMethod::Horizontal:
        // The same fillOrigin field is read differently by each method; here any value other than
        // kOriginRight fills from the left.
        PopulateLinear(list, rect, uv, amount, 0, fillOrigin == kOriginRight, color, texture);
        break;
    case FillMethod::Vertical:
        PopulateLinear(list, rect, uv, amount, 1, fillOrigin == kOriginTop, color, texture);
        break;
    case FillMethod::Radial360: PopulateRadial(list, rect, amount); break;
    }
}

void Image::PopulateRadial(UiDrawList& list, const Rect& rect, float amount) const {
    // The sweep is cut where it passes the square's corners, so the sector's outline is the
    // rectangle's own edges: centre, start point, each corner passed, end point.
    constexpr float kQuarter = 90.f;
    static constexpr float kStartAngle[4] = {-90.f, 0.f, 90.f, 180.f}; // bottom, right, top, left
    const float start = kStartAngle[std::clamp(fillOrigin, 0, 3)];
    // Angles grow counterclockwise with y up, so a clockwise sweep runs through negative steps.
    const float direction = fillClockwise ? -1.f : 1.f;
    const float sweep = amount * 360.f;

    auto boundary = [](float degrees) {
        const float r = glm::radians(degrees);
        const glm::vec2 d(std::cos(r), std::sin(r));
        // Dividing by the larger component pushes the direction out to the edge of the -1..1
        // square: 45 degrees gives (1, 1). That component is at least about 0.7 for a unit vector,
        // so it cannot be zero.
        return d / std::max(std::abs(d.x), std::abs(d.y));
    };
    // Eight slots are enough: centre, start, at most four corners and the end make seven, because
    // starts lie midway between corners and the sweep is under 360 degrees.
    std::array<glm::vec2, 8> normalized{};
    std::size_t count = 0;
    normalized[count++] = glm::vec2(0.f);
    normalized[count++] = boundary(start);
    // Corners lie at 45 + 90k degrees; walk them in the sweep's direction.
    const float firstCorner = (std::floor((start * direction - 45.f) / kQuarter) + 1.f) * kQuarter + 45.f;
    // Angles are multiplied by direction so that c rises both ways, and multiplied back for the
    // point. Clockwise from the bottom with amount 0.25, the start -90 becomes 90 and the first
    // corner is 135. It is 45 along a sweep of 90, so (-1, -1) is added; 225 is too far, and the
    // end lands on (-1, 0), closing the bottom left quadrant.
    for (float c = firstCorner; c - start * direction < sweep; c += kQuarter) {
        normalized[count++] = boundary(c * direction);
    }
    normalized[count++] = boundary(start + direction * sweep);

    const UvSpan uv = SpanOf(sprite);
    const glm::vec2 center = rect.Center();
    const glm::vec2 half = rect.Size() * 0.5f;
    const glm::vec2 uvCenter = (uv.min + uv.max) * 0.5f;
    const glm::vec2 uvHalf = (uv.max - uv.min) * 0.5f;
    std::array<glm::vec2, 8> positions{};
    std::array<glm::vec2, 8> uvs{};
    for (std::size_t i = 0; i < count; ++i) {
        // The same normalised point scales both the rectangle and the texture span, so the picture
        // stays in place while the sweep uncovers it, even in a rectangle that is not square.
        positions[i] = center + normalized[i] * half;
        uvs[i] = uvCenter + normalized[i] * uvHalf;
    }
    list.AddFan(std::span(positions.data(), count), std::span(uvs.data(), count), color,
                sprite ? sprite->texture : nullptr);
}

} // namespace Engine
