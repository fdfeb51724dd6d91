/*
 * Runs a caller's action between two alpha tweens on one image, the second chained to the end of
 * the first.
 */
#include "ui/PanelFade.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"

namespace Scrumble::Game::UI {

namespace {
Engine::Tween FadeTo(Engine::Image* image, float alpha, float duration) {
    return Engine::Tweens::Alpha(
               image, [image] { return image->color; }, [image](glm::vec4 c) { image->color = c; }, alpha, duration)
        .SetIgnoreTimeScale();
}
} // namespace

void PanelFade::DoFade(float duration, std::function<void()> finishFade) {
    Engine::Image* image = backImage;
    // Without an image there is nothing to cover the screen, but the action still runs, at once,
    // so the change it makes is not lost.
    if (!image) {
        if (finishFade) finishFade();
        return;
    }
    FadeTo(image, 1.f, duration).OnComplete([image, duration, finishFade = std::move(finishFade)] {
        if (finishFade) finishFade();
        FadeTo(image, 0.f, duration);
    });
}

void PanelFade::RemapReferences(const Engine::CloneMap& map) { map.Remap(backImage); }

} // namespace Scrumble::Game::UI
