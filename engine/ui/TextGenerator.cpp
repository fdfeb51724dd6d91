/*
 * Lays text out in stages: Parse turns UTF-8 and colour tags into coloured letters, BreakLines
 * places them on lines that each start at x 0, and Generate picks the size, drops lines that do
 * not fit and moves the rest into the rectangle. Parsing does not depend on the size, so best fit
 * parses once and breaks the same letters again for each size it tries. The preferred-size methods
 * reuse the first two stages and overwrite the glyphs and lines, but leave the size, bounds and
 * truncation flag of the last Generate.
 */
#include "engine/ui/TextGenerator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/ui/Font.h"

namespace Engine {

namespace {

// Slack for float rounding, so a text exactly as wide or high as its rectangle still counts as
// fitting.
constexpr float kEpsilon = 1e-3f;

// One code point from UTF-8 at `i`; `length` bytes long. Broken sequences become U+FFFD.
char32_t DecodeUtf8(std::string_view s, std::size_t i, std::size_t& length) {
    // Plain char may be signed; the cast keeps bytes from 0x80 up positive for the mask tests.
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char b0 = byte(i);
    // Stays 1 on every failure, so the caller skips a single bad byte and always moves forward.
    length = 1;
    if (b0 < 0x80) return b0;
    std::size_t extra = 0;
    char32_t cp = 0;
    // The lead byte gives the number of continuation bytes, each adding six bits: C3 A9 starts
    // with 3, then (3 << 6) | 0x29 = 0xE9.
    if ((b0 & 0xE0) == 0xC0) { extra = 1; cp = b0 & 0x1F; }
    else if ((b0 & 0xF0) == 0xE0) { extra = 2; cp = b0 & 0x0F; }
    else if ((b0 & 0xF8) == 0xF0) { extra = 3; cp = b0 & 0x07; }
    else return 0xFFFD;
    if (i + extra >= s.size()) return 0xFFFD;
    for (std::size_t k = 1; k <= extra; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0xFFFD;
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    length = extra + 1;
    return cp;
}

// Writes `out` only on success. FF8000 is packed to FF8000FF, which gives 1, 0.502, 0, 1.
bool ParseHexColor(std::string_view hex, glm::vec4& out) {
    if (hex.size() != 6 && hex.size() != 8) return false;
    std::uint32_t value = 0;
    for (char c : hex) {
        int digit = -1;
        if (c >= '0' && c <= '9') digit = c - '0';
        else if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
        if (digit < 0) return false;
        value = (value << 4) | static_cast<std::uint32_t>(digit);
    }
    if (hex.size() == 6) value = (value << 8) | 0xFF;
    out = {((value >> 24) & 0xFF) / 255.f, ((value >> 16) & 0xFF) / 255.f, ((value >> 8) & 0xFF) / 255.f,
           (value & 0xFF) / 255.f};
    return true;
}

// Names must match exactly, in lower case. On false, Parse leaves the tag in the text as ordinary
// letters.
bool ParseColor(std::string_view value, glm::vec4& out) {
    if (!value.empty() && value[0] == '#') return ParseHexColor(value.substr(1), out);
    struct Named {
        std::string_view name;
        glm::vec4 color;
    };
    static const Named kNames[] = {
        {"red", {1.f, 0.f, 0.f, 1.f}},      {"green", {0.f, 0.5f, 0.f, 1.f}}, {"blue", {0.f, 0.f, 1.f, 1.f}},
        {"yellow", {1.f, 0.92f, 0.016f, 1.f}}, {"orange", {1.f, 0.65f, 0.f, 1.f}}, {"white", {1.f, 1.f, 1.f, 1.f}},
        {"black", {0.f, 0.f, 0.f, 1.f}},    {"grey", {0.5f, 0.5f, 0.5f, 1.f}},
    };
    for (const Named& n : kNames) {
        if (n.name == value) {
            out = n.color;
            return true;
        }
    }
    return false;
}

} // namespace

void TextGenerator::Parse(std::string_view text, const TextSettings& settings) {
    _letters.clear();
    _colorStack.clear();
    glm::vec4 current = settings.color;
    std::size_t i = 0;
    while (i < text.size()) {
        if (settings.richText && text[i] == '<') {
            const std::string_view rest = text.substr(i);
            // A closing tag with nothing open falls through and is shown as text.
            if (rest.starts_with("</color>") && !_colorStack.empty()) {
                current = _colorStack.back();
                _colorStack.pop_back();
                i += 8;
                continue;
            }
            if (rest.starts_with("<color=")) {
                const std::size_t close = rest.find('>');
                glm::vec4 color;
                // For <color=#FF0000> the bracket is at 14, so the value is the 7 characters from
                // 7 on, and 15 are skipped.
                if (close != std::string_view::npos && ParseColor(rest.substr(7, close - 7), color)) {
                    _colorStack.push_back(current);
                    // The tag's alpha is scaled by the label's, so fading the label fades tagged
                    // letters too.
                    current = glm::vec4(glm::vec3(color), color.a * settings.color.a);
                    i += close + 1;
                    continue;
                }
            }
        }
        std::size_t length = 1;
        char32_t cp = DecodeUtf8(text, i, length);
        i += length;
        // Dropping the carriage return makes a CR LF pair break the line once.
        if (cp == '\r') continue;
        if (cp == '\t') cp = ' ';
        _letters.push_back({cp, current});
    }
}

// Closes the line over the glyphs from _lineStart up to, not including, `lastGlyph`. Trailing
// spaces stay in the count but not in the width, so they do not push centred or right-aligned text
// aside. Glyph x must still be relative to the line's start here.
void TextGenerator::EndLine(std::uint32_t lastGlyph) {
    TextLine line;
    line.firstGlyph = _lineStart;
    line.glyphCount = lastGlyph - _lineStart;
    for (std::uint32_t k = lastGlyph; k > _lineStart; --k) {
        const TextGlyph& g = _glyphs[k - 1];
        if (g.codepoint != ' ') {
            line.width = g.origin.x + g.advance;
            break;
        }
    }
    _lines.push_back(line);
    _lineStart = lastGlyph;
}

// Fills lines greedily. With advances of 10, no kerning and a width of 45, "ab cdef" overflows at
// d (40 + 10): the first line ends after the space with width 20, c shifts from 30 to 0, and d
// lands at 10.
void TextGenerator::BreakLines(const Font& font, float size, float maxWidth, bool wrap) {
    _glyphs.clear();
    _lines.clear();
    _lineStart = 0;
    // An empty text has no lines at all, whereas a lone newline gives two empty ones.
    if (_letters.empty()) return;
    float x = 0.f;
    long lastSpace = -1;
    char32_t previous = 0;
    for (const Letter& letter : _letters) {
        const char32_t cp = letter.codepoint;
        if (cp == '\n') {
            EndLine(static_cast<std::uint32_t>(_glyphs.size()));
            x = 0.f;
            previous = 0;
            lastSpace = -1;
            continue;
        }
        float kern = previous ? font.Kerning(previous, cp, size) : 0.f;
        const float advance = font.Advance(cp, size);
        // Tests again after each break, since the word moved down may still leave no room for this
        // letter. It ends because an empty line accepts any letter.
        for (;;) {
            const bool lineHasGlyphs = _glyphs.size() > _lineStart;
            // A space never forces a break; it hangs past the edge instead.
            if (!wrap || cp == ' ' || !lineHasGlyphs || x + kern + advance <= maxWidth + kEpsilon) break;
            if (lastSpace >= static_cast<long>(_lineStart)) {
                // Break after the last space; the word begun since moves down to the new line.
                const auto end = static_cast<std::uint32_t>(lastSpace + 1);
                EndLine(end);
                lastSpace = -1;
                if (end < _glyphs.size()) {
                    const float shift = _glyphs[end].origin.x;
                    // Makes the moved letters relative to their new line; x moves by the same
                    // amount so the pen stays behind them.
                    for (std::size_t k = end; k < _glyphs.size(); ++k) _glyphs[k].origin.x -= shift;
                    x -= shift;
                    previous = _glyphs.back().codepoint;
                    kern = font.Kerning(previous, cp, size);
                } else {
                    // The space was the last glyph, so nothing moves down and the letter starts
                    // the line without kerning.
                    x = 0.f;
                    previous = 0;
                    kern = 0.f;
                }
            } else {
                // A word longer than the line: break between its letters.
                EndLine(static_cast<std::uint32_t>(_glyphs.size()));
                x = 0.f;
                previous = 0;
                kern = 0.f;
            }
        }
        _glyphs.push_back({cp, {x + kern, 0.f}, advance, letter.color});
        x += kern + advance;
        previous = cp;
        if (cp == ' ') lastSpace = static_cast<long>(_glyphs.size() - 1);
    }
    // Closes the last line even when it is empty, so a trailing newline adds a line.
    EndLine(static_cast<std::uint32_t>(_glyphs.size()));
}

// The first line needs only its box and each further one a full advance. Descent is negative below
// the baseline: ascent 24, descent -6 and advance 32 give 2 * 32 + 30 = 94 for three lines.
float TextGenerator::BlockHeight(const Font& font, float size, float lineSpacing, std::size_t lines) const {
    if (lines == 0) return 0.f;
    const float advance = font.LineHeight(size) * lineSpacing;
    return static_cast<float>(lines - 1) * advance + font.Ascent(size) - font.Descent(size);
}

float TextGenerator::WidestLine() const {
    float widest = 0.f;
    for (const TextLine& line : _lines) widest = std::max(widest, line.width);
    return widest;
}

void TextGenerator::Generate(std::string_view text, const TextSettings& settings, const Rect& rect) {
    // Old results are cleared before the font check, so a null font leaves an empty layout.
    _truncated = false;
    _size = settings.fontSize;
    _glyphs.clear();
    _lines.clear();
    _bounds = Rect{rect.x, rect.YMax(), 0.f, 0.f};
    if (!settings.font) return;
    const Font& font = *settings.font;
    Parse(text, settings);
    const bool wrap = settings.horizontalOverflow == HorizontalWrapMode::Wrap;

    if (settings.bestFit) {
        // Limits given the wrong way round collapse to the smaller one, and no size goes below 1.
        int low = std::max(1, std::min(settings.bestFitMinSize, settings.bestFitMaxSize));
        int high = std::max(low, settings.bestFitMaxSize);
        int best = low;
        // Binary search for the largest fitting size. Between 10 and 40 with 27 the largest that
        // fits, it tries 25, 33, 29, 27, 28 and keeps 27.
        while (low <= high) {
            const int mid = (low + high) / 2;
            BreakLines(font, static_cast<float>(mid), rect.width, wrap);
            // When wrapping, only the height decides, so a size that splits a long word between
            // letters can still win.
            const bool fits = BlockHeight(font, static_cast<float>(mid), settings.lineSpacing, _lines.size()) <=
                                  rect.height + kEpsilon &&
                              (wrap || WidestLine() <= rect.width + kEpsilon);
            if (fits) {
                best = mid;
                low = mid + 1;
            } else {
                high = mid - 1;
            }
        }
        _size = static_cast<float>(best);
    }
    // Needed after best fit as well, because the last size tried may not be the one kept.
    BreakLines(font, _size, rect.width, wrap);

    const float ascent = font.Ascent(_size);
    const float lineBox = ascent - font.Descent(_size);
    const float advance = font.LineHeight(_size) * settings.lineSpacing;
    if (settings.verticalOverflow == VerticalWrapMode::Truncate && !_lines.empty() &&
        BlockHeight(font, _size, settings.lineSpacing, _lines.size()) > rect.height + kEpsilon) {
        std::size_t keep = 0;
        if (rect.height + kEpsilon >= lineBox) {
            // The first line takes a box, each further one an advance: height 100, box 30 and
            // advance 32 give floor(70 / 32) + 1 = 3. If not even one box fits, `keep` stays 0.
            keep = advance > 0.f ? static_cast<std::size_t>(std::floor((rect.height - lineBox) / advance + kEpsilon)) + 1
                                 : _lines.size();
        }
        keep = std::min(keep, _lines.size());
        if (keep < _lines.size()) {
            // Must come before _lines shrinks, as it reads the first dropped line.
            _glyphs.resize(_lines[keep].firstGlyph);
            _lines.resize(keep);
            _truncated = true;
        }
    }

    // Relies on TextAnchor being declared row by row: MiddleCenter is 4, so column 1 and row 1.
    const int anchor = static_cast<int>(settings.alignment);
    const int column = anchor % 3; // left, centre, right
    const int row = anchor / 3;    // upper, middle, lower
    // Measured again after truncation, so alignment places only the lines that remain.
    const float block = BlockHeight(font, _size, settings.lineSpacing, _lines.size());
    const float top = row == 0 ? rect.YMax() : row == 1 ? rect.Center().y + block * 0.5f : rect.y + block;
    float minX = std::numeric_limits<float>::max();
    float maxX = std::numeric_limits<float>::lowest();
    for (std::size_t i = 0; i < _lines.size(); ++i) {
        TextLine& line = _lines[i];
        line.baseline = top - ascent - static_cast<float>(i) * advance;
        line.left = column == 0 ? rect.x : column == 1 ? rect.Center().x - line.width * 0.5f : rect.XMax() - line.width;
        for (std::uint32_t k = line.firstGlyph; k < line.firstGlyph + line.glyphCount; ++k) {
            // Turns line-relative positions into rectangle ones. This may happen only once per
            // BreakLines, after all breaking is done.
            _glyphs[k].origin += glm::vec2(line.left, line.baseline);
        }
        minX = std::min(minX, line.left);
        maxX = std::max(maxX, line.left + line.width);
    }
    if (_lines.empty()) {
        _bounds = Rect{column == 0 ? rect.x : column == 1 ? rect.Center().x : rect.XMax(), top, 0.f, 0.f};
    } else {
        _bounds = Rect::MinMax({minX, top - block}, {maxX, top});
    }
}

// Measures at fontSize, ignoring best fit. The glyphs are left line-relative, so Generate must run
// again before drawing.
float TextGenerator::PreferredWidth(std::string_view text, const TextSettings& settings) {
    if (!settings.font) return 0.f;
    Parse(text, settings);
    BreakLines(*settings.font, settings.fontSize, std::numeric_limits<float>::max(), false);
    return WidestLine();
}

float TextGenerator::PreferredHeight(std::string_view text, const TextSettings& settings, float width) {
    if (!settings.font) return 0.f;
    Parse(text, settings);
    BreakLines(*settings.font, settings.fontSize, width, settings.horizontalOverflow == HorizontalWrapMode::Wrap);
    return BlockHeight(*settings.font, settings.fontSize, settings.lineSpacing, _lines.size());
}

} // namespace Engine
