#pragma once
// ---------------------------------------------------------------------------
// Image: a sprite (or a plain colour) drawn into its object's rectangle.
//
// How the sprite fills the rectangle:
//   - Simple: stretched over it (or fitted inside it, keeping the sprite's
//     proportions, with preserveAspect).
//   - Sliced: nine-slice — the sprite's border corners keep their size and
//     the edges and centre stretch, so one small rounded-button sprite makes
//     buttons of any size. pixelsPerUnitMultiplier sprite pixels make one
//     canvas unit (2 draws the corners at half size); corners shrink
//     together when the rectangle is smaller than both of them.
//   - Tiled: the sprite repeated at its own size from the bottom-left corner,
//     the last row and column cut off.
//   - Filled: only a part of the picture, for timers and bars: fillAmount
//     (0..1) of it, growing from fillOrigin. Horizontal (origin 0 left,
//     1 right), Vertical (0 bottom, 1 top) and Radial360 (a sweep around the
//     centre starting at 0 bottom, 1 right, 2 top or 3 left, clockwise or
//     not). Angles are measured in the picture's own square, so a quarter
//     always covers exactly one quadrant of the rectangle.
// Without a sprite the rectangle is a solid colour. The pointer hits the
// whole rectangle whatever the fill.
// ---------------------------------------------------------------------------
#include <string_view>

#include "engine/ui/Graphic.h"

namespace Engine {

struct Sprite;

enum class ImageType { Simple, Sliced, Tiled, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image : public Behaviour<Image, Graphic> {
public:
    // Fill origins, by method.
    static constexpr int kOriginLeft = 0, kOriginRight = 1;                                    // Horizontal
    static constexpr int kOriginBottom = 0, kOriginTop = 1;                                    // Vertical
    static constexpr int kRadialBottom = 0, kRadialRight = 1, kRadialTop = 2, kRadialLeft = 3; // Radial360

    const Sprite* sprite = nullptr;
    ImageType type = ImageType::Simple;
    bool preserveAspect = false;        // Simple and Filled
    bool fillCenter = true;             // Sliced: false leaves only the frame
    float pixelsPerUnitMultiplier = 1.f; // Sliced and Tiled
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    float fillAmount = 1.f;
    bool fillClockwise = true;

    // Takes the sprite of that name from the world's atlas; false (and no change) if there is none.
    bool SetSprite(std::string_view name);
    // The sprite's size in canvas units (100 x 100 without a sprite); SetNativeSize sizes the rectangle to it.
    glm::vec2 NativeSize() const;
    void SetNativeSize();

    void Populate(UiDrawList& list, const Rect& rect, float pixelScale) override;

private:
    Rect DrawRect(const Rect& rect) const;
    void PopulateSimple(UiDrawList& list, const Rect& rect) const;
    void PopulateSliced(UiDrawList& list, const Rect& rect) const;
    void PopulateTiled(UiDrawList& list, const Rect& rect) const;
    void PopulateFilled(UiDrawList& list, const Rect& rect) const;
    void PopulateRadial(UiDrawList& list, const Rect& rect, float amount) const;
};

} // namespace Engine
