/*
 * Writes a line of text into one shared box and animates it with two stored tweens, one for the
 * alpha and one for the height. Both show methods kill the tweens they are about to replace, set
 * the box up through Present, and only then build new ones, because the move tween takes its
 * target from the height Present has just set.
 */
#include "ui/PanelNotifications.h"

#include "engine/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Scrumble::Game::UI {

Engine::RectTransform* PanelNotifications::Box() const {
    return notification ? notification->GetComponent<Engine::RectTransform>() : nullptr;
}

// Dereferences notification without a check, so callers test it first. Only the height comes from
// the caller; x follows notificationPos, or stays as it is when that is null.
void PanelNotifications::Present(const std::string& text, float newYPos) {
    notification->alpha = 0.f;
    notification->gameObject()->SetActive(true);
    if (Engine::RectTransform* box = Box()) {
        const float x = notificationPos ? notificationPos->anchoredPosition.x : box->anchoredPosition.x;
        box->anchoredPosition = {x, newYPos};
    }
    if (notificationText) notificationText->text = text;
}

void PanelNotifications::ShowNotification(const std::string& text, float duration, float newYPos) {
    if (!notification) return;
    notificationAlphaTween.Kill();
    Present(text, newYPos);
    // With a duration of 2 the message takes 0.5 + 2 + 0.5 = 3 seconds from call to invisible.
    notificationAlphaTween = GetNotificationAlphaTween(duration);
}

void PanelNotifications::ShowToast(const std::string& text, float newYPos) {
    if (!notification) return;
    notificationAlphaTween.Kill();
    notificationMoveTween.Kill();
    Present(text, newYPos);
    notificationAlphaTween = GetNotificationAlphaTween(0.f);
    // Has to follow Present: for a newYPos of 100 the rise ends at 100 + 150 = 250, read from the
    // box itself.
    notificationMoveTween = GetNotificationMoveTween();
}

void PanelNotifications::Clear() {
    notificationAlphaTween.Kill();
    notificationMoveTween.Kill();
    if (!notification) return;
    notification->alpha = 0.f;
    notification->gameObject()->SetActive(false);
}

Engine::Tween PanelNotifications::GetNotificationAlphaTween(float delay) {
    Engine::CanvasGroup* group = notification;
    return Engine::Tweens::Fade(group, 1.f, 0.5f).OnComplete([this, group, delay] {
        // Storing the fade-out in the same field lets one Kill on notificationAlphaTween stop
        // whichever half is running.
        notificationAlphaTween = Engine::Tweens::Fade(group, 0.f, 0.5f).SetDelay(delay);
    });
}

Engine::Tween PanelNotifications::GetNotificationMoveTween() {
    Engine::RectTransform* box = Box();
    if (!box) return {};
    const float end = box->anchoredPosition.y + 150.f;
    Engine::GameObject* boxObject = box->gameObject();
    return Engine::Tweens::To<float>(
               box, [box] { return box->anchoredPosition.y; }, [box](float y) { box->anchoredPosition.y = y; }, end,
               2.5f)
        .SetDelay(0.1f)
        .SetEase(Engine::Ease::OutCubic)
        .OnComplete([boxObject] { boxObject->SetActive(false); });
}

void PanelNotifications::RemapReferences(const Engine::CloneMap& map) {
    map.Remap(notificationText, notification, notificationPos);
}

} // namespace Scrumble::Game::UI
