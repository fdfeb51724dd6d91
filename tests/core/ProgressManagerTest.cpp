// Progress across matches: the order levels open in, the next level to beat, what a match pays
// and keeps, purchases of kart skins, and records that come back damaged or after a restart.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/EventsManager.h"
#include "core/GameInfoManager.h"
#include "core/PlayerManager.h"
#include "core/ProgressManager.h"
#include "engine/GameObject.h"
#include "tests/support/GameTest.h"

using namespace Scrumble::Game;

namespace {

class ProgressManagerTest : public TestSupport::GameTest {
protected:
    ProgressManagerTest() {
        info = Engine::GameObject::Create("GameInfoManager")->AddComponent<GameInfoManager>();
        EventsManager::OnGoldUpdated.Subscribe(this, &ProgressManagerTest::OnGold);
    }
    ~ProgressManagerTest() override { EventsManager::OnGoldUpdated.Unsubscribe(this, &ProgressManagerTest::OnGold); }
    void OnGold(std::int32_t change) { goldChanges.push_back(change); }

    // The profile and the progress as a launch creates them, from what the store holds.
    void Launch() {
        if (profile) Engine::GameObject::Destroy(profile->gameObject());
        if (progress) Engine::GameObject::Destroy(progress->gameObject());
        driver.Step();
        profile = Engine::GameObject::Create("PlayerManager")->AddComponent<PlayerManager>();
        progress = Engine::GameObject::Create("ProgressManager")->AddComponent<ProgressManager>();
    }
    // The next launch: everything written is synced, the store opened anew from its file.
    void Restart() {
        store->Save();
        ReopenStore();
        Launch();
    }
    MatchOutcome Outcome(int level, bool won, int shoves = 0, float floorLeft = 0.2f) const {
        MatchOutcome o;
        o.level = level;
        o.won = won;
        o.place = won ? 1 : 3;
        o.shovesOff = shoves;
        o.floorLeft = floorLeft;
        return o;
    }
    int Last() const { return static_cast<int>(info->levelProgression.levels.size()) - 1; }
    const std::string& Skin(std::size_t i) const { return info->gameplayParams.playersSkins[i]; }
    int Price(std::size_t i) const { return info->progressionParams.skinPrices[i]; }
    int Warnings() const {
        int n = 0;
        for (const auto& [level, line] : logLines) n += level == Engine::LogLevel::Warning ? 1 : 0;
        return n;
    }

