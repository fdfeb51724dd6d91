// The player's profile: first launch, loading, change events and throttled saving.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/EventsManager.h"
#include "core/PlayerManager.h"
#include "engine/GameObject.h"
#include "tests/support/GameTest.h"

using namespace Scrumble::Game;

namespace {

class PlayerManagerTest : public TestSupport::GameTest {
protected:
    PlayerManagerTest() { EventsManager::OnGoldUpdated.Subscribe(this, &PlayerManagerTest::OnGold); }
    ~PlayerManagerTest() override { EventsManager::OnGoldUpdated.Unsubscribe(this, &PlayerManagerTest::OnGold); }
    void OnGold(std::int32_t change) { goldChanges.push_back(change); }
    PlayerManager* Create() { return Engine::GameObject::Create("Player")->AddComponent<PlayerManager>(); }
    std::vector<std::int32_t> goldChanges;
};

constexpr const char* kNewProfile = R"({"_level":1,"_coins":100,"_gems":100,"_lifes":100,"tutorialCompleted":false})";

TEST_F(PlayerManagerTest, FirstLaunchCreatesTheProfileAndWritesItAfterHalfASecond) {
    PlayerManager* pm = Create();
    EXPECT_EQ(PlayerManager::instance, pm);
    EXPECT_EQ(pm->Level(), 1);
    EXPECT_EQ(pm->Coins(), 100);
    EXPECT_EQ(pm->Gems(), 100);
    EXPECT_EQ(pm->Lifes(), 100);
    EXPECT_FALSE(pm->tutorialCompleted);
    EXPECT_EQ(goldChanges, (std::vector<std::int32_t>{100}));

    // The manager is ticked by the hub; relay frames the way the app manager does.
    auto tick = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            driver.Step();
            EventsManager::CastUpdate();
        }
    };
    tick(29); // just under 0.5 s: not yet
    EXPECT_FALSE(store->HasKey("PLAYER_DATA"));
    tick(2);
    EXPECT_EQ(store->GetString("PLAYER_DATA"), kNewProfile);
    EXPECT_FALSE(pm->hasToSave);
}

TEST_F(PlayerManagerTest, StoredProfileLoadsWithoutEventOrWrite) {
    store->SetString("PLAYER_DATA", R"({"_level":4,"_coins":250,"_gems":7,"_lifes":3,"tutorialCompleted":true})");
    PlayerManager* pm = Create();
    EXPECT_EQ(pm->Coins(), 250);
    EXPECT_EQ(pm->Level(), 4);
    EXPECT_TRUE(pm->tutorialCompleted);
    EXPECT_TRUE(goldChanges.empty());
    EXPECT_FALSE(pm->hasToSave);
}

TEST_F(PlayerManagerTest, AbsentMembersKeepTheirValuesAndUnknownOnesAreIgnored) {
    store->SetString("PLAYER_DATA", R"({"_level":2,"_coins":5,"bonus":9})");
    PlayerManager* pm = Create();
    EXPECT_EQ(pm->Gems(), 0); // a fresh component's value
    EXPECT_EQ(pm->Coins(), 5);
    EXPECT_EQ(pm->ToJson(), R"({"_level":2,"_coins":5,"_gems":0,"_lifes":0,"tutorialCompleted":false})");
}

TEST_F(PlayerManagerTest, SettingCoinsRaisesTheChange) {
    PlayerManager* pm = Create();
    goldChanges.clear();
    pm->SetCoins(130);
    EXPECT_EQ(goldChanges, (std::vector<std::int32_t>{30}));
}

TEST_F(PlayerManagerTest, ManySaveRequestsInABurstMakeOneWrite) {
    store->SetString("PLAYER_DATA", kNewProfile);
    PlayerManager* pm = Create();
    pm->SetGems(7);
    int writes = 0;
    for (int frame = 0; frame < 90; ++frame) {
        if (frame < 12) pm->SaveData(); // a dozen requests within 0.2 s
        const bool pending = pm->hasToSave;
        driver.Step();
        EventsManager::CastUpdate();
        if (pending && !pm->hasToSave) ++writes;
    }
    EXPECT_EQ(writes, 1);
    EXPECT_EQ(store->GetString("PLAYER_DATA"),
              R"({"_level":1,"_coins":100,"_gems":7,"_lifes":100,"tutorialCompleted":false})");
}

TEST_F(PlayerManagerTest, UnreadableProfileIsBackedUpBeforeAnySaveCanOverwriteIt) {
    const std::string broken = R"({"_level":3,"_coins":)";
    store->SetString("PLAYER_DATA", broken);
    PlayerManager* pm = Create();
    EXPECT_EQ(pm->Coins(), 0);
    EXPECT_EQ(store->GetString("PLAYER_DATA.corrupt"), broken);
    EXPECT_TRUE(Logged(Engine::LogLevel::Error, "PLAYER_DATA.corrupt"));
    EXPECT_TRUE(goldChanges.empty());
}

TEST_F(PlayerManagerTest, MistypedMemberIsReportedAndLeftAlone) {
    store->SetString("PLAYER_DATA", R"({"_level":3,"_coins":"lots","tutorialCompleted":1})");
    PlayerManager* pm = Create();
    EXPECT_EQ(pm->Level(), 3);
    EXPECT_EQ(pm->Coins(), 0);
    EXPECT_FALSE(pm->tutorialCompleted);
    EXPECT_TRUE(Logged(Engine::LogLevel::Error, "_coins"));
}

TEST_F(PlayerManagerTest, ASecondProfileLoadsButStaysOffTheClock) {
    PlayerManager* first = Create();
    PlayerManager* second = Create();
    EXPECT_EQ(PlayerManager::instance, first);
    EXPECT_EQ(second->Coins(), 100);
}

TEST_F(PlayerManagerTest, AWaitingWriteIsDoneAtOnceWhenTheGameQuitsOrGoesAway) {
    struct Case {
        const char* name;
        std::function<void()> moment;
        bool written;
    };
    const std::vector<Case> cases = {
        {"quit", [&] { world->NotifyQuit(); }, true},
        {"hidden", [&] { world->NotifyPause(true); }, true},
        {"shown again", [&] { world->NotifyPause(false); }, false},
    };
    PlayerManager* pm = Create();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store->DeleteKey("PLAYER_DATA");
        pm->SetCoins(pm->Coins() + 1);
        c.moment();
        EXPECT_EQ(store->HasKey("PLAYER_DATA"), c.written);
        if (c.written) {
            EXPECT_FALSE(pm->hasToSave);
            ReopenStore(); // and durable, as the next launch reads it
            EXPECT_NE(store->GetString("PLAYER_DATA").find("\"_coins\":" + std::to_string(pm->Coins())), std::string::npos);
        }
        pm->FlushSave();
    }
}

} // namespace
