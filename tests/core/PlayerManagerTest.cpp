// The player's profile: first launch, loading, change events and throttled saving.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/EventsManager.h"
#include "core/GameTick.h"
#include "core/PlayerManager.h"
#include "engine/GameObject.h"
#include "tests/support/GameTest.h"

using namespace Scrumble::Game;

namespace {

// Subscribes to the gold event before a test creates its manager, so changes raised during
// creation are recorded as well.
class PlayerManagerTest : public TestSupport::GameTest {
protected:
    PlayerManagerTest() { EventsManager::OnGoldUpdated.Subscribe(this, &PlayerManagerTest::OnGold); }
    // The event is static and outlives the fixture, so the handler must be removed before this
    // object goes.
    ~PlayerManagerTest() override { EventsManager::OnGoldUpdated.Unsubscribe(this, &PlayerManagerTest::OnGold); }
    // Receives the difference, not the new total.
    void OnGold(std::int32_t change) { goldChanges.push_back(change); }
    // The tests read the profile straight after this call without stepping a frame, so loading has
    // to be done by the time AddComponent returns.
    PlayerManager* Create() { return Engine::GameObject::Create("Player")->AddComponent<PlayerManager>(); }
    std::vector<std::int32_t> goldChanges;
};

// Compared as plain text, so member order and the lack of spaces count.
constexpr const char* kNewProfile = R"({"_level":1,"_coins":100,"_gems":100,"_lifes":100,"tutorialCompleted":false})";

TEST_F(PlayerManagerTest, FirstLaunchCreatesTheProfileAndWritesItAfterHalfASecond) {
    PlayerManager* pm = Create();
    EXPECT_EQ(PlayerManager::instance, pm);
    EXPECT_EQ(pm->Level(), 1);
    EXPECT_EQ(pm->Coins(), 100);
    EXPECT_EQ(pm->Gems(), 100);
    EXPECT_EQ(pm->Lifes(), 100);
    EXPECT_FALSE(pm->tutorialCompleted);
    // A new profile announces its starting coins as one change of 100, unlike a stored one, which
    // loads silently.
    EXPECT_EQ(goldChanges, (std::vector<std::int32_t>{100}));

    // The manager counts in the tick list's fixed step; run it the way the app manager does.
    auto tick = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            driver.Step();
            GameTick::RunFixedStep();
        }
    };
    // At 60 steps a second, 29 steps are about 0.48 s and 31 about 0.52 s. The write may fall on
    // either of the two steps around the half second, which leaves room for rounding.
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

TEST_F(PlayerManagerTest, SettingCoinsRaisesTheChange) {
    PlayerManager* pm = Create();
    // Drops the 100 raised by the new profile, so only 130 - 100 = 30 remains to be seen.
    goldChanges.clear();
    pm->SetCoins(130);
    EXPECT_EQ(goldChanges, (std::vector<std::int32_t>{30}));
}

TEST_F(PlayerManagerTest, ManySaveRequestsInABurstMakeOneWrite) {
    // A stored profile keeps the first-launch write out of the count.
    store->SetString("PLAYER_DATA", kNewProfile);
    PlayerManager* pm = Create();
    pm->SetGems(7);
    int writes = 0;
    // 90 frames are 1.5 s, long enough for a second write to show up if the requests were queued
    // one by one.
    for (int frame = 0; frame < 90; ++frame) {
        if (frame < 12) pm->SaveData(); // a dozen requests within 0.2 s
        // Sampled before the step, so a change from waiting to not waiting within one frame counts
        // as one write.
        const bool pending = pm->hasToSave;
        driver.Step();
        GameTick::RunFixedStep();
        if (pending && !pm->hasToSave) ++writes;
    }
    EXPECT_EQ(writes, 1);
    EXPECT_EQ(store->GetString("PLAYER_DATA"),
              R"({"_level":1,"_coins":100,"_gems":7,"_lifes":100,"tutorialCompleted":false})");
}

// Each stored text, what the profile reads back as, and the field its log line names ("" for none).
struct StoredProfile {
    std::string stored;
    std::string readsAs;
    std::string logged;
};

// A whole stored profile, and that profile with one member's stored text put in place of its own.
constexpr const char* kStoredProfile = R"({"_level":4,"_coins":250,"_gems":7,"_lifes":3,"tutorialCompleted":true})";
// Finds the quoted member name and skips it with its two quotes and colon (the + 3), then replaces
// everything up to the next comma or brace. For _gems that is the 7. The member must be present in
// kStoredProfile, and the text goes in as raw JSON, so a string needs its own quotes.
std::string WithMember(const std::string& member, const std::string& text) {
    std::string profile = kStoredProfile;
    const std::size_t start = profile.find("\"" + member + "\":") + member.size() + 3;
    profile.replace(start, profile.find_first_of(",}", start) - start, text);
    return profile;
}

// One member damaged: its stored text, the fresh value it reads as, and what the log line says.
struct DamagedMember {
    const char* member;
    const char* stored;
    const char* fresh;
    const char* logged;
};