    GameInfoManager* info = nullptr;
    PlayerManager* profile = nullptr;
    ProgressManager* progress = nullptr;
    std::vector<std::int32_t> goldChanges;
};

TEST_F(ProgressManagerTest, LevelsOpenOneByOneAfterTheTutorialAndPlayGoesToTheNextToBeat) {
    Launch();
    EXPECT_EQ(progress->HighestOpen(), 0); // before the tutorial nothing is open
    EXPECT_FALSE(progress->IsOpen(1));
    profile->tutorialCompleted = true;
    EXPECT_EQ(progress->HighestOpen(), 1);
    EXPECT_TRUE(progress->IsOpen(1));
    EXPECT_FALSE(progress->IsOpen(2));
    EXPECT_EQ(progress->NextLevel(), 1);

    EXPECT_EQ(progress->RecordMatch(Outcome(1, false)).openedLevel, 0); // a loss opens nothing
    EXPECT_FALSE(progress->IsOpen(2));
    EXPECT_EQ(progress->RecordMatch(Outcome(1, true)).openedLevel, 2);
    EXPECT_EQ(profile->Level(), 2); // the profile's level is the highest open level
    EXPECT_EQ(progress->NextLevel(), 2);
    EXPECT_EQ(progress->RecordMatch(Outcome(1, true)).openedLevel, 0); // winning it again opens nothing more
    EXPECT_FALSE(progress->IsOpen(3));

    for (int level = 2; level <= Last(); ++level) progress->RecordMatch(Outcome(level, true));
    EXPECT_EQ(profile->Level(), Last()); // the last win opens nothing past the list
    EXPECT_TRUE(progress->IsOpen(Last()));
    // Every level open and won: Play draws any of them.
    std::vector<bool> drawn(static_cast<std::size_t>(Last()) + 1, false);
    for (int i = 0; i < 200; ++i) drawn[static_cast<std::size_t>(progress->NextLevel())] = true;
    EXPECT_FALSE(drawn[0]);
    for (int level = 1; level <= Last(); ++level) EXPECT_TRUE(drawn[static_cast<std::size_t>(level)]) << level;
}

TEST_F(ProgressManagerTest, AMatchPaysItsCoinsKeepsTheBestAndAllOfItSurvivesARestart) {
    Launch();
    profile->tutorialCompleted = true;
    goldChanges.clear();
    const ProgressManager::Result& first = progress->RecordMatch(Outcome(1, true, 2, 0.7f));
    EXPECT_EQ(first.award.stars, 3);
    EXPECT_TRUE(first.newBest);
    EXPECT_EQ(profile->Coins(), 100 + first.award.Coins());
    EXPECT_EQ(goldChanges, (std::vector<std::int32_t>{first.award.Coins()}));
    EXPECT_FALSE(profile->hasToSave); // written at once, with the records
    const ProgressManager::Result& worse = progress->RecordMatch(Outcome(1, true));
    EXPECT_EQ(worse.award.stars, 1);
    EXPECT_FALSE(worse.newBest);
    EXPECT_EQ(progress->Records().Of(1).stars, 3);
    progress->RecordMatch(Outcome(2, false, 1));
    EXPECT_EQ(progress->Records().Of(2).place, 3);
    EXPECT_EQ(progress->TotalStars(), 3);
    EXPECT_EQ(progress->PossibleStars(), 3 * Last());
    const int coins = profile->Coins();

    Restart();
    EXPECT_EQ(profile->Coins(), coins);
    EXPECT_EQ(profile->Level(), 2);
    EXPECT_EQ(progress->Records().Of(1).stars, 3);
    EXPECT_EQ(progress->Records().Of(2).stars, 0);
    EXPECT_EQ(progress->Records().Of(2).place, 3);
    EXPECT_EQ(progress->NextLevel(), 2);
    EXPECT_EQ(Warnings(), 0);
}

TEST_F(ProgressManagerTest, APurchaseNeedsTheCoinsAndIsStoredWithThemInOneWrite) {
    Launch();
    ASSERT_GT(Price(1), profile->Coins()); // a fresh profile cannot buy the second skin yet
    goldChanges.clear();
    EXPECT_EQ(progress->Buy(Skin(1)), ProgressManager::Purchase::TooFewCoins);
    EXPECT_EQ(profile->Coins(), 100);
    EXPECT_TRUE(goldChanges.empty());
    EXPECT_FALSE(progress->KartGarage().Owns(Skin(1)));
    EXPECT_EQ(progress->KartGarage().Worn(), Skin(0));
    EXPECT_FALSE(store->HasKey("GARAGE")); // a refusal writes nothing
    EXPECT_EQ(progress->Buy("skin_gold"), ProgressManager::Purchase::UnknownSkin);
    EXPECT_EQ(progress->Buy(Skin(0)), ProgressManager::Purchase::AlreadyOwned);
    EXPECT_FALSE(progress->Wear(Skin(1))); // nor can it be worn unbought

    profile->SetCoins(Price(1) + 5);
    goldChanges.clear();
    EXPECT_EQ(progress->Buy(Skin(1)), ProgressManager::Purchase::Bought);
    EXPECT_EQ(profile->Coins(), 5);
    EXPECT_EQ(goldChanges, (std::vector<std::int32_t>{-Price(1)}));
    EXPECT_EQ(progress->KartGarage().Worn(), Skin(1)); // put on as it is bought
    EXPECT_FALSE(profile->hasToSave);
    EXPECT_NE(store->GetString("PLAYER_DATA").find(R"("_coins":5,)"), std::string::npos);
    EXPECT_EQ(store->GetString("GARAGE"), R"({"owned":[")" + Skin(0) + R"(",")" + Skin(1) + R"("],"worn":")" + Skin(1) + R"("})");
    EXPECT_EQ(progress->Buy(Skin(1)), ProgressManager::Purchase::AlreadyOwned);
    EXPECT_EQ(profile->Coins(), 5);

    EXPECT_TRUE(progress->Wear(Skin(0)));
    Restart();
    EXPECT_TRUE(progress->KartGarage().Owns(Skin(1)));
    EXPECT_EQ(progress->KartGarage().Worn(), Skin(0));
    EXPECT_EQ(profile->Coins(), 5);
}

TEST_F(ProgressManagerTest, CoinsStayWithinZeroAndThirtyTwoBits) {
    Launch();
    profile->SetCoins(-40);
    EXPECT_EQ(profile->Coins(), 0);
    profile->tutorialCompleted = true;
    profile->SetCoins(2147483640);
    progress->RecordMatch(Outcome(1, true, 3));
    EXPECT_EQ(profile->Coins(), 2147483647);
}

// A damaged record keeps what can be read; the rest falls back to what the profile's level
// says (every level below it was won once), with one log line and the text kept aside.
TEST_F(ProgressManagerTest, ADamagedRecordKeepsWhatCanBeReadAndNeverLocksAnOpenLevel) {
    struct Case {
        const char* what;
        const char* records;
        std::vector<int> stars; // levels 1-5 after loading
    };
    const Case cases[] = {
        {"not JSON", R"({"1":{"stars":3,"pla)", {1, 1, 1, 0, 0}},
        {"not an object", R"([3,3,3])", {1, 1, 1, 0, 0}},
        {"one entry damaged", R"({"1":{"stars":"three","place":1},"2":{"stars":3,"place":1},"5":{"stars":2,"place":2}})",
         {1, 3, 1, 0, 0}},
        {"stars out of range", R"({"1":{"stars":9,"place":1},"3":{"stars":2,"place":1}})", {1, 1, 2, 0, 0}},
        {"a place missing", R"({"2":{"stars":2}})", {1, 1, 1, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        store->DeleteAll();
        store->SetString("PLAYER_DATA", R"({"_level":4,"_coins":80,"_gems":1,"_lifes":1,"tutorialCompleted":true})");
        store->SetString("LEVEL_RECORDS", c.records);
        logLines.clear();
        Launch();
        for (int level = 1; level <= 5; ++level)
            EXPECT_EQ(progress->Records().Of(level).stars, c.stars[static_cast<std::size_t>(level - 1)]) << "level " << level;
        for (int level = 1; level <= 4; ++level) EXPECT_TRUE(progress->IsOpen(level)) << level;
        EXPECT_FALSE(progress->IsOpen(5));
        EXPECT_EQ(progress->NextLevel(), 4);
        EXPECT_EQ(Warnings(), 1);
        EXPECT_EQ(store->GetString("LEVEL_RECORDS.corrupt"), c.records);
        EXPECT_EQ(profile->Coins(), 80);
    }
}

TEST_F(ProgressManagerTest, ADamagedGarageKeepsTheSkinsItCanNameAndADamagedProfileGetsItsLevelsBack) {
    store->SetString("PLAYER_DATA", R"({"_level":"x","_coins":80,"_gems":1,"_lifes":1,"tutorialCompleted":true})");
    store->SetString("LEVEL_RECORDS", R"({"1":{"stars":2,"place":1},"2":{"stars":1,"place":1},"3":{"stars":0,"place":2}})");
    store->SetString("GARAGE", R"({"owned":[")" + Skin(2) + R"(",7,"skin_gone"],"worn":"skin_gone"})");
    Launch();
    // The records show levels 1 and 2 won: level 3 is open again although the profile's level was lost.
    EXPECT_EQ(profile->Level(), 3);
    EXPECT_EQ(progress->NextLevel(), 3);
    EXPECT_TRUE(progress->KartGarage().Owns(Skin(0)));
    EXPECT_TRUE(progress->KartGarage().Owns(Skin(2)));
    EXPECT_EQ(progress->KartGarage().OwnedCount(), 2u);
    EXPECT_EQ(progress->KartGarage().Worn(), Skin(0));
    EXPECT_TRUE(Logged(Engine::LogLevel::Warning, "The stored GARAGE is damaged"));
    EXPECT_TRUE(Logged(Engine::LogLevel::Warning, "level 3 is open again"));
}

} // namespace
