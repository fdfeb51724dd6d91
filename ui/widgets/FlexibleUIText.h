#pragma once
// ---------------------------------------------------------------------------
// FlexibleUIText: a label that takes its look from the skin.
//
// The label names its kind (`textTypes`); OnSkinUI applies every text style
// of that kind in the skin's order, a later one overriding an earlier one:
// font, size, style, letter case of the current text, best fit, outline
// and, when asked for, the colour and the best-fit maximum. Like the
// button, the label never restyles itself while the game runs.
// ---------------------------------------------------------------------------
#include <string>

#include "ui/UiForward.h"
#include "ui/widgets/FlexibleUI.h"

namespace UITools {

class FlexibleUIText : public Engine::Behaviour<FlexibleUIText, FlexibleUI> {
public:
    FlexibleUIData::TEXT_TYPES textTypes = FlexibleUIData::TEXT_TYPES::Body;
    bool changeColor = true;    // the style's colour replaces the label's
    bool changeMaxSize = false; // the style's size becomes the best-fit maximum

    // The text with its letter case changed; an empty text and None come back unchanged.
    static std::string ModifyText(const std::string& text, TextModifier modifier);

    // The label styled: the one set here, else the one on the same object.
    Engine::Text* TextLabel() const { return textLabel; }
    void SetTextLabel(Engine::Text* label) { textLabel = label; }

    void OnSkinUI() override;
    void Awake() override {}
    void RemapReferences(const Engine::CloneMap& map) override;

private:
    Engine::Text* textLabel = nullptr;
};

} // namespace UITools
