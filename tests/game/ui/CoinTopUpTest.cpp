// The gameplay scene's "+" beside the coin counter and the coins top-up it opens, in the real
// scene: what the popup says, and that the "+" keeps out of the way of the pause panel and popups;
// and the video unlock panel's button, which says when it has nothing to give.
#include <gtest/gtest.h>

#include "ShopWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/data/LanguagePack.h"
#include "game/ui/CoinNoPanel.h"
#include "game/ui/HostOverlay.h"
#include "game/ui/LocalizationManager.h"
#include "game/ui/ModalGate.h"
#include "game/ui/ShopCoinPanel.h"

namespace tumble::test {
namespace {

struct CoinTopUpTest : ::testing::Test {
  ShopWorld w;
  SceneObject& canvasChild(const std::string& path) { return *w.engine.scenes().active().find("Canvas/" + path); }
  SceneObject& plus() { return canvasChild("MoreCoins/Plus"); }
  SceneObject& topUp() { return canvasChild("CoinNoPanel"); }
  const std::string& table(const char* key) {
    const std::string* t = LocalizationManager::GetInstance().GetValue(key);
    EXPECT_TRUE(t) << key;
    static const std::string none;
    return t ? *t : none;
  }
};

TEST_F(CoinTopUpTest, WithCoinsInHandThePlusOffersCoinsWithoutSayingThePlayerIsShort) {
  w.coins(20000);
  w.frames();
  plus().getComponent<Button>()->onClick.raise();
  w.frames(2);
  ASSERT_TRUE(topUp().activeSelf());
  const std::string& message = topUp().find("Box/Message")->getComponent<Label>()->text();
  EXPECT_EQ(message, table(CoinNoPanel::kOfferKey));
  // The words the game tells a player who is short with (the shop's toast, in the same language).
  EXPECT_EQ(message.find(selectedLangpack().text("notenoughcoins")), std::string::npos) << message;

  topUp().find("Box/Yes")->getComponent<Button>()->onClick.raise();
  EXPECT_EQ(w.prefs().getInt("Coin"), 70000);
  HostOverlay* overlay = HostOverlay::instance();
  ASSERT_TRUE(overlay && overlay->toast && overlay->toastText);
  EXPECT_TRUE(overlay->toast->activeSelf()) << "the toast says what came";
  EXPECT_EQ(overlay->toastText->text().find("+50000"), 0u) << overlay->toastText->text();
}

TEST_F(CoinTopUpTest, ThePlusIsGoneWhileThePauseOrAPopupIsUpSoItNeitherCoversNorStacksThem) {
  w.frames();
  ASSERT_TRUE(plus().activeSelf());
  w.gc().pauseGame();
  w.frames();
  EXPECT_EQ(ModalGate::current().openModalCount(), 1u) << "the pause panel";
  EXPECT_FALSE(plus().activeSelf());
  w.gc().resumeGame();
  w.frames();
  EXPECT_EQ(ModalGate::current().openModalCount(), 0u);
  EXPECT_TRUE(plus().activeSelf());

  // Over the item list (a screen) it stays, and the top-up opens over the list.
  w.shop().selectVehicles();
  w.frames();
  EXPECT_TRUE(plus().activeSelf());
  plus().getComponent<Button>()->onClick.raise();
  w.frames();
  EXPECT_TRUE(topUp().activeSelf());
  EXPECT_FALSE(plus().activeSelf()) << "one top-up at a time";
  EXPECT_EQ(ModalGate::current().openModals(), (std::vector<SceneObject*>{&topUp()}));
  EXPECT_EQ(ModalGate::current().openScreens().size(), 1u);
}

// The video unlock panel unlocks what was paid for with coin buttons in this scene. With nothing
// paid for yet, its unlock button shows that it has nothing to give and takes no tap (no video
// that ends in nothing); once an entry is paid for so, it offers the video.
TEST_F(CoinTopUpTest, TheVideoUnlockButtonHasNothingToGiveUntilSomethingIsPaidForWithCoinButtons) {
  for (int id = 0; id <= 9; ++id) w.prefs().deleteKey("Car" + std::to_string(id));  // nothing paid for
  w.shop().selectVehicles();
  ShopCoinPanel& panel = *ShopCoinPanel::onCanvas();
  panel.object().setActive(true);
  w.frames();
  ASSERT_TRUE(panel.UnlockBtn);
  EXPECT_FALSE(panel.UnlockBtn->interactable);
  w.item(2).clickItemBtn();  // paid for with its coin button
  w.frames();
  EXPECT_TRUE(panel.UnlockBtn->interactable);
}

}  // namespace
}  // namespace tumble::test
