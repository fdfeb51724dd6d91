// The garage: every skin of the game in its slot, owned ones worn at a press, a purchase that
// needs the coins, and the page reached and used from the keyboard like the others.
#include "tests/ui/UiFixture.h"

#include "core/ProgressManager.h"
#include "engine/platform/Input.h"
#include "ui/FocusNavigator.h"
#include "ui/PanelGarage.h"
#include "ui/SkinSlot.h"
#include "ui/UiFactory.h"

namespace UiTesting {
namespace {

class PanelGarageTest : public UiFixture {
protected:
    PanelGarageTest() {
        progress = Engine::GameObject::Create("Progress")->AddComponent<ProgressManager>();
        BuildSettled();
    }
    PanelGarage* Garage() const { return ui.garage; }
    const std::string& Skin(std::size_t i) { return Params().playersSkins[i]; }
    int Price(std::size_t i) const { return info->progressionParams.skinPrices[i]; }

    void Press(Engine::Key key) {
        Engine::Input::InjectKeyDown(key);
        driver.Step();
        Engine::Input::InjectKeyUp(key);
        driver.Step();
    }

    ProgressManager* progress = nullptr;
};

TEST_F(PanelGarageTest, ASkinForSaleIsBoughtOnlyWithTheCoinsAndAnOwnedOneIsWornAtAPress) {
    ui.menu->OpenGarage();
    Run(0.5);
    ASSERT_TRUE(Garage()->isShowing);
    const std::size_t skins = Params().playersSkins.size();
    for (std::size_t i = 0; i < Garage()->slots.size(); ++i) EXPECT_EQ(Active(Garage()->slots[i]), i < skins) << i;
    EXPECT_EQ(Garage()->Chosen(), 0u);
    EXPECT_EQ(Garage()->actionText->text, "Wearing");
    EXPECT_EQ(Garage()->slots[0]->priceText->text, "Owned");
    EXPECT_TRUE(Active(Garage()->slots[0]->wornMark));

    // Too few coins: the price shows, the button cannot be pressed, and nothing is bought.
    Tap(Garage()->slots[1]->button);
    EXPECT_EQ(Garage()->Chosen(), 1u);
    EXPECT_EQ(Garage()->slots[1]->priceText->text, std::to_string(Price(1)));
    EXPECT_EQ(Garage()->actionText->text, "Costs " + std::to_string(Price(1)));
    EXPECT_FALSE(Garage()->actionButton->interactable);
    Tap(Garage()->actionButton);
    EXPECT_FALSE(progress->KartGarage().Owns(Skin(1)));
    EXPECT_EQ(profile->Coins(), 100);

    // Coins come in while the garage is open: the offer follows.
    profile->SetCoins(Price(1));
    EXPECT_EQ(Garage()->coinsText->text, std::to_string(Price(1)));
    EXPECT_EQ(Garage()->actionText->text, "Buy for " + std::to_string(Price(1)));
    ASSERT_TRUE(Garage()->actionButton->interactable);
    Tap(Garage()->actionButton);
    EXPECT_TRUE(progress->KartGarage().Owns(Skin(1)));
    EXPECT_EQ(progress->KartGarage().Worn(), Skin(1));
    EXPECT_EQ(profile->Coins(), 0);
    EXPECT_EQ(Garage()->actionText->text, "Wearing");
    EXPECT_TRUE(Active(Garage()->slots[1]->wornMark));
    EXPECT_FALSE(Active(Garage()->slots[0]->wornMark));

    Tap(Garage()->slots[0]->button); // owned: worn at once
    EXPECT_EQ(progress->KartGarage().Worn(), Skin(0));
}

TEST_F(PanelGarageTest, TheKeysOpenUseAndCloseTheGarageLikeEveryPage) {
    profile->SetCoins(Price(1));
    Run(0.5); // the menu's play button has popped in
    ASSERT_EQ(ui.focus->Focused(), ui.menu->playButton);
    Press(Engine::Key::Down);
    Press(Engine::Key::Right);
    ASSERT_EQ(ui.focus->Focused(), UiFactory::FindButton(*ui.menu->gameObject(), "GarageButton"));
    Press(Engine::Key::Return);
    Run(0.6);
    ASSERT_TRUE(Garage()->isShowing);
    ASSERT_EQ(ui.focus->CurrentPage(), Garage());
    EXPECT_EQ(ui.focus->Focused(), Garage()->slots[0]->button); // the worn skin
    Press(Engine::Key::Right); // the next skin
    Press(Engine::Key::Return);
    EXPECT_EQ(Garage()->Chosen(), 1u);
    ui.focus->Focus(Garage()->actionButton);
    Press(Engine::Key::Return);
    EXPECT_TRUE(progress->KartGarage().Owns(Skin(1)));
    Press(Engine::Key::Escape);
    Run(0.5);
    EXPECT_FALSE(Garage()->isShowing);
    EXPECT_EQ(ui.focus->CurrentPage(), ui.menu);
}

} // namespace
} // namespace UiTesting
