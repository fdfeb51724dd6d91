#pragma once
// ---------------------------------------------------------------------------
// TextGenerator: lays a text out inside a rectangle — lines, wrapping,
// alignment, best fit, colour tags — without drawing anything.
//
// Everything is in the rectangle's units (canvas units) and uses only the
// font's metrics, so a label can be measured headless and the numbers are the
// ones it will be drawn with. The promises:
//   - With wrapping on, no line is wider than the rectangle: lines break at
//     spaces, and a word longer than a whole line breaks between letters.
//     '\n' always breaks.
//   - With best fit on, the size is the largest whole size between the
//     minimum and the maximum at which the text fits the rectangle (its
//     lines' height, and its width when not wrapping); below the minimum it
//     stays at the minimum.
//   - With vertical truncation, lines that would cross the rectangle's
//     bottom (after alignment of the lines that fit) are dropped.
//   - Rich text: <color=#RRGGBB>, <color=#RRGGBBAA> or <color=name> (red,
//     green, blue, yellow, orange, white, black, grey) colour the letters up
//     to </color>; tags nest. Anything else in angle brackets is text.
// A line's box runs from its baseline's descent to its ascent; the block of
// lines is what alignment places and best fit measures. The generator keeps
// its storage between calls, so laying out again every frame allocates
// nothing once the text has been seen.
// ---------------------------------------------------------------------------
#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/ui/Rect.h"

namespace Engine {

class Font;

enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

// How text is laid out in its rectangle, whatever font draws it: what a Text label sets and
// every layout reads.
struct TextLayout {
    float lineSpacing = 1.f; // times the font's line height
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    bool richText = true;
    bool bestFit = false;
    int bestFitMinSize = 10;
    int bestFitMaxSize = 40;
};

struct TextSettings : TextLayout {
    const Font* font = nullptr;
    float fontSize = 32.f;
    glm::vec4 color{1.f};
};

// One letter placed: its pen position on the baseline, in the rectangle's frame.
struct TextGlyph {
    char32_t codepoint = 0;
    glm::vec2 origin{0.f};
    float advance = 0.f;
    glm::vec4 color{1.f};
};

struct TextLine {
    std::uint32_t firstGlyph = 0;
    std::uint32_t glyphCount = 0;
    float width = 0.f; // up to the end of its last letter that is not a space
    float left = 0.f;  // x where the line starts after alignment
    float baseline = 0.f;
};

class TextGenerator {
public:
    void Generate(std::string_view text, const TextSettings& settings, const Rect& rect);

    const std::vector<TextGlyph>& Glyphs() const { return _glyphs; }
    const std::vector<TextLine>& Lines() const { return _lines; }
    // The size used: fontSize, or the best fit.
    float FontSize() const { return _size; }
    // The boxes of the lines together (empty rectangle at the anchor point without lines).
    Rect TextBounds() const { return _bounds; }
    // Whether lines were dropped to stay inside the rectangle.
    bool Truncated() const { return _truncated; }

    // The widest line of the text when nothing wraps.
    float PreferredWidth(std::string_view text, const TextSettings& settings);
    // The height of the lines when wrapped to `width`.
    float PreferredHeight(std::string_view text, const TextSettings& settings, float width);

private:
    struct Letter {
        char32_t codepoint;
        glm::vec4 color;
    };
    void Parse(std::string_view text, const TextSettings& settings);
    // Breaks the parsed letters into lines at `size`; x positions relative to each line's start.
    void BreakLines(const Font& font, float size, float maxWidth, bool wrap);
    void EndLine(std::uint32_t lastGlyph);
    float BlockHeight(const Font& font, float size, float lineSpacing, std::size_t lines) const;
    float WidestLine() const;

    std::vector<Letter> _letters;
    std::vector<glm::vec4> _colorStack;
    std::vector<TextGlyph> _glyphs;
    std::vector<TextLine> _lines;
    std::uint32_t _lineStart = 0;
    float _size = 0.f;
    Rect _bounds;
    bool _truncated = false;
};

} // namespace Engine
