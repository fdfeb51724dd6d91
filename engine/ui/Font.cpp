/*
 * Reads a font file through stb_truetype, answers measurements in pixels and rasterises glyphs on
 * demand into one texture per font. GetGlyph looks in the cache first; on a miss Rasterise builds
 * a coverage image, Place finds room for it and the pixels are copied in. The cache, the shelf
 * position and the texture describe the same atlas and must be reset together. One counter shared
 * by all fonts rises when an atlas grows or starts over, which tells holders of glyph places that
 * these may be out of date.
 */
#include "engine/ui/Font.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cctype>
#include <cmath>
#include <fstream>
#include <iterator>
#include <mutex>
#include <stdexcept>

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

#include "engine/Log.h"

namespace Engine {

namespace {

constexpr int kAtlasWidth = 1024;
constexpr int kFirstAtlasHeight = 512;
constexpr int kMaxAtlasHeight = 4096;
constexpr int kGlyphPadding = 1;
std::atomic<std::uint64_t> g_atlasGrowth{0};

// Packs the three values side by side: the codepoint in bits 0 to 20, enough for all of Unicode,
// the size in bits 21 to 36 and the outline in bits 37 to 44. 'A' (65) at size 32 without outline
// gives 65 + 32 * 2^21 = 67108929.
std::uint64_t GlyphKey(char32_t codepoint, int pixelSize, int outlinePixels) {
    return static_cast<std::uint64_t>(codepoint) | (static_cast<std::uint64_t>(pixelSize & 0xFFFF) << 21) |
           (static_cast<std::uint64_t>(outlinePixels & 0xFF) << 37);
}

// Cuts the empty border off a glyph image (the distance field's padding), keeping its offset true.
void CropToInk(std::vector<unsigned char>& coverage, int& w, int& h, int& xoff, int& yoff) {
    int minX = w, minY = h, maxX = -1, maxY = -1;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (coverage[static_cast<std::size_t>(y) * w + x] == 0) continue;
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
            minY = std::min(minY, y);
            maxY = std::max(maxY, y);
        }
    }
    // maxX still at -1 means no pixel had ink; the zero size makes Rasterise return an empty
    // glyph.
    if (maxX < 0) {
        w = h = 0;
        return;
    }
    const int cw = maxX - minX + 1;
    const int ch = maxY - minY + 1;
    std::vector<unsigned char> cropped(static_cast<std::size_t>(cw) * ch);
    for (int y = 0; y < ch; ++y) {
        for (int x = 0; x < cw; ++x) {
            cropped[static_cast<std::size_t>(y) * cw + x] = coverage[static_cast<std::size_t>(y + minY) * w + x + minX];
        }
    }
    coverage.swap(cropped);
    w = cw;
    h = ch;
    // The image lost minX columns on the left, so its offset moves right by as many: an xoff of -5
    // with 3 empty columns becomes -2.
    xoff += minX;
    yoff += minY;
}

} // namespace

// stbtt_fontinfo keeps a pointer into the font's bytes instead of copying them, so _data must stay
// unchanged for as long as the face is used.
struct Font::Face {
    stbtt_fontinfo info{};
};

std::uint64_t Font::AtlasGrowthCount() { return g_atlasGrowth.load(); }

std::shared_ptr<Font> Font::Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("Font file '" + path + "' cannot be read");
    std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return std::shared_ptr<Font>(new Font(path, std::move(data)));
}

std::shared_ptr<Font> Font::Default(FontStyle style) {
    // Font files never change while the game runs: one loaded font per style serves every world.
    static std::mutex mutex;
    static std::array<std::shared_ptr<Font>, 4> fonts;
    static std::array<bool, 4> tried{};
    std::lock_guard lock(mutex);
    const auto index = static_cast<std::size_t>(style);
    // The flag is set before the attempt, so a failed load is logged once per style and later
    // calls return null without searching again.
    if (!tried[index]) {
        tried[index] = true;
        const std::string path = FindFile(kDefaultFamily, style);
        try {
            if (path.empty()) throw std::runtime_error("no TrueType file found for " + std::string(kDefaultFamily));
            fonts[index] = Load(path);
        } catch (const std::exception& e) {
            Log::Error(std::string("No font for the interface: ") + e.what());
        }
    }
    return fonts[index];
}

