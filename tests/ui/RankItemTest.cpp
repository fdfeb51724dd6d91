// One rank badge: the kart's icon, crossed out when it falls, clean again when set up again.
#include "tests/ui/UiFixture.h"

#include "engine/ui/UiSystem.h"
#include "ui/widgets/AtlasManager.h"
#include "ui/widgets/RankItem.h"

namespace UiTesting {
namespace {

// Takes one badge through a whole cycle of set up, crossed out and set up again. The badge is
// built by hand with its two images as child objects, and an atlas manager is created before the
// first Setup.
class RankItemTest : public TestSupport::GameTest {};

TEST_F(RankItemTest, SetupShowsTheIconDisableCrossesItAndSetupAgainClearsTheCross) {
    Engine::GameObject::Create("Atlas")->AddComponent<AtlasManager>();
    Engine::GameObject* go = Engine::GameObject::Create("Rank");
    auto* item = go->AddComponent<RankItem>();
    item->bunzoIcon = Engine::GameObject::Create("Icon", &go->transform())->AddComponent<Engine::Image>();
    item->crossIcon = Engine::GameObject::Create("Cross", &go->transform())->AddComponent<Engine::Image>();

    // The name is in lower case while the sprite is "Kart_Blue", so the lookup must bridge the
    // difference.
    item->Setup(std::string("kart_blue"));
    EXPECT_EQ(item->bunzoIcon->sprite, Engine::UiSystem::Current().FindSprite("Kart_Blue"));
    EXPECT_FALSE(item->IsCrossed());
    item->Disable();
    EXPECT_TRUE(item->IsCrossed());
    // The same badge is used again, so Setup must both replace the icon and remove the cross.
    item->Setup(std::string("Kart_Teal"));
    EXPECT_FALSE(item->IsCrossed());
    EXPECT_EQ(item->bunzoIcon->sprite, Engine::UiSystem::Current().FindSprite("Kart_Teal"));
}

} // namespace
} // namespace UiTesting
