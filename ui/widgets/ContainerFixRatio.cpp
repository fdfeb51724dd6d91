/*
 * Moves a rectangle's upper and lower anchors by a notch margin, turned from pixels into a
 * fraction of the screen height. Awake must run first, since it records the anchors that each fit
 * starts from. While enabled, the component has Refit called in the Screen tick phase, and Refit
 * passes on to TryFit only when the measured height or margins differ from the last attempt. Fit
 * reports trouble by throwing, and TryFit turns that into a log line.
 */
#include "ui/widgets/ContainerFixRatio.h"

#include <stdexcept>
#include <string>

#include "core/GameManager.h"
#include "core/GameTick.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/ui/RectTransform.h"
#include "utils/TorvoUtils.h"

void ContainerFixRatio::Awake() {
    container = GetComponent<Engine::RectTransform>();
    if (!container) return;
    _baseTop = container->anchorMax.y;
    _baseBottom = container->anchorMin.y;
}

void ContainerFixRatio::OnEnable() {
    TryFit();
    Scrumble::Game::GameTick::Register(Scrumble::Game::TickPhase::Screen, this, &ContainerFixRatio::Refit);
}

void ContainerFixRatio::OnDisable() {
    Scrumble::Game::GameTick::Unregister(Scrumble::Game::TickPhase::Screen, this, &ContainerFixRatio::Refit);
}

void ContainerFixRatio::Refit() {
    if (!changeTop && !changeBottom) return;
    if (!(CurrentMeasure() == _fitted)) TryFit();
}

// Without a manager the margins read as -1, so once one appears with margins of zero or more the
// measure differs and Refit tries the failed fit again.
ContainerFixRatio::Measure ContainerFixRatio::CurrentMeasure() {
    const Scrumble::Game::GameManager* manager = Scrumble::Game::GameManager::instance;
    return {Engine::Screen::Height(), manager ? manager->notchTop : -1, manager ? manager->notchBottom : -1};
}

void ContainerFixRatio::TryFit() {
    // Tried once per measure: a failing fit is not logged again every frame.
    _fitted = CurrentMeasure();
    try {
        Fit();
    } catch (const std::exception& e) {
        // C++ keeps no stack trace; the object's name says where the fitting failed.
        TorvoUtils::LogError(std::string("FIX RATIO: ") + e.what() + " - ContainerFixRatio::OnEnable on \"" +
                             gameObject()->Name() + "\"");
    }
}

// The checks all come before the first write, so a throw cannot leave one anchor moved and the
// other not.
void ContainerFixRatio::Fit() {
    if (!changeTop && !changeBottom) return;
    const Scrumble::Game::GameManager* manager = Scrumble::Game::GameManager::instance;
    if (!manager) throw std::runtime_error("no application manager to read the notch margins from");
    if (!container) throw std::runtime_error("the object has no layout rectangle");
    const auto height = static_cast<float>(Engine::Screen::Height());
    if (height <= 0.f) throw std::runtime_error("the screen has no height");
    // With a height of 2000, a top margin of 100 takes a base of 1 to 0.95, and a bottom margin of
    // 40 takes a base of 0 to 0.02.
    const auto shifted = [&](float base) {
        return anchorType == AnchorType::Bottom ? base + static_cast<float>(manager->notchBottom) / height
                                                : base - static_cast<float>(manager->notchTop) / height;
    };
    if (changeTop) container->anchorMax.y = shifted(_baseTop);
    if (changeBottom) container->anchorMin.y = shifted(_baseBottom);
}

void ContainerFixRatio::RemapReferences(const Engine::CloneMap& map) { map.Remap(container); }
