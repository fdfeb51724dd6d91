/*
 * Fills and animates the result screen shown when a match ends. Setup does the part that every
 * result shares: win or lose look, stars, buttons and confetti. ShowResult calls Setup first and
 * then adds the aims, the coin breakdown and the news line, so its own changes must come after
 * that call. The coin count runs through _shownCoins, which a tween writes and ShownCoins rounds
 * for the label. The button handlers hand over to the match flow or the menu director and hide the
 * panel.
 */
#include "ui/PanelGameOver.h"

#include <cmath>
#include <string>

#include <fmt/format.h>

#include "core/GameInfoManager.h"
#include "core/MatchState.h"
#include "engine/GameObject.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/IMatchFlow.h"
#include "ui/MenuDirector.h"
#include "ui/ResultButtons.h"
#include "ui/widgets/AtlasManager.h"
#include "ui/widgets/FlexibleUIButton.h"

namespace Scrumble::Game::UI {

namespace {
constexpr float kCoinsFrom = 0.6f;    // the count starts as the first star lands
constexpr float kCoinsSeconds = 1.2f; // and ends before the buttons pop

std::string Ordinal(std::int32_t place) {
    switch (place) {
    case 1: return "1st";
    case 2: return "2nd";
    case 3: return "3rd";
    default: return fmt::format("{}th", place);
    }
}
} // namespace

// A count of 0 or below is a loss, and that one flag picks the icons, the title and whether retry
// is offered.
void PanelGameOver::Setup(std::int32_t stars) {
    const bool win = stars > 0;
    Engine::SetObjectActive(winIcon, win);
    Engine::SetObjectActive(loseIcon, !win);
    Engine::SetObjectActive(retryButton, !win);
    if (titleText) titleText->text = win ? "You Win!" : "You Fell!";

    // Without a match state the level falls back to kTutorialLevel. Level 0 takes the branch
    // without stars below.
    const std::int32_t level = MatchState::current ? MatchState::current->CurrentLevel() : MatchState::kTutorialLevel;
    if (level != 0) {
        if (starsContainer) starsContainer->SetActive(true);
        Engine::SetObjectActive(tutorialText, false);
        for (std::size_t i = 0; i < starsList.size(); ++i) {
            Engine::Image* star = starsList[i];
            if (!star) continue;
            // Every star shrinks to nothing first, so a star earned in an earlier result does not
            // stay visible. With 2 stars, index 0 pops after 0.5 s and index 1 after 1.0 s, while
            // index 2 stays at scale 0.
            star->transform().SetLocalScale(glm::vec3(0.f));
            if (static_cast<std::int32_t>(i) < stars) {
                Engine::Tweens::Scale(&star->transform(), glm::vec3(1.f), 0.2f)
                    .SetDelay(static_cast<float>(i + 1) * 0.5f)
                    .SetEase(Engine::Ease::OutBack);
            }
        }
    } else {
        if (tutorialText) tutorialText->text = win ? "Tutorial Completed!" : "Try Again!";
        if (starsContainer) starsContainer->SetActive(false);
    }
    // The score of a match is shown only by ShowResult; a bare Setup shows none.
    if (scoreContainer) scoreContainer->SetActive(false);

    ResultButtons::Hide(retryButton);
    ResultButtons::Hide(nextLevelButton);
    ResultButtons::Hide(homeButton);
    ResultButtons::Pop(retryButton, 1.9f);
    ResultButtons::Pop(nextLevelButton, 1.9f);
    ResultButtons::Pop(homeButton, 2.0f);

    Show(0.f);
    if (win && confetiVFX) confetiVFX->Play();
}

void PanelGameOver::ShowResult(const ProgressManager::Result& result) {
    // Setup switches scoreContainer off, so it has to run before the container is switched on
    // again here.
    Setup(result.award.stars);
    if (scoreContainer) scoreContainer->SetActive(true);
    ShowAims(result);
    const MatchAward& award = result.award;
    if (coinsDetail) {
        std::string detail = fmt::format("{} place {}", Ordinal(result.outcome.place), award.placeCoins);
        // The shove part is added only when there were shoves. Second place paying 30 and two
        // shoves paying 10 read "2nd place 30   2 shoves 10"; a single shove drops the "s".
        if (result.outcome.shovesOff > 0)
            detail += fmt::format("   {} shove{} {}", result.outcome.shovesOff, result.outcome.shovesOff == 1 ? "" : "s",
                                  award.shoveCoins);
        coinsDetail->text = detail;
    }
    if (newsText) {
        // An opened level takes precedence over a new best, and a new best is announced only for a
        // won match. In other cases the text is replaced too, so old news does not linger.
        newsText->text = result.openedLevel > 0 ? fmt::format("Level {} is open!", result.openedLevel)
                         : result.newBest && result.outcome.won ? std::string("New best!")
                                                                : std::string();
    }
    CountCoins(award.Coins());
}

void PanelGameOver::ShowAims(const ProgressManager::Result& result) {
    const ProgressionParams* params = GameInfoManager::instance ? &GameInfoManager::instance->progressionParams : nullptr;
    const Engine::Sprite* lit = AtlasManager::instance ? AtlasManager::instance->GetSprite(Structs::AtlasType::UI, "StarMain") : nullptr;
    const Engine::Sprite* empty = AtlasManager::instance ? AtlasManager::instance->GetSprite(Structs::AtlasType::UI, "Star_Empty") : nullptr;
    // The loop ends at the shorter of the text list and the aims. The icon list may be shorter
    // still, so it has its own check below.
    for (std::size_t i = 0; i < aimTexts.size() && i < result.award.aimsMet.size(); ++i) {
        const bool met = result.award.aimsMet[i];
        if (aimTexts[i]) {
            std::string text = params ? params->StarRuleText(static_cast<std::int32_t>(i)) : std::string();
            // The shove count so far, so a player sees how close the aim was.
            if (i == 1 && params) text += fmt::format(" ({}/{})", result.outcome.shovesOff, params->starShoves);
            aimTexts[i]->text = text;
        }
        // An aim that was met in a lost match still gets the empty star, because lighting it needs
        // the win as well.
        if (i < aimIcons.size() && aimIcons[i]) aimIcons[i]->sprite = met && result.outcome.won ? lit : empty;
    }
}

void PanelGameOver::CountCoins(std::int32_t coins) {
    // The count starts again from 0 for each result, since the tween reads its current value from
    // this field. Without a label no tween starts and ShownCoins stays at 0.
    _shownCoins = 0.f;
    if (!finalScore) return;
    finalScore->text = "+0";
    Engine::Text* label = finalScore;
    Engine::Tweens::To<float>(
        finalScore, [this] { return _shownCoins; },
        [this, label](float value) {
            _shownCoins = value;
            // The label goes through ShownCoins, so text and accessor agree: a value of 12.6 shows
            // as "+13".
            label->text = fmt::format("+{}", ShownCoins());
        },
        static_cast<float>(coins), kCoinsSeconds)
        .SetDelay(kCoinsFrom)
        .SetEase(Engine::Ease::Linear);
}

std::int32_t PanelGameOver::ShownCoins() const { return static_cast<std::int32_t>(std::lround(_shownCoins)); }

void PanelGameOver::RetryLevel() {
    // The callback captures nothing, so the request does not depend on this panel's state when it
    // runs.
    FadeThenHide(0.5f, [] { IMatchFlow::RequestRepeatLevel(); });
}

void PanelGameOver::PlayAgain() {
    FadeThenHide(0.5f, [] { IMatchFlow::RequestStartGame(); });
}

void PanelGameOver::ReturnHome() {
    // No fade here: the director is asked first, and the panel hides even when there is no
    // director.
    if (MenuDirector::instance) MenuDirector::instance->ReturnHome();
    Hide();
}

void PanelGameOver::RemapReferences(const Engine::CloneMap& map) {
    PanelTransitions::RemapReferences(map);
    map.Remap(tutorialText, finalScore, winIcon, loseIcon, homeButton, retryButton, nextLevelButton,
              starsContainer);
    // The elements are taken by reference so that the list entries themselves are rewritten. A
    // widget pointer added to the panel needs its place in this method too.
    for (Engine::Image*& star : starsList) map.Remap(star);
    map.Remap(confetiVFX, titleText, scoreContainer, coinsDetail, newsText);
    for (Engine::Image*& icon : aimIcons) map.Remap(icon);
    for (Engine::Text*& text : aimTexts) map.Remap(text);
}

} // namespace Scrumble::Game::UI
