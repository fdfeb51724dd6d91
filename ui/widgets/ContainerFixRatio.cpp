#include "ui/widgets/ContainerFixRatio.h"

#include <stdexcept>
#include <string>

#include "core/GameManager.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/ui/RectTransform.h"
#include "utils/TorvoUtils.h"

void ContainerFixRatio::Awake() {
    container = GetComponent<Engine::RectTransform>();
    if (!container) return;
    const auto height = static_cast<float>(Engine::Screen::Height());
    topAbsolute = container->anchorMax.y * height;
    bottomAbsolute = container->anchorMin.y * height;
}

void ContainerFixRatio::OnEnable() {
    try {
        Fit();
    } catch (const std::exception& e) {
        // C++ keeps no stack trace; the object's name says where the fitting failed.
        TorvoUtils::LogError(std::string("FIX RATIO: ") + e.what() + " - ContainerFixRatio::OnEnable on \"" +
                             gameObject()->Name() + "\"");
    }
}

void ContainerFixRatio::Fit() {
    if (!changeTop && !changeBottom) return;
    const Scrumble::Game::GameManager* manager = Scrumble::Game::GameManager::instance;
    if (!manager) throw std::runtime_error("no application manager to read the notch margins from");
    if (!container) throw std::runtime_error("the object has no layout rectangle");
    const auto height = static_cast<float>(Engine::Screen::Height());
    if (height <= 0.f) throw std::runtime_error("the screen has no height");
    const auto shifted = [&](float absolute) {
        return anchorType == AnchorType::Bottom ? absolute + static_cast<float>(manager->notchBottom)
                                                : absolute - static_cast<float>(manager->notchTop);
    };
    if (changeTop) container->anchorMax.y = shifted(topAbsolute) / height;
    if (changeBottom) container->anchorMin.y = shifted(bottomAbsolute) / height;
}

void ContainerFixRatio::RemapReferences(const Engine::CloneMap& map) { map.Remap(container); }
