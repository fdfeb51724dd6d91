#pragma once
// ---------------------------------------------------------------------------
// FlexibleUIData: the interface's skin — text styles and button styles by
// kind, read from the tuning asset "FlexibleUIData".
//
// Labels and buttons name the kind they are (a Title, a Round button) and the
// skin says how that kind looks, so one data file restyles every screen. The
// skin is applied when screens are authored (the builders call OnSkinUI of
// each widget); a widget never restyles itself while the game runs. Loading
// is strict like every tuning asset: a missing field or an unknown enum name
// stops start-up with the field's name.
//
// Fonts are named by family ("" is the game's default font) and found
// through fontconfig; a text style's "material" is its outline (and optional
// drop shadow), since the interface draws outlines itself.
// ---------------------------------------------------------------------------
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/EngineForward.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"

namespace UITools {

// Which variant of a button style applies.
enum class ButtonMode : std::int32_t { Default = 0, Free = 1, Cancel = 2, Special = 3 };
// The kind of tap sound a button stands for; carried for the designers, read by nothing yet.
enum class SoundTapType : std::int32_t { UIForward = 0, UIBack = 1 };
// Letter-case change applied to a label's text by its style.
enum class TextModifier : std::int32_t { None = 0, ToUppercase = 1, ToLowercase = 2 };

} // namespace UITools

class FlexibleUIData {
public:
    static constexpr const char* kAssetPath = "FlexibleUIData";

    enum class TEXT_TYPES : std::int32_t { None = 0, Head = 1, Body = 2, Title = 3, Button = 4 };
    enum class BUTTON_TYPES : std::int32_t { None = 0, Rectangle = 1, Round = 2 };

    // The look a label gets from an outline style: outline colour and width, and an optional shadow.
    struct OutlineMaterial {
        glm::vec4 color{0.16f, 0.15f, 0.28f, 1.f};
        float width = 3.f; // canvas units
        bool shadow = false;
        glm::vec4 shadowColor{0.f, 0.f, 0.f, 0.45f};
        glm::vec2 shadowOffset{3.f, -4.f};
    };

    class FlexibleTextData {
    public:
        std::string name; // designer's label; not applied
        TEXT_TYPES type = TEXT_TYPES::None;
        std::string fontAsset; // font family; empty for the default font
        Engine::FontStyle fontStyle = Engine::FontStyle::Bold;
        std::int32_t fontSize = 32;   // also the best-fit maximum when the label asks for it
        std::int32_t lineSpacing = 1; // not applied
        UITools::TextModifier modifier = UITools::TextModifier::None;
        glm::vec4 color{1.f};
        bool hasBestFit = false;
        bool hasOutline = false;
        OutlineMaterial outlineMaterial;
    };

    class FlexibleButtonProperties {
    public:
        UITools::ButtonMode buttonMode = UITools::ButtonMode::Default;
        std::string buttonSprite; // sprite name in the interface atlas
        Engine::ImageType imageType = Engine::ImageType::Simple;
        // Tint of the (white) button sprite for this variant; absent leaves the image's colour.
        std::optional<glm::vec4> buttonColor;
    };

    class FlexibleButtonData {
    public:
        std::string name; // designer's label; not applied
        BUTTON_TYPES type = BUTTON_TYPES::None;
        bool hasText = true;
        std::vector<FlexibleButtonProperties> buttonProperties;
    };

    std::vector<FlexibleTextData> flexibleUIText;
    std::vector<FlexibleButtonData> flexibleUIButtons;

    // Reads the asset; throws Engine::AssetError naming the file and field of the first bad value.
    static FlexibleUIData Load(const std::string& assetPath = kAssetPath);
    static FlexibleUIData Read(const Engine::AssetReader& reader);
    // The skin at kAssetPath, loaded once per process and shared by every builder.
    static std::shared_ptr<const FlexibleUIData> Shared();

    // The font of a family in a style, loaded once; null (the default font) for "" or a family
    // that is not installed.
    static std::shared_ptr<Engine::Font> ResolveFont(const std::string& family, Engine::FontStyle style);
};
