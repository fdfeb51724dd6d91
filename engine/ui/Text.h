#pragma once
// ---------------------------------------------------------------------------
// Text: a label drawn into its object's rectangle.
//
// Layout is TextGenerator's (wrapping, nine alignments, best fit, colour
// tags); this component adds the look: the game's default font (DejaVu Sans
// in the chosen style) unless another font is set, an outline of any width
// and colour drawn under the letters, and an optional drop shadow under the
// outline. Outline and shadow take the label's alpha too. The letters are
// rasterised at the size they have on the screen (font size times the
// canvas's scale), so a label is sharp on every screen; scaling the object
// (a count-down popping in) only stretches those images, it never makes new
// ones. Measuring (Layout, PreferredWidth, PreferredHeight) needs no
// renderer.
// ---------------------------------------------------------------------------
#include <memory>
#include <string>

#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextGenerator.h"

namespace Engine {

// The layout fields (alignment, wrapping, best fit, ...) are the label's own, TextLayout's;
// a label starts centred.
class Text : public Behaviour<Text, Graphic>, public TextLayout {
public:
    Text() { alignment = TextAnchor::MiddleCenter; }

    std::string text;
    std::shared_ptr<Font> font; // null: the default font in fontStyle
    FontStyle fontStyle = FontStyle::Bold;
    int fontSize = 32;

    bool outline = false;
    glm::vec4 outlineColor{0.16f, 0.15f, 0.28f, 1.f};
    float outlineWidth = 3.f; // canvas units
    bool shadow = false;
    glm::vec4 shadowColor{0.f, 0.f, 0.f, 0.45f};
    glm::vec2 shadowOffset{3.f, -4.f}; // canvas units

    // The font drawn with: `font`, or the default in fontStyle; null if no font is available.
    const Font* ResolvedFont() const;
    TextSettings Settings() const;
    // Lays the current text out in the current rectangle and returns the result.
    const TextGenerator& Layout();
    // The size the text wants: its widest line, and its height wrapped to the rectangle's width.
    float PreferredWidth();
    float PreferredHeight();

    void Populate(UiDrawList& list, const Rect& rect, float pixelScale) override;

private:
    void AddGlyphs(UiDrawList& list, Font& drawFont, int pixelSize, int outlinePixels, glm::vec2 offset,
                   const glm::vec4* color);

    TextGenerator _generator;
};

} // namespace Engine
