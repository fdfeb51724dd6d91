// The application manager: the tick list's clock, settings, screen measurements and small services.
#include <gtest/gtest.h>

#include "core/BoolPrefs.h"
#include "core/EventsManager.h"
#include "core/GameManager.h"
#include "core/GameTick.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "tests/support/GameTest.h"

using namespace Scrumble::Game;

namespace {

class GameManagerTest : public TestSupport::GameTest {
protected:
    // AddComponent hands back a manager that has already read its settings and measured the
    // screen, since the tests check both without running a frame. Screen and store values
    // therefore have to be set before this call.
    GameManager* Create() { return Engine::GameObject::Create("GameManager")->AddComponent<GameManager>(); }
};

struct ScreenCase {
    int width, height;
    glm::vec2 resolution;
    bool ipad, normal;
};

TEST_F(GameManagerTest, ScreenShapesGiveTheReferenceResolution) {
    const ScreenCase cases[] = {
        {1080, 1920, {1080, 1920}, false, true},
        {1080, 2340, {1080, 2340}, false, false},
        {1536, 2048, {1440, 1920}, true, true},
        {1000, 1500, {1280, 1920}, true, true},  // exactly 1.5 : 1 is tablet-shaped
        {1000, 1800, {1080, 1944}, false, false}, // exactly 1.8 : 1 is not normal
    };
    for (const ScreenCase& c : cases) {
        Engine::Screen::Set(c.width, c.height);
        GameManager* gm = Create();
        EXPECT_FLOAT_EQ(gm->currentResolution.x, c.resolution.x) << c.width << "x" << c.height;
        EXPECT_FLOAT_EQ(gm->currentResolution.y, c.resolution.y) << c.width << "x" << c.height;
        EXPECT_EQ(gm->isIpad, c.ipad) << c.width << "x" << c.height;
        EXPECT_EQ(gm->isNormalRatio, c.normal) << c.width << "x" << c.height;
        Engine::GameObject::Destroy(gm->gameObject()); // one manager at a time
        driver.Step();
    }
}

TEST_F(GameManagerTest, NotchesComeFromTheSafeAreaAndAreMeasuredAgainLater) {
    Engine::Screen::Set(1080, 2340, {0.f, 60.5f, 1080.f, 2180.9f}, 400.f);
    GameManager* gm = Create();
    EXPECT_EQ(gm->notchBottom, 60);
    EXPECT_EQ(gm->notchTop, 2340 - 2180 - 60);
    // The screen settles after start-up: measured again 0.2 s later.
    Engine::Screen::Set(1080, 1920);
    driver.RunFrames(13);
    EXPECT_EQ(gm->notchTop, 0);
    EXPECT_FLOAT_EQ(gm->currentResolution.y, 1920.f);
    EXPECT_TRUE(Logged(Engine::LogLevel::Debug, "<color=#FF0000>Is Ipad: False Screen Height: 2340"));
}

// Counts the runs of the tick list's first and last phase of the fixed step and of the frame pass.
struct TickCounter {
    int first = 0, last = 0, update = 0, frame = 0;
    glm::vec2 resolutionSeen{0.f}; // the manager's reference resolution when the update pass last ran
    void First() { ++first; }
    void Last() { ++last; }
    void Update() {
        ++update;
        if (GameManager::Instance()) resolutionSeen = GameManager::Instance()->currentResolution;
    }
    void Frame() { ++frame; }
    TickCounter() {
        GameTick::Register(TickPhase::KartMotion, this, &TickCounter::First);
        GameTick::Register(TickPhase::Profile, this, &TickCounter::Last);
        GameTick::Register(TickPhase::Screen, this, &TickCounter::Update);
        GameTick::Register(TickPhase::Sound, this, &TickCounter::Frame);
    }
    ~TickCounter() {
        GameTick::Unregister(TickPhase::KartMotion, this, &TickCounter::First);
        GameTick::Unregister(TickPhase::Profile, this, &TickCounter::Last);
        GameTick::Unregister(TickPhase::Screen, this, &TickCounter::Update);
        GameTick::Unregister(TickPhase::Sound, this, &TickCounter::Frame);
    }
};

TEST_F(GameManagerTest, DrivesTheTickListOncePerStepAndFrame) {
    TickCounter counter;
    Create();
    driver.RunFrames(6); // 0.1 s
    // The fixed step runs whole, once per physics step; the update and the late pass once per frame.
    EXPECT_EQ(counter.first, counter.last);
    EXPECT_NEAR(counter.first, 5, 1);
    EXPECT_EQ(counter.update, 6);
    EXPECT_EQ(counter.frame, 6);
}

TEST_F(GameManagerTest, TheUpdatePassSeesAResizedWindowMeasuredInTheSameFrame) {
    TickCounter counter;
    Create();
    driver.Step();
    EXPECT_EQ(counter.resolutionSeen, glm::vec2(1080.f, 1920.f));
    Engine::Screen::Set(1080, 2400); // a taller phone: the width is kept, the height grows
    driver.Step();
    EXPECT_EQ(counter.resolutionSeen, glm::vec2(1080.f, 2400.f));
}

TEST_F(GameManagerTest, ASecondManagerRefusesAndTicksNothing) {
    TickCounter counter;
    GameManager* first = Create();
    GameManager* second = Create();
    EXPECT_TRUE(Logged(Engine::LogLevel::Error, "GameManager: one already runs"));
    EXPECT_FALSE(second->Enabled());
    driver.RunFrames(6);
    EXPECT_NEAR(counter.first, 5, 1); // not twice as many
    EXPECT_EQ(counter.update, 6);
    EXPECT_EQ(counter.frame, 6);
    // The refused one going away leaves the first in charge and subscribed.
    Engine::GameObject::Destroy(second->gameObject());
    driver.Step();
    EXPECT_EQ(GameManager::Instance(), first);
    first->isSoundOn = false;
    EventsManager::CastChangeSound();
    EXPECT_FALSE(BoolPrefs::GetBool("SOUND_ACTIVE", true));
}

TEST_F(GameManagerTest, SettingsReadWithDefaultsAndBoolsAreExactlyOne) {
    // On/off settings are stored as floats, and a value counts as on when it equals 1. With 0.5
    // the flag must read false, although a plain non-zero test would call it true.
    store->SetFloat("SOUND_ACTIVE", 0.5f);
    store->SetFloat("MUSIC_ACTIVE", 1.f);
    store->SetInt("FTUE_STEP", 3);
    GameManager* gm = Create();
    EXPECT_FALSE(gm->isSoundOn);
    EXPECT_TRUE(gm->isMusicOn);
    EXPECT_TRUE(gm->isNotificationsOn); // absent: default true
    EXPECT_EQ(gm->ftueStep, 3);
    EXPECT_FALSE(BoolPrefs::GetBool("NOTIFICATION_ACTIVE")); // absent, no default: false

    gm->isSoundOn = true;
    gm->isMusicOn = false;
    // The flags have changed in memory so far; the store is checked after this event, which makes
    // the manager write them as 1 and 0.
    EventsManager::CastChangeSound();
    EXPECT_FLOAT_EQ(store->GetFloat("SOUND_ACTIVE"), 1.f);
    EXPECT_FLOAT_EQ(store->GetFloat("MUSIC_ACTIVE"), 0.f);
    gm->ftueStep = 5;
    gm->UpdateGameStepInfo();
    EXPECT_EQ(store->GetInt("FTUE_STEP"), 5);
}

TEST_F(GameManagerTest, PauseToggleAndSmallServices) {
    GameManager* gm = Create();
    gm->DoPause();
    EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 0.f);
    EXPECT_TRUE(gm->isPaused);
    gm->DoPause();
    EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 1.f);
    EXPECT_FALSE(gm->isPaused);

    int wins100 = 0, wins0 = 0;
    // A chance of 100 has to win every draw. For a chance of 0 one win in a thousand is tolerated,
    // because the draw may land exactly on the limit.
    for (int i = 0; i < 1000; ++i) {
        wins100 += gm->Lotery(100.f);
        wins0 += gm->Lotery(0.f);
    }
    EXPECT_EQ(wins100, 1000);
    EXPECT_LE(wins0, 1);
    // This is the well-known MD5 result for "abc", which fixes the output as 32 lower-case hex
    // digits.
    EXPECT_EQ(gm->GetMd5Hash("abc"), "900150983cd24fb0d6963f7d28e17f72");
}

