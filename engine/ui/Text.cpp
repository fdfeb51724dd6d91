/*
 * Turns a label's string and style into positioned glyphs and then into textured quads. Measuring
 * and drawing build their settings the same way and share one generator, so the result Layout
 * returns is replaced by the next layout or draw. Populate must generate before it calls
 * AddGlyphs, which reads whatever glyphs the generator holds.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawList.h"

namespace Engine {

const Font* Text::ResolvedFont() const {
    if (font) return font.get();
    return Font::Default(fontStyle).get();
}

TextSettings Text::Settings() const {
    TextSettings s;
    // Copies just the TextLayout part of the label, so a field added to that struct is carried
    // over without a change here.
    static_cast<TextLayout&>(s) = *this;
    s.font = ResolvedFont();
    s.fontSize = static_cast<float>(fontSize);
    s.color = color;
    return s;
}

const TextGenerator& Text::Layout() {
    const RectTransform* rt = GetRectTransform();
    _generator.Generate(text, Settings(), rt ? rt->GetLocalRect() : Rect{});
    return _generator;
}

float Text::PreferredWidth() { return _generator.PreferredWidth(text, Settings()); }

float Text::PreferredHeight() {
    const RectTransform* rt = GetRectTransform();
    return _generator.PreferredHeight(text, Settings(), rt ? rt->GetLocalRect().width : 0.f);
}

void Text::AddGlyphs(UiDrawList& list, Font& drawFont, int pixelSize, int outlinePixels, glm::vec2 offset,
                     const glm::vec4* color) {
    // Canvas units per glyph-image pixel: the image was made for the on-screen size.
    const float unitsPerPixel = _generator.FontSize() / static_cast<float>(pixelSize);
    for (const TextGlyph& g : _generator.Glyphs()) {
        if (g.codepoint == ' ' || g.codepoint == '\n') continue;
        const Font::Glyph image = drawFont.GetGlyph(g.codepoint, pixelSize, outlinePixels);
        if (image.Empty()) continue;
        const UiTexture& texture = drawFont.Texture();
        const float w = static_cast<float>(texture.Width());
        const float h = static_cast<float>(texture.Height());
        const float left = g.origin.x + offset.x + image.offsetX * unitsPerPixel;
        // offsetY counts downwards from the baseline, so a negative one puts the image's top above
        // it.
        const float top = g.origin.y + offset.y - image.offsetY * unitsPerPixel;
        const Rect quad{left, top - image.height * unitsPerPixel, image.width * unitsPerPixel,
                        image.height * unitsPerPixel};
        // Texture rows run downwards, so the quad's bottom takes the larger v: y 10 and height 20
        // in a 100-pixel texture give 0.3 here and 0.1 at the top.
        const glm::vec2 uvMin(image.x / w, (image.y + image.height) / h);
        const glm::vec2 uvMax((image.x + image.width) / w, image.y / h);
        list.AddRect(quad, uvMin, uvMax, color ? *color : g.color, &texture);
    }
}

void Text::Populate(UiDrawList& list, const Rect& rect, float pixelScale) {
    Font* drawFont = font ? font.get() : Font::Default(fontStyle).get();
    if (!drawFont || text.empty() || color.a <= 0.f) return;
    _generator.Generate(text, Settings(), rect);
    if (_generator.Glyphs().empty()) return;
    // Size 32 at scale 1.5 gives 48 pixels; the minimum of 1 keeps AddGlyphs from dividing by
    // zero.
    const int pixelSize = std::max(1, static_cast<int>(std::lround(_generator.FontSize() * pixelScale)));
    const int outlinePixels = outline ? std::max(1, static_cast<int>(std::lround(outlineWidth * pixelScale))) : 0;
    if (shadow) {
        const glm::vec4 c(glm::vec3(shadowColor), shadowColor.a * color.a);
        AddGlyphs(list, *drawFont, pixelSize, outlinePixels, shadowOffset, &c);
    }
    if (outline) {
        const glm::vec4 c(glm::vec3(outlineColor), outlineColor.a * color.a);
        AddGlyphs(list, *drawFont, pixelSize, outlinePixels, glm::vec2(0.f), &c);
    }
    // The null colour lets each letter keep its own colour from the layout, tags included.
    AddGlyphs(list, *drawFont, pixelSize, 0, glm::vec2(0.f), nullptr);
}

} // namespace Engine