TEST_F(PlayerManagerTest, EachDamagedFieldReadsAsTheFreshValueAndTheRestIsKept) {
    // Covers values beyond 32 bits (2147483648 is one too many), negative coins, level 0, a
    // fraction, a string and a number in place of a flag. The log shows the value as parsed, so
    // 1e30 appears as 1e+30.
    const DamagedMember damaged[] = {
        {"_level", "99999999999", "1", "_level = 99999999999"},
        {"_coins", "-500", "100", "_coins = -500"},
        {"_coins", "1e30", "100", "_coins = 1e+30"},
        {"_level", R"("x")", "1", "_level = \"x\""},
        {"_level", "0", "1", "_level = 0"},
        {"_gems", "2.5", "100", "_gems = 2.5"},
        {"_lifes", "2147483648", "100", "_lifes = 2147483648"},
        {"tutorialCompleted", "1", "false", "tutorialCompleted = 1"},
    };
    // The intact profile comes first as the counter-check: it must log nothing and leave no
    // .corrupt copy.
    std::vector<StoredProfile> cases = {{kStoredProfile, kStoredProfile, ""}};
    // The expected text differs from the stored one in the damaged member alone, which shows that
    // the other four are kept.
    for (const DamagedMember& d : damaged)
        cases.push_back({WithMember(d.member, d.stored), WithMember(d.member, d.fresh), d.logged});
    // Members missing, and records that are no profile at all.
    cases.insert(cases.end(), {
        {R"({"_level":4,"_coins":250,"_lifes":3,"tutorialCompleted":true,"bonus":9})",
         R"({"_level":4,"_coins":250,"_gems":100,"_lifes":3,"tutorialCompleted":true})", "has no _gems"},
        {R"({"_level":4,"_coins":250,"_gems":7,"_lifes":3})",
         R"({"_level":4,"_coins":250,"_gems":7,"_lifes":3,"tutorialCompleted":false})", "has no tutorialCompleted"},
        {R"({"_level":3,"_coins":)", kNewProfile, "PLAYER_DATA.corrupt"},
        {"[1,2,3]", kNewProfile, "PLAYER_DATA.corrupt"},
        {"", kNewProfile, "PLAYER_DATA.corrupt"},
    });
    for (const StoredProfile& c : cases) {
        // Also removes the .corrupt copy of the previous case, which would otherwise hide a
        // missing one.
        store->DeleteAll();
        logLines.clear();
        goldChanges.clear();
        store->SetString("PLAYER_DATA", c.stored);
        PlayerManager* pm = Create();
        EXPECT_EQ(pm->ToJson(), c.readsAs) << c.stored;
        EXPECT_TRUE(goldChanges.empty()) << c.stored;
        EXPECT_FALSE(pm->hasToSave) << c.stored;
        EXPECT_EQ(store->GetString("PLAYER_DATA"), c.stored) << "the record itself waits for the next save";
        if (c.logged.empty()) {
            EXPECT_TRUE(logLines.empty()) << c.stored;
            EXPECT_FALSE(store->HasKey("PLAYER_DATA.corrupt")) << c.stored;
        } else {
            EXPECT_EQ(logLines.size(), 1u) << c.stored;
            EXPECT_TRUE(Logged(Engine::LogLevel::Error, c.logged) || Logged(Engine::LogLevel::Warning, c.logged))
                << c.stored << " should log " << c.logged;
            // A member that is merely absent still gives one log line, but the copy under .corrupt
            // is expected only for damaged text.
            if (c.logged.rfind("has no", 0) != 0) {
                EXPECT_EQ(store->GetString("PLAYER_DATA.corrupt"), c.stored) << c.stored;
            }
        }
        // The manager is destroyed and a frame stepped before the next case, so the next one isn't
        // created as a second profile beside it.
        Engine::GameObject::Destroy(pm->gameObject());
        driver.Step();
    }
}

// Absent members are treated differently here than at creation: a new manager gives a missing
// _gems the fresh 100, while a reload keeps the 7 already held.
TEST_F(PlayerManagerTest, AReloadLeavesAbsentMembersAsTheyAre) {
    PlayerManager* pm = Create();
    pm->SetGems(7);
    store->SetString("PLAYER_DATA", R"({"_level":2,"_coins":5})");
    pm->LoadUser();
    EXPECT_EQ(pm->Gems(), 7);
    EXPECT_EQ(pm->Coins(), 5);
}

TEST_F(PlayerManagerTest, ASecondProfileLoadsButStaysOffTheClock) {
    PlayerManager* first = Create();
    PlayerManager* second = Create();
    // The first manager keeps the instance; the second one still reads a full profile of its own.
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
        // Without the key, finding it again proves that this case's moment wrote it.
        store->DeleteKey("PLAYER_DATA");
        // Any change of coins makes a write wait, and the new total differs from case to case, so
        // an older record can't pass for this one.
        pm->SetCoins(pm->Coins() + 1);
        c.moment();
        EXPECT_EQ(store->HasKey("PLAYER_DATA"), c.written);
        if (c.written) {
            EXPECT_FALSE(pm->hasToSave);
            // Opens the store anew, so the check reads what was really saved and not what was only
            // held in memory.
            ReopenStore(); // and durable, as the next launch reads it
            EXPECT_NE(store->GetString("PLAYER_DATA").find("\"_coins\":" + std::to_string(pm->Coins())), std::string::npos);
        }
        // Being shown again leaves the write waiting; flushing it here means that no case hands a
        // pending save to the next.
        pm->FlushSave();
    }
}

} // namespace
