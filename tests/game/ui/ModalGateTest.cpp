// The modal gate: at most one modal panel shows at a time, whichever way it was opened; what the
// player asks for waits only for another modal, what comes unasked waits for a quiet game; and the
// query of which modals are open.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/DesktopHost.h"
#include "game/ui/ModalGate.h"

namespace tumble::test {
namespace {

struct ModalGateTest : ::testing::Test {
  Engine engine;
  ModalGate& gate = ModalGate::current();

  void SetUp() override { log::setStderr(false); }
  void TearDown() override { log::setStderr(true); }

  SceneObject& panel(const std::string& name, PanelKind kind = PanelKind::Modal) {
    SceneObject& o = SceneObject::create(name);
    markPanel(o, kind);
    o.setActive(false);
    return o;
  }
  using Panels = std::vector<SceneObject*>;
};

TEST_F(ModalGateTest, AskedForWhileAnotherModalIsOpenAPanelWaitsForItToClose) {
  SceneObject& daily = panel("Daily");
  SceneObject& bonus = panel("OnlineBonus");
  SceneObject& shop = panel("Shop", PanelKind::Screen);
  shop.setActive(true);
  gate.open(daily);
  EXPECT_TRUE(daily.activeSelf()) << "over a screen a modal the player asks for opens at once";
  gate.open(bonus);
  EXPECT_FALSE(bonus.activeSelf());
  EXPECT_TRUE(gate.waiting(bonus));
  engine.runFrames(30);
  EXPECT_EQ(gate.openModals(), (Panels{&daily}));
  EXPECT_EQ(gate.openScreens(), (Panels{&shop}));
  EXPECT_FALSE(gate.quiet());

  daily.setActive(false);
  engine.runFrames(1);
  EXPECT_EQ(gate.openModals(), (Panels{&bonus})) << "it comes once the other has closed";
  EXPECT_FALSE(gate.waiting(bonus));
}

TEST_F(ModalGateTest, AModalShownStraightOverAnotherIsTakenBackBeforeTheFrameIsDrawnAndComesInItsTurn) {
  SceneObject& tip = panel("Tip");
  SceneObject& gift = panel("Gift");
  SceneObject& offer = panel("Offer");
  tip.setActive(true);
  engine.runFrames(1);
  // Two popups shown by other means (an event, a timer of old) in one frame, over the tip.
  gift.setActive(true);
  offer.setActive(true);
  engine.runFrames(1);
  EXPECT_EQ(gate.openModals(), (Panels{&tip}));
  EXPECT_TRUE(gate.waiting(gift));
  EXPECT_TRUE(gate.waiting(offer));

  tip.setActive(false);
  engine.runFrames(1);
  EXPECT_EQ(gate.openModals(), (Panels{&gift})) << "the first shown comes first";
  gift.setActive(false);
  engine.runFrames(1);
  EXPECT_EQ(gate.openModals(), (Panels{&offer}));
  offer.setActive(false);
  engine.runFrames(1);
  EXPECT_EQ(gate.openModalCount(), 0u);
}

TEST_F(ModalGateTest, APopupThatComesUnaskedWaitsForScreensModalsAndVideosToGo) {
  SceneObject& gift = panel("Gift");
  SceneObject& levels = panel("Levels", PanelKind::Screen);
  SceneObject& pause = panel("Pause");
  // The timer asks in the frame in which a tap opens the level list: the popup keeps back.
  gate.open(gift, Arrival::Unasked);
  levels.setActive(true);
  engine.runFrames(1);
  EXPECT_FALSE(gift.activeSelf());
  EXPECT_TRUE(gate.waiting(gift));

  levels.setActive(false);
  pause.setActive(true);
  engine.runFrames(10);
  EXPECT_FALSE(gift.activeSelf()) << "nor over a modal";
  pause.setActive(false);
  engine.runFrames(1);
  EXPECT_TRUE(gift.activeSelf());
  EXPECT_EQ(gate.openModals(), (Panels{&gift}));
}

TEST_F(ModalGateTest, NothingPopsUpUnaskedWhileTheHostPlaysAVideo) {
  DesktopHostOptions store;
  store.noTestMode = true;
  store.videoSeconds = 1;
  auto& host = static_cast<DesktopHost&>(HostActivity::install(std::make_unique<DesktopHost>(store)));
  SceneObject& gift = panel("Gift");
  host.openVideo();
  EXPECT_FALSE(gate.quiet());
  gate.open(gift, Arrival::Unasked);
  engine.runFrames(30);
  EXPECT_FALSE(gift.activeSelf());
  engine.runFrames(40);
  EXPECT_FALSE(host.videoPlaying());
  EXPECT_TRUE(gift.activeSelf());
}

TEST_F(ModalGateTest, AWaitingPanelThatIsGoneOrCancelledNeverOpens) {
  SceneObject& tip = panel("Tip");
  SceneObject& gone = panel("Gone");
  SceneObject& dropped = panel("Dropped");
  tip.setActive(true);
  gate.open(gone);
  gate.open(dropped);
  destroy(gone);
  gate.cancel(dropped);
  engine.runFrames(2);
  EXPECT_FALSE(gate.anyWaiting());
  tip.setActive(false);
  engine.runFrames(2);
  EXPECT_FALSE(dropped.activeSelf());
  EXPECT_EQ(gate.openModalCount(), 0u);
  EXPECT_TRUE(gate.quiet());
}

}  // namespace
}  // namespace tumble::test
