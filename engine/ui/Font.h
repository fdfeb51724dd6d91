#pragma once
// ---------------------------------------------------------------------------
// Font: a TrueType font — measuring text and rasterising its glyphs.
//
// Fonts are found through fontconfig by family and style (the default is
// DejaVu Sans, from Debian's fonts-dejavu-core), read with stb_truetype, and
// shared by every world of the process. Sizes are em sizes: a 32 font has
// its em square 32 units tall, wherever those units end up on the screen.
//
// Measuring needs no renderer and no texture: advances, kerning and line
// metrics come straight from the font file, so layout runs headless.
// Drawing asks for glyph images at a pixel size (the text's size times the
// canvas's scale, so labels stay sharp on every screen); each image is
// rasterised once per size and kept in the font's glyph atlas texture, a
// white-on-transparent picture that the text colour tints. An outlined glyph
// is a separate image, the glyph grown by the outline's width from its
// distance field, so outlines are smooth at any width and need nothing from
// the renderer. When the atlas is full it grows (which moves nothing already
// in it but changes its height, so texture coordinates taken before are
// stale: AtlasGrowthCount tells the interface to gather its frame again).
// ---------------------------------------------------------------------------
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/ui/UiTexture.h"

namespace Engine {

enum class FontStyle { Normal, Bold, Italic, BoldItalic };

class Font {
public:
    // A glyph image in the atlas: its pixel rectangle (row 0 at the top) and where its top-left
    // corner sits relative to the pen on the baseline, in pixels, y down.
    struct Glyph {
        int x = 0, y = 0, width = 0, height = 0;
        float offsetX = 0.f, offsetY = 0.f;
        bool Empty() const { return width == 0 || height == 0; }
    };

    static constexpr const char* kDefaultFamily = "DejaVu Sans";
    // Where the browser build's files hold the fonts, named as fonts-dejavu-core names them.
    static constexpr const char* kWebFontFolder = "/fonts";

    // Reads a font file; throws std::runtime_error naming the file if it is missing or not a font.
    static std::shared_ptr<Font> Load(const std::string& path);
    // The file for a family and style: fontconfig's pick on the desktop, the TTF shipped in the web
    // build's files (kWebFontFolder) in the browser; empty if none is a TrueType/OpenType file.
    static std::string FindFile(std::string_view family, FontStyle style);
    // The default family in a style, loaded once per process; null (and an error logged) if no
    // usable font is installed.
    static std::shared_ptr<Font> Default(FontStyle style = FontStyle::Bold);
    // Grows each time any font's glyph atlas grows or starts over.
    static std::uint64_t AtlasGrowthCount();

    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;
    ~Font();

    const std::string& Path() const { return _path; }

    // Metrics at an em size: ascent above the baseline (positive), descent below it (negative),
    // and the distance from one baseline to the next.
    float Ascent(float size) const;
    float Descent(float size) const;
    float LineHeight(float size) const;
    float Advance(char32_t codepoint, float size) const;
    float Kerning(char32_t left, char32_t right, float size) const;
    bool HasGlyph(char32_t codepoint) const;

    // The image of a glyph at a pixel size, grown by outlinePixels when that is above 0.
    Glyph GetGlyph(char32_t codepoint, int pixelSize, int outlinePixels = 0);
    const UiTexture& Texture() const { return _texture; }

private:
    struct Face;
    struct CodepointInfo {
        int glyphIndex = 0;
        int advance = 0; // font units
    };

    Font(std::string path, std::vector<unsigned char> data);
    const CodepointInfo& Info(char32_t codepoint) const;
    float Scale(float size) const;
    Glyph Rasterise(char32_t codepoint, int pixelSize, int outlinePixels);
    bool Place(int width, int height, int& x, int& y);

    std::string _path;
    std::vector<unsigned char> _data;
    std::unique_ptr<Face> _face;
    float _unitsPerEm = 1.f;
    int _ascent = 0, _descent = 0, _lineGap = 0;
    mutable std::unordered_map<char32_t, CodepointInfo> _info;
    std::unordered_map<std::uint64_t, Glyph> _glyphs;
    UiTexture _texture;
    int _shelfX = 0, _shelfY = 0, _shelfHeight = 0;
};

} // namespace Engine
