// The modal check counts the dialogs open on a small screen of dim-layered panels: two at once for
// long enough is one fault naming both; a dialog the open one asked for stands over it; a panel
// built as a screen is none; a popup that comes by itself over such a screen is a fault at once.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"
#include "game/monkey/ModalCheck.h"
#include "game/scenes/HudWidgets.h"
#include "game/ui/GlobalPopupManager.h"
#include "game/ui/ModalGate.h"

namespace tumble::test {
namespace {

struct ModalCheckTest : ::testing::Test {
  Engine engine;
  SceneObject* root = nullptr;
  LastPress press;
  ModalCheck check{std::make_unique<DimmedModalPanels>(), [this] { return press; }};

  void SetUp() override {
    root = &SceneObject::create("UI Root");
    root->addComponent<UIRoot>();
  }
  /// A hidden dialog; its card is returned.
  SceneObject& dialog(const std::string& name) { return hud::dialogCard(root->transform(), name, {400, 300}); }
  static void open(SceneObject& card) { card.parent()->setActive(true); }
  /// Inspects `frames` frames; the faults found.
  std::vector<MonkeyFault> watch(int frames) {
    std::vector<MonkeyFault> faults;
    for (int i = 0; i < frames; ++i) {
      engine.runFrames(1);
      check.inspect(faults);
    }
    return faults;
  }
};

TEST_F(ModalCheckTest, TwoDialogsOpenForHalfASecondAreOneFaultNamingBoth) {
  SceneObject& daily = dialog("LoginRewardPanel");
  SceneObject& gift = dialog("GiftBoxPanel");
  open(daily);
  EXPECT_TRUE(watch(40).empty()) << "one dialog is no fault";
  open(gift);
  EXPECT_TRUE(watch(ModalCheck::kLastingFrames - 1).empty()) << "one shrinking while the next grows is no fault";
  std::vector<MonkeyFault> faults = watch(40);
  ASSERT_EQ(faults.size(), 1u);
  EXPECT_EQ(faults[0].check, "modal");
  EXPECT_NE(faults[0].what.find("UI Root/LoginRewardPanel"), std::string::npos) << faults[0].what;
  EXPECT_NE(faults[0].what.find("UI Root/GiftBoxPanel"), std::string::npos) << faults[0].what;
}

TEST_F(ModalCheckTest, ADialogAskedForByATapOnTheOpenOneMayStandOverIt) {
  SceneObject& shop = dialog("Dialog");
  SceneObject& tip = dialog("TipPopup");
  SceneObject& entry = hud::node("Entry", shop.transform());
  open(shop);
  watch(5);
  press = {&entry, engine.time().frameCount + 1};
  open(tip);
  EXPECT_TRUE(watch(60).empty());
}

TEST_F(ModalCheckTest, APopupThatComesByItselfOverAPanelScreenIsAFaultAtOnce) {
  SceneObject& shopScreen = hud::node("ShopDialog", root->transform());
  hud::panel(shopScreen, "ui_panel", {800, 500});
  markPanel(shopScreen, PanelKind::Screen);
  SceneObject& popup = dialog("GiftPopup");
  SceneObject::create("Timers").addComponent<GlobalPopupManager>().panels = {popup.parent()};
  watch(3);
  open(popup);
  std::vector<MonkeyFault> faults = watch(1);
  ASSERT_EQ(faults.size(), 1u);
  EXPECT_NE(faults[0].what.find("came up by itself over the open ShopDialog"), std::string::npos) << faults[0].what;
}

TEST_F(ModalCheckTest, APanelBuiltAsAScreenIsNoDialogThoughItDimsWhatIsUnderIt) {
  SceneObject& levels = hud::group("LevelPanel", root->transform());
  hud::dimmer(levels.transform(), 0.35f);
  markPanel(levels, PanelKind::Screen);
  SceneObject& tip = dialog("TipPopup");
  open(tip);
  EXPECT_TRUE(watch(40).empty());
}

}  // namespace
}  // namespace tumble::test