Font::Font(std::string path, std::vector<unsigned char> data)
    : _path(std::move(path)), _data(std::move(data)), _face(std::make_unique<Face>()),
      _texture(kAtlasWidth, kFirstAtlasHeight) {
    // Empty data goes straight to the error, so stb never reads from an empty buffer.
    const int offset = _data.empty() ? -1 : stbtt_GetFontOffsetForIndex(_data.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&_face->info, _data.data(), offset)) {
        throw std::runtime_error("Font file '" + _path + "' is not a TrueType or OpenType font");
    }
    stbtt_GetFontVMetrics(&_face->info, &_ascent, &_descent, &_lineGap);
    // Em size from the scale stb computes for one pixel per em.
    _unitsPerEm = 1.f / stbtt_ScaleForMappingEmToPixels(&_face->info, 1.f);
}

Font::~Font() = default;

float Font::Scale(float size) const { return size / _unitsPerEm; }
float Font::Ascent(float size) const { return _ascent * Scale(size); }
float Font::Descent(float size) const { return _descent * Scale(size); }
// Descent is negative below the baseline, so subtracting it adds to the height. With ascent 1900,
// descent -500, no gap and 2048 units per em, size 32 gives 2400 * 32 / 2048 = 37.5 pixels.
float Font::LineHeight(float size) const { return (_ascent - _descent + _lineGap) * Scale(size); }

// Looks a codepoint up in the font once and remembers it. One the font lacks gets glyph index 0,
// the font's "missing" glyph, whose advance is still used.
const Font::CodepointInfo& Font::Info(char32_t codepoint) const {
    auto it = _info.find(codepoint);
    if (it != _info.end()) return it->second;
    CodepointInfo info;
    info.glyphIndex = stbtt_FindGlyphIndex(&_face->info, static_cast<int>(codepoint));
    int lsb = 0;
    stbtt_GetGlyphHMetrics(&_face->info, info.glyphIndex, &info.advance, &lsb);
    return _info.emplace(codepoint, info).first->second;
}

bool Font::HasGlyph(char32_t codepoint) const { return Info(codepoint).glyphIndex != 0; }

float Font::Advance(char32_t codepoint, float size) const { return Info(codepoint).advance * Scale(size); }

float Font::Kerning(char32_t left, char32_t right, float size) const {
    const int a = Info(left).glyphIndex;
    const int b = Info(right).glyphIndex;
    if (!a || !b) return 0.f;
    return stbtt_GetGlyphKernAdvance(&_face->info, a, b) * Scale(size);
}

// Fills the atlas in shelves: glyphs go left to right, and a full row starts the next one below
// its tallest glyph. A shelf that passes the bottom doubles the texture height, from 512 up to
// 4096. Returns false when the glyph is too wide or the height can't double again; the shelf
// position may have moved by then.
bool Font::Place(int width, int height, int& x, int& y) {
    const int w = width + kGlyphPadding;
    const int h = height + kGlyphPadding;
    if (w > _texture.Width()) return false;
    if (_shelfX + w > _texture.Width()) { // next shelf
        _shelfY += _shelfHeight;
        _shelfX = 0;
        _shelfHeight = 0;
    }
    while (_shelfY + h > _texture.Height()) {
        if (_texture.Height() * 2 > kMaxAtlasHeight) return false;
        _texture.Resize(_texture.Width(), _texture.Height() * 2);
        ++g_atlasGrowth;
    }
    x = _shelfX;
    y = _shelfY;
    _shelfX += w;
    _shelfHeight = std::max(_shelfHeight, h);
    return true;
}

Font::Glyph Font::GetGlyph(char32_t codepoint, int pixelSize, int outlinePixels) {
    // Clamping to the key's bit widths keeps two different sizes or outlines from sharing a key.
    pixelSize = std::clamp(pixelSize, 1, 0xFFFF);
    outlinePixels = std::clamp(outlinePixels, 0, 0xFF);
    const std::uint64_t key = GlyphKey(codepoint, pixelSize, outlinePixels);
    if (auto it = _glyphs.find(key); it != _glyphs.end()) return it->second;
    Glyph glyph = Rasterise(codepoint, pixelSize, outlinePixels);
    // Stored only after rasterising, because Rasterise may clear the cache when the atlas starts
    // over. Empty glyphs are stored too, so a space isn't rasterised again.
    _glyphs.emplace(key, glyph);
    return glyph;
}