TEST_F(GameManagerTest, SecondManagerDoesNotReplaceTheFirstAndDestroyClearsInstance) {
    GameManager* first = Create();
    Create();
    EXPECT_EQ(GameManager::Instance(), first);
    EXPECT_EQ(first->gameObject()->Scene(), Engine::World::kPersistentScene);
    // Destruction takes effect during the next step, hence the Step() before the check. The second
    // manager is still alive then, yet it does not take over as the instance.
    Engine::GameObject::Destroy(first->gameObject());
    driver.Step();
    EXPECT_EQ(GameManager::Instance(), nullptr);
}

} // namespace

#include "engine/render/Camera.h"
#include "utils/TorvoUtils.h"

namespace {

class GameManagerCameraTest : public TestSupport::GameTest {};

TEST_F(GameManagerCameraTest, WorldPointsComeFromTheMainCamera) {
    Engine::GameObject* cameraObject = Engine::GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->transform().SetPosition({3.f, -4.f, -10.f});
    // The camera has to exist before the manager is added, because worldDelimeters is checked with
    // no frame in between.
    cameraObject->AddComponent<Engine::Camera>();
    auto* gm = Engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
    // At depth 0 the lower-left corner sits at the camera itself.
    EXPECT_NEAR(gm->worldDelimeters.x, 3.f, 1e-3f);
    // The camera's y is -4 but the expected value is +4: the vertical limit comes out with the
    // opposite sign, while x keeps its own.
    EXPECT_NEAR(gm->worldDelimeters.y, 4.f, 1e-3f);
    // The screen's centre looks straight ahead onto the plane z = 0.
    const glm::vec3 p = TorvoUtils::GetWorldPos({540.f, 960.f});
    // (540, 960) is the middle of a 1080x1920 screen, so the ray runs along the camera's axis and
    // keeps its x and y.
    EXPECT_NEAR(p.x, 3.f, 1e-3f);
    EXPECT_NEAR(p.y, -4.f, 1e-3f);
    EXPECT_NEAR(p.z, 0.f, 1e-4f);
}

} // namespace
