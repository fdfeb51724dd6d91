/*
 * Reads the interface's skin from a JSON asset into text and button styles, and caches the two
 * things widgets share: the skin itself and the fonts it names. Load opens the asset and hands it
 * to Read, which goes through the styles and turns names into enum values by the tables at the
 * top. Shared keeps one loaded skin for all its callers, while ResolveFont keeps one result per
 * family and style. Each cache has its own mutex, held while loading.
 */
#include "ui/widgets/FlexibleUIData.h"

#include <map>
#include <mutex>
#include <string_view>
#include <utility>

#include "engine/AssetReader.h"
#include "engine/Assets.h"
#include "engine/Log.h"

namespace {

// Pairs an asset's spelling with its enum value. The views point at string literals, which last as
// long as the program, so the tables own no text.
template <class E>
using Names = std::vector<std::pair<std::string_view, E>>;

const Names<FlexibleUIData::TEXT_TYPES>& TextTypeNames() {
    using T = FlexibleUIData::TEXT_TYPES;
    // Built on the first call and then shared. A new enum value needs an entry here before an
    // asset can name it.
    static const Names<T> names{{"None", T::None}, {"Head", T::Head}, {"Body", T::Body},
                                {"Title", T::Title}, {"Button", T::Button}};
    return names;
}

const Names<FlexibleUIData::BUTTON_TYPES>& ButtonTypeNames() {
    using B = FlexibleUIData::BUTTON_TYPES;
    static const Names<B> names{{"None", B::None}, {"Rectangle", B::Rectangle}, {"Round", B::Round}};
    return names;
}

const Names<UITools::ButtonMode>& ButtonModeNames() {
    using M = UITools::ButtonMode;
    static const Names<M> names{{"Default", M::Default}, {"Free", M::Free}, {"Cancel", M::Cancel},
                                {"Special", M::Special}};
    return names;
}

const Names<UITools::TextModifier>& ModifierNames() {
    using M = UITools::TextModifier;
    static const Names<M> names{{"None", M::None}, {"ToUppercase", M::ToUppercase}, {"ToLowercase", M::ToLowercase}};
    return names;
}

const Names<Engine::FontStyle>& FontStyleNames() {
    using S = Engine::FontStyle;
    static const Names<S> names{{"Normal", S::Normal}, {"Bold", S::Bold}, {"Italic", S::Italic},
                                {"BoldItalic", S::BoldItalic}};
    return names;
}

const Names<Engine::ImageType>& ImageTypeNames() {
    using I = Engine::ImageType;
    static const Names<I> names{{"Simple", I::Simple}, {"Sliced", I::Sliced}, {"Tiled", I::Tiled},
                                {"Filled", I::Filled}};
    return names;
}

FlexibleUIData::OutlineMaterial ReadOutline(const Engine::AssetReader& r) {
    FlexibleUIData::OutlineMaterial m;
    m.color = r.Color("color");
    m.width = r.Float("width", 0.f, 40.f);
    m.shadow = r.Bool("shadow");
    if (m.shadow) {
        m.shadowColor = r.Color("shadowColor");
        // The count is required before offset[0] and offset[1] are read, since a shorter list
        // would be indexed past its end.
        r.RequireCount("shadowOffset", 2, 2);
        const std::vector<float> offset = r.Floats("shadowOffset");
        m.shadowOffset = {offset[0], offset[1]};
    } else {
        r.Has("shadowColor"); // allowed, and unused, without a shadow
        r.Has("shadowOffset");
    }
    // This comes after the fields have been asked for, the unused ones included, so that what is
    // left over is truly unknown.
    r.RefuseUnknownFields();
    return m;
}

} // namespace

FlexibleUIData FlexibleUIData::Load(const std::string& assetPath) {
    const nlohmann::ordered_json json = Engine::Assets::LoadJson(assetPath);
    return Read(Engine::AssetReader(Engine::Assets::PathOf(assetPath).string(), json));
}

