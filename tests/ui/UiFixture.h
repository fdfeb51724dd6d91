#pragma once
// Fixture of the interface tests: the game's managers (frame relay, tuning, profile, match state),
// a match flow that records what the screens ask of it, the whole interface built as the start-up
// builds it, and helpers that run the headless frame driver by seconds and press the screen the
// way a finger would.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "core/PlayerManager.h"
#include "engine/platform/Input.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiSystem.h"
#include "karts/KartTemplates.h"
#include "tests/karts/KartFixture.h"
#include "tests/support/HubSubscriptions.h"
#include "ui/PanelTutorial.h"
#include "ui/IMatchFlow.h"
#include "ui/MenuDirector.h"
#include "ui/MenuInterfaceBuilder.h"
#include "ui/PanelCinematic.h"
#include "ui/PanelFade.h"
#include "ui/PanelGame.h"
#include "ui/PanelGameOver.h"
#include "ui/PanelLevelSelector.h"
#include "ui/PanelMenu.h"
#include "ui/PanelNotifications.h"
#include "ui/PanelPause.h"
#include "ui/PanelSettings.h"
#include "ui/widgets/FlexibleUIButton.h"

namespace UiTesting {

using namespace Scrumble::Game;
using namespace Scrumble::Game::UI;

// Records the screens' requests to the match director, in order.
class RecordingFlow : public IMatchFlow {
public:
    void StartGame() override { calls.push_back("StartGame"); }
    void StartGameAtLevel(std::int32_t level) override { calls.push_back("StartGameAtLevel " + std::to_string(level)); }
    void RepeatLevel() override { calls.push_back("RepeatLevel"); }
    std::vector<std::string> calls;
};

// Records the hub's pointer events in order: 'P' press, 'D' drag, 'T' tap, 'R' release.
class PointerEvents {
public:
    PointerEvents() {
        _hub.Add(EventsManager::OnPress, this, &PointerEvents::Press);
        _hub.Add(EventsManager::OnDrag, this, &PointerEvents::Drag);
        _hub.Add(EventsManager::OnTap, this, &PointerEvents::Tap);
        _hub.Add(EventsManager::OnRelease, this, &PointerEvents::Release);
    }

    std::string kinds;
    std::vector<PointerEventData> data;

private:
    void Record(char kind, const PointerEventData& d) {
        kinds += kind;
        data.push_back(d);
    }
    void Press(const PointerEventData& d) { Record('P', d); }
    void Drag(const PointerEventData& d) { Record('D', d); }
    void Tap(const PointerEventData& d) { Record('T', d); }
    void Release(const PointerEventData& d) { Record('R', d); }
    TestSupport::HubSubscriptions _hub; // last: it unsubscribes before the records go
};

class UiFixture : public KartTesting::KartFixture {
protected:
    UiFixture() {
        profile = Engine::GameObject::Create("PlayerManager")->AddComponent<PlayerManager>();
        IMatchFlow::instance = &flow;
    }
    ~UiFixture() override { IMatchFlow::instance = nullptr; }

    MenuInterface& Build() {
        ui = BuildMenuInterface(nullptr);
        return ui;
    }
    // Built and past the director's creation: the hides it asks for at creation (a fading HUD
    // deactivates 0.4 s later) are over, as they are long before any match can start.
    MenuInterface& BuildSettled() {
        Build();
        Run(0.5);
        return ui;
    }
    // Whole frames of the headless driver covering `seconds`.
    void Run(double seconds) { driver.RunFrames(static_cast<int>(std::lround(seconds * 60.0))); }
    double Now() const { return world->GetClock().GameTime(); }

    // A finger on the screen, routed like real input in the next frame.
    void Down(glm::vec2 p, int id = 0) { Engine::Input::InjectPointerDown(id, p); }
    void Move(glm::vec2 p, int id = 0) { Engine::Input::InjectPointerMove(id, p); }
    void Up(glm::vec2 p, int id = 0) { Engine::Input::InjectPointerUp(id, p); }
    // A press and release on the centre of a rectangle, one frame each.
    void Tap(const Engine::RectTransform& rect) {
        const glm::vec2 at = rect.GetWorldRect().Center();
        Down(at);
        driver.Step();
        Up(at);
        driver.Step();
    }
    template <class T>
    void Tap(const T* component) {
        Tap(*component->gameObject()->template GetComponent<Engine::RectTransform>());
    }
    static bool Active(const Engine::Component* c) { return c && c->gameObject()->ActiveInHierarchy(); }

    PlayerManager* profile = nullptr;
    RecordingFlow flow;
    MenuInterface ui;
};

} // namespace UiTesting
