/*
 * Turns pointer events into a press animation and a click, and applies the skin's look to the
 * button. Down and up move the state between Idle and Pressed, and ScaleTo runs the matching
 * tween. A click does not look at that state: it checks interactable, casts the sound cue, then
 * runs the listeners.
 */
#include "ui/widgets/FlexibleUIButton.h"

#include "core/EventsManager.h"
#include "engine/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "ui/widgets/FlexibleUIText.h"

namespace UITools {

void FlexibleUIButton::ClickEvent::AddListener(std::function<void()> listener) {
    // The new listener goes into a fresh vector, so a click under way and copies of this event
    // keep the old list. If the first listener adds a third, it runs from the next click on.
    auto listeners = _listeners ? std::make_shared<std::vector<std::function<void()>>>(*_listeners)
                                : std::make_shared<std::vector<std::function<void()>>>();
    listeners->push_back(std::move(listener));
    _listeners = std::move(listeners);
}

void FlexibleUIButton::ClickEvent::Invoke() const {
    const auto listeners = _listeners; // keeps this click's list alive while listeners rebind
    if (!listeners) return;
    for (const auto& listener : *listeners) {
        if (listener) listener();
    }
}

void FlexibleUIButton::ScaleTo(const glm::vec3& scale, Engine::Ease ease) {
    // The earlier tween is stopped first, otherwise a quick release would leave two tweens writing
    // the same scale.
    twButton.Kill();
    twButton = Engine::Tweens::Scale(&transform(), scale, duration).SetEase(ease).SetIgnoreTimeScale();
}

void FlexibleUIButton::OnPointerDown(const Engine::PointerEventData& /*eventData*/) {
    if (!interactable) return;
    _state = State::Pressed;
    if (hasPressTween) ScaleTo(pressed, Engine::Ease::OutSine);
}

void FlexibleUIButton::OnPointerUp(const Engine::PointerEventData& /*eventData*/) {
    // A down refused while not interactable left the state Idle, so its up starts no tween.
    if (_state != State::Pressed) return;
    _state = State::Idle;
    if (hasPressTween) ScaleTo(glm::vec3(1.f), Engine::Ease::InSine);
}

void FlexibleUIButton::OnPointerClick(const Engine::PointerEventData& /*eventData*/) {
    if (!interactable) return;
    Scrumble::Game::EventsManager::CastSoundCue(Scrumble::Game::SoundCue::Ui(Scrumble::Game::SoundCue::Kind::ButtonPress));
    m_OnClickEvent.Invoke();
}

void FlexibleUIButton::OnDrag(const Engine::PointerEventData& /*eventData*/) {}

void FlexibleUIButton::OnDisable() {
    // The release of a press that was under way will never arrive.
    if (_state != State::Pressed) return;
    _state = State::Idle;
    if (hasPressTween) {
        // The scale is set at once rather than tweened; killing the tween first keeps it from
        // overwriting the 1.
        twButton.Kill();
        transform().SetLocalScale(glm::vec3(1.f));
    }
}

void FlexibleUIButton::OnSkinUI() {
    if (buttonTypes == FlexibleUIData::BUTTON_TYPES::None) return;
    if (image) image->SetEnabled(true);
    if (!skinData) return;
    const FlexibleUIData::FlexibleButtonData* style = nullptr;
    for (const auto& entry : skinData->flexibleUIButtons) {
        if (entry.type == buttonTypes) {
            style = &entry;
            break;
        }
    }
    if (!style) return;
    // The label is switched before a variant is looked for, so a style lacking this mode still
    // shows or hides it while the picture stays as it was.
    if (buttonText) buttonText->gameObject()->SetActive(style->hasText);
    for (const auto& variant : style->buttonProperties) {
        if (variant.buttonMode != buttonMode) continue;
        if (image) {
            image->SetSprite(variant.buttonSprite);
            image->type = variant.imageType;
            // A variant without a colour leaves the image's present tint alone.
            if (variant.buttonColor) image->color = *variant.buttonColor;
        }
        return;
    }
}

void FlexibleUIButton::RemapReferences(const Engine::CloneMap& map) {
    map.Remap(canvasGroup, image, buttonText);
}

} // namespace UITools
