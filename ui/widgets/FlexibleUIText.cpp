/*
 * Copies the skin's styles for one kind of label onto an Engine::Text. OnSkinUI finds the label,
 * then applies each matching style in turn, passing the current text through ModifyText and the
 * font family through ResolveFont.
 */
#include "ui/widgets/FlexibleUIText.h"

#include <cctype>

#include "engine/GameObject.h"
#include "engine/ui/Text.h"

namespace UITools {

std::string FlexibleUIText::ModifyText(const std::string& text, TextModifier modifier) {
    if (text.empty() || modifier == TextModifier::None) return text;
    // Letters outside ASCII keep their case: UTF-8 bytes above 0x7F are left as they are.
    std::string out = text;
    for (char& c : out) {
        // std::toupper and std::tolower need a value in unsigned char range; a plain char may be
        // negative for UTF-8 bytes.
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x80) continue;
        c = static_cast<char>(modifier == TextModifier::ToUppercase ? std::toupper(byte) : std::tolower(byte));
    }
    return out;
}

void FlexibleUIText::OnSkinUI() {
    if (textTypes == FlexibleUIData::TEXT_TYPES::None) return;
    // A label set beforehand wins; otherwise the one found is kept in the member for later calls.
    if (!textLabel) textLabel = GetComponent<Engine::Text>();
    if (!textLabel || !skinData) return;
    for (const auto& style : skinData->flexibleUIText) {
        if (style.type != textTypes) continue;
        textLabel->font = FlexibleUIData::ResolveFont(style.fontAsset, style.fontStyle);
        textLabel->fontSize = style.fontSize;
        textLabel->fontStyle = style.fontStyle;
        // This rewrites the label's own text, so the original case is lost: after ToUppercase
        // turns "Play" into "PLAY", a later matching style with None leaves "PLAY".
        textLabel->text = ModifyText(textLabel->text, style.modifier);
        textLabel->bestFit = style.hasBestFit;
        if (changeMaxSize) textLabel->bestFitMaxSize = style.fontSize;
        if (changeColor) textLabel->color = style.color;
        if (style.hasOutline) {
            const auto& m = style.outlineMaterial;
            textLabel->outline = true;
            textLabel->outlineColor = m.color;
            textLabel->outlineWidth = m.width;
            textLabel->shadow = m.shadow;
            textLabel->shadowColor = m.shadowColor;
            textLabel->shadowOffset = m.shadowOffset;
        } else {
            // The plain interface look: letters only.
            textLabel->outline = false;
            textLabel->shadow = false;
        }
    }
}

void FlexibleUIText::RemapReferences(const Engine::CloneMap& map) { map.Remap(textLabel); }

} // namespace UITools