// Each nested object has its own reader, so unknown fields are refused level by level: in a
// variant, in its style and at the root.
FlexibleUIData FlexibleUIData::Read(const Engine::AssetReader& reader) {
    FlexibleUIData data;
    for (const Engine::AssetReader& r : reader.Objects("flexibleUIText")) {
        FlexibleTextData t;
        t.name = r.String("name");
        t.type = r.Enum("type", TextTypeNames());
        t.fontAsset = r.String("fontAsset");
        t.fontStyle = r.Enum("fontStyle", FontStyleNames());
        t.fontSize = r.Int("fontSize", 1, 400);
        t.lineSpacing = r.Int("lineSpacing", 0, 10);
        t.modifier = r.Enum("modifier", ModifierNames());
        t.color = r.Color("color");
        t.hasBestFit = r.Bool("hasBestFit");
        t.hasOutline = r.Bool("hasOutline");
        if (t.hasOutline) t.outlineMaterial = ReadOutline(r.Object("outlineMaterial"));
        else r.Has("outlineMaterial"); // allowed, and unused, without an outline
        r.RefuseUnknownFields();
        data.flexibleUIText.push_back(std::move(t));
    }
    for (const Engine::AssetReader& r : reader.Objects("flexibleUIButtons")) {
        FlexibleButtonData b;
        b.name = r.String("name");
        b.type = r.Enum("type", ButtonTypeNames());
        b.hasText = r.Bool("hasText");
        for (const Engine::AssetReader& p : r.Objects("buttonProperties")) {
            FlexibleButtonProperties props;
            props.buttonMode = p.Enum("buttonMode", ButtonModeNames());
            props.buttonSprite = p.String("buttonSprite");
            props.imageType = p.Enum("imageType", ImageTypeNames());
            // The tint is optional. When absent it stays unset, which tells the button's OnSkinUI
            // to keep the image's colour.
            if (p.Has("buttonColor")) props.buttonColor = p.Color("buttonColor");
            p.RefuseUnknownFields();
            b.buttonProperties.push_back(std::move(props));
        }
        r.RefuseUnknownFields();
        // Styles keep the asset's order and duplicates are not refused here. OnSkinUI stops at the
        // first entry of its type, so a second Round style would have no effect on buttons.
        data.flexibleUIButtons.push_back(std::move(b));
    }
    reader.RefuseUnknownFields();
    return data;
}

// The first call loads the skin and later calls return the same object. If loading throws, the
// pointer is still null, so the exception reaches the caller and the next call tries again.
std::shared_ptr<const FlexibleUIData> FlexibleUIData::Shared() {
    static std::mutex mutex;
    static std::shared_ptr<const FlexibleUIData> skin;
    std::lock_guard lock(mutex);
    if (!skin) skin = std::make_shared<const FlexibleUIData>(Load());
    return skin;
}

// Returns null for an empty family, a font that is not found or one that fails to load. An empty
// family returns before the cache and logs nothing.
std::shared_ptr<Engine::Font> FlexibleUIData::ResolveFont(const std::string& family, Engine::FontStyle style) {
    if (family.empty()) return nullptr;
    static std::mutex mutex;
    static std::map<std::pair<std::string, Engine::FontStyle>, std::shared_ptr<Engine::Font>> fonts;
    // Held through the search and the load, so two threads asking for the same font cannot both
    // load it.
    std::lock_guard lock(mutex);
    // Style is part of the key: one family in Normal and in Bold makes two entries, each with its
    // own file lookup.
    const auto key = std::make_pair(family, style);
    if (auto it = fonts.find(key); it != fonts.end()) return it->second;
    std::shared_ptr<Engine::Font> font;
    const std::string file = Engine::Font::FindFile(family, style);
    if (file.empty()) {
        Engine::Log::Warning("Skin font \"" + family + "\" is not installed; labels use the default font");
    } else {
        try {
            font = Engine::Font::Load(file);
        } catch (const std::exception& e) {
            Engine::Log::Warning(std::string("Skin font unusable, labels use the default font: ") + e.what());
        }
    }
    // A null result is stored too, so a missing font is searched for and warned about once per
    // family and style, not for every label. A font installed later is not noticed until the
    // program restarts.
    fonts.emplace(key, font);
    return font;
}
