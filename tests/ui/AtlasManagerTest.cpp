// Sprites by name from the interface atlas, and kart icons as the tuning data spells them.
#include "tests/ui/UiFixture.h"

#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/UiSystem.h"
#include "ui/widgets/AtlasManager.h"

namespace UiTesting {
namespace {

// Checks sprite lookup through the manager against the interface atlas itself. GetSprite needs a
// known atlas type and a known name, GetIcon also accepts a name in another letter case, and both
// give null when nothing matches. The static instance follows the manager made last.
class AtlasManagerTest : public TestSupport::GameTest {
protected:
    AtlasManager* Make() { return Engine::GameObject::Create("Atlas")->AddComponent<AtlasManager>(); }
};

TEST_F(AtlasManagerTest, GivesTheAtlasSpriteOfANameAndNothingForUnknownNames) {
    AtlasManager* manager = Make();
    const Engine::SpriteAtlas& atlas = Engine::UiSystem::Current().Atlas();
    ASSERT_NE(atlas.Find("StarMain"), nullptr);
    EXPECT_EQ(manager->GetSprite(Structs::AtlasType::UI, "StarMain"), atlas.Find("StarMain"));
    EXPECT_EQ(manager->GetSprite(Structs::AtlasType::UI, "NoSuchSprite"), nullptr);
    // The name is known, so the null comes from the atlas type alone.
    EXPECT_EQ(manager->GetSprite(static_cast<Structs::AtlasType>(3), "StarMain"), nullptr);
}

TEST_F(AtlasManagerTest, KartIconsAreFoundWhateverTheirLetterCase) {
    AtlasManager* manager = Make();
    const Engine::Sprite* red = Engine::UiSystem::Current().FindSprite("Kart_Red");
    ASSERT_NE(red, nullptr);
    EXPECT_EQ(manager->GetIcon("Kart_Red"), red);
    EXPECT_EQ(manager->GetIcon("kart_red"), red);
    EXPECT_EQ(manager->GetIcon("kart_plaid"), nullptr);
    EXPECT_EQ(manager->GetIcon(""), nullptr);
}

TEST_F(AtlasManagerTest, TheLatestManagerIsTheInstanceAndDestroyingItClearsIt) {
    AtlasManager* first = Make();
    AtlasManager* second = Make();
    EXPECT_EQ(AtlasManager::instance, second);
    Engine::GameObject::Destroy(second->gameObject());
    // The step lets the destruction take effect before the instance is read.
    driver.Step();
    // The first manager still exists but does not take the instance back.
    EXPECT_EQ(AtlasManager::instance, nullptr);
    (void)first;
}

} // namespace
} // namespace UiTesting