Font::Glyph Font::Rasterise(char32_t codepoint, int pixelSize, int outlinePixels) {
    const int index = Info(codepoint).glyphIndex;
    const float scale = stbtt_ScaleForMappingEmToPixels(&_face->info, static_cast<float>(pixelSize));
    int w = 0, h = 0, xoff = 0, yoff = 0;
    std::vector<unsigned char> coverage;
    if (outlinePixels == 0) {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        stbtt_GetGlyphBitmapBox(&_face->info, index, scale, scale, &x0, &y0, &x1, &y1);
        w = x1 - x0;
        h = y1 - y0;
        xoff = x0;
        yoff = y0;
        if (w <= 0 || h <= 0) return {};
        coverage.resize(static_cast<std::size_t>(w) * h);
        stbtt_MakeGlyphBitmap(&_face->info, coverage.data(), w, h, w, scale, scale, index);
    } else {
        // Distances in pixels from the glyph's edge; keep what lies within the outline's width.
        const int padding = outlinePixels + 2;
        // The field is 128 on the glyph's edge and falls by perPixel for each pixel outwards,
        // reaching 0 at the padding. Outline 3 gives padding 5 and 25.6 per pixel.
        const float perPixel = 128.f / static_cast<float>(padding);
        unsigned char* sdf = stbtt_GetGlyphSDF(&_face->info, scale, index, padding, 128, perPixel, &w, &h, &xoff, &yoff);
        if (!sdf) return {};
        coverage.resize(static_cast<std::size_t>(w) * h);
        for (std::size_t i = 0; i < coverage.size(); ++i) {
            const float inside = (static_cast<float>(sdf[i]) - 128.f) / perPixel;
            // The half pixel centres a one-pixel soft edge on the outline's rim. With outline 3, a
            // stored 51 lies about 3 pixels outside, so c is about 0.49 and the coverage 126.
            // Inside the letter c is 1, so the image is letter and outline filled together.
            const float c = std::clamp(inside + static_cast<float>(outlinePixels) + 0.5f, 0.f, 1.f);
            coverage[i] = static_cast<unsigned char>(std::lround(c * 255.f));
        }
        stbtt_FreeSDF(sdf, nullptr);
        CropToInk(coverage, w, h, xoff, yoff);
        if (w <= 0 || h <= 0) return {};
    }

    int x = 0, y = 0;
    if (!Place(w, h, x, y)) {
        // Full even at its largest: start the atlas over; glyphs come back as they are asked for.
        Log::Warning("The glyph atlas of '" + _path + "' is full; it starts over");
        // Cached places point at pixels about to be wiped, so they go together with the texture
        // and the shelf position.
        _glyphs.clear();
        _texture.Resize(_texture.Width(), kFirstAtlasHeight);
        _texture.Clear();
        _shelfX = _shelfY = _shelfHeight = 0;
        ++g_atlasGrowth;
        // Fails on the fresh atlas only for a glyph wider than 1023 or taller than 4095 pixels,
        // padding excluded; it then stays empty.
        if (!Place(w, h, x, y)) return {};
    }
    for (int row = 0; row < h; ++row) {
        for (int col = 0; col < w; ++col) {
            const unsigned char a = coverage[static_cast<std::size_t>(row) * w + col];
            std::uint8_t* px = _texture.PixelAt(x + col, y + row);
            px[0] = px[1] = px[2] = px[3] = a; // white, premultiplied
        }
    }
    _texture.MarkChanged();
    Glyph glyph;
    glyph.x = x;
    glyph.y = y;
    glyph.width = w;
    glyph.height = h;
    // Offsets run from the pen position on the baseline to the image's top left corner, with y
    // downwards, so offsetY is negative for glyphs that rise above the baseline.
    glyph.offsetX = static_cast<float>(xoff);
    glyph.offsetY = static_cast<float>(yoff);
    return glyph;
}

} // namespace Engine
