// Interface costs: generating the icon atlas, gathering a HUD-sized frame, and finding the pointer's target.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/AllocationCounter.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/World.h"
#include "ui/GameAtlas.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiSystem.h"

using namespace Engine;

namespace {

// Creates a child of `parent` and places it by a single anchor point, minimum and maximum being
// equal. `parent` is dereferenced at once and must not be null. Callers go on through gameObject()
// to add what the element draws.
RectTransform* Place(GameObject* parent, const std::string& name, glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
    GameObject* go = GameObject::Create(name, &parent->transform());
    auto* rt = go->AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = anchor;
    rt->anchoredPosition = position;
    rt->sizeDelta = size;
    return rt;
}

// Roughly the match HUD: a rank strip of 8 kart badges with crosses, a power-up button with its
// radial timer, a pause button, a count-down and a few outlined labels.
GameObject* BuildHud() {
    Screen::Set(1080, 1920);
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<CanvasScaler>()->matchWidthOrHeight = 1.f;
    GameObject* panel = Place(canvas, "PanelGame", {0.5f, 0.5f}, {0.f, 0.f}, {1080.f, 1920.f})->gameObject();
    panel->AddComponent<CanvasGroup>();
    const char* karts[] = {"Kart_Red", "Kart_Blue", "Kart_Green", "Kart_Yellow",
                           "Kart_Purple", "Kart_Orange", "Kart_Pink", "Kart_Teal"};
    for (int i = 0; i < 8; ++i) {
        // The offsets are symmetric about the anchor: i = 0 gives -420, i = 3 gives -60, i = 7
        // gives 420. Badges 100 wide at a step of 120 leave gaps of 20.
        GameObject* item = Place(panel, "Rank", {0.5f, 1.f}, {(i - 3.5f) * 120.f, -120.f}, {100.f, 100.f})->gameObject();
        item->AddComponent<Image>()->SetSprite(karts[i]);
        GameObject* cross = Place(item, "Cross", {0.5f, 0.5f}, {0.f, 0.f}, {80.f, 80.f})->gameObject();
        cross->AddComponent<Image>()->SetSprite("Cross");
        // Only i = 0, 3 and 6 keep their cross active, so the hierarchy also holds five inactive
        // images.
        cross->SetActive(i % 3 == 0);
    }
    GameObject* button = Place(panel, "PowerUp", {0.5f, 0.f}, {0.f, 220.f}, {260.f, 260.f})->gameObject();
    auto* back = button->AddComponent<Image>();
    back->SetSprite("Button_Rounded");
    back->type = ImageType::Sliced;
    GameObject* icon = Place(button, "Icon", {0.5f, 0.5f}, {0.f, 0.f}, {180.f, 180.f})->gameObject();
    icon->AddComponent<Image>()->SetSprite("PowerUp_SpeedBoost");
    GameObject* timer = Place(button, "Timer", {0.5f, 0.5f}, {0.f, 0.f}, {180.f, 180.f})->gameObject();
    auto* fill = timer->AddComponent<Image>();
    fill->SetSprite("SoftCircle");
    // Together with the sliced button and the plain icons, this puts three image set-ups into the
    // measured frame.
    fill->type = ImageType::Filled;
    fill->fillAmount = 0.6f;
    fill->color = {0.f, 0.f, 0.f, 0.4f};
    GameObject* pause = Place(panel, "Pause", {1.f, 1.f}, {-90.f, -260.f}, {120.f, 120.f})->gameObject();
    pause->AddComponent<Image>()->SetSprite("Pause");
    const char* labels[] = {"3", "Level 12", "Tutorial", "Push them all into the water!"};
    for (int i = 0; i < 4; ++i) {
        // The four labels get y = 300, 140, -20 and -180; at a height of 140 the step of 160 keeps
        // them from overlapping.
        GameObject* label = Place(panel, "Label", {0.5f, 0.5f}, {0.f, 300.f - i * 160.f}, {900.f, 140.f})->gameObject();
        auto* text = label->AddComponent<Text>();
        text->text = labels[i];
        text->fontSize = i == 0 ? 120 : 56;
        text->outline = true;
        text->outlineWidth = 5.f;
        text->shadow = i == 0;
        // Best fit is on for the longest string only, and its maximum equals the font size that
        // label already has.
        text->bestFit = i == 3;
        text->bestFitMaxSize = 56;
    }
    return canvas;
}

void BM_UiGenerateAtlas(benchmark::State& state) {
    // DoNotOptimize counts as a use of the result, so the compiler cannot drop the call.
    for (auto _ : state) benchmark::DoNotOptimize(Scrumble::Game::UI::GameAtlas::Generate());
}
BENCHMARK(BM_UiGenerateAtlas)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_UiBuildHudDrawList(benchmark::State& state) {
    World world;
    BuildHud();
    UiSystem& ui = UiSystem::Of(world);
    ui.BuildDrawList(); // glyphs rasterised, storage grown
    // Opened after the warm-up build, so that build's allocations stay out of the average.
    Bench::AllocationScope allocations;
    std::size_t triangles = 0;
    for (auto _ : state) {
        const UiDrawList& list = ui.BuildDrawList();
        // Three indices make one triangle. The value is overwritten on each pass, so the counter
        // reports the last frame, not a sum.
        triangles = list.Indices().size() / 3;
        benchmark::ClobberMemory();
    }
    // An average over all passes: 50 allocations in 1000 iterations give 0.05. The right side is
    // evaluated before the counter's entry is created, so that insertion is not counted.
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(allocations.Count()) / static_cast<double>(state.iterations()));
    state.counters["triangles"] = static_cast<double>(triangles);
    state.counters["commands"] = static_cast<double>(ui.DrawList().Commands().size());
}
BENCHMARK(BM_UiBuildHudDrawList)->Unit(benchmark::kMicrosecond);

void BM_UiRaycastHud(benchmark::State& state) {
    World world;
    BuildHud();
    UiSystem& ui = UiSystem::Of(world);
    // There is no warm-up call here, so whatever the first ray allocates is part of the average.
    Bench::AllocationScope allocations;
    // x = 540 is the middle of the 1080 wide screen, the column in which the power-up button and
    // the labels are anchored.
    for (auto _ : state) benchmark::DoNotOptimize(ui.Raycast({540.f, 300.f}));
    state.counters["allocs/ray"] =
        benchmark::Counter(static_cast<double>(allocations.Count()) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_UiRaycastHud)->Unit(benchmark::kMicrosecond);

} // namespace
