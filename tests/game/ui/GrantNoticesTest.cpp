// Every grant of the menu says what it gave: in the real menu scene, where the host bridge is in
// test mode (the desktop game as it ships: tips reach no host), each offer's watched video ends
// with the game's own toast naming the coins or the item.
#include <gtest/gtest.h>

#include <functional>

#include "MenuWorld.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Label.h"
#include "game/data/LanguagePack.h"
#include "game/host/GetReward.h"
#include "game/host/VideoCoins.h"
#include "game/ui/DailyRewardUI.h"
#include "game/ui/GiftEnd.h"
#include "game/ui/GiftMgr.h"
#include "game/ui/HostOverlay.h"

namespace tumble::test {
namespace {

template <class T>
T& inMenu(MenuWorld& world) {
  T* found = world.engine.scenes().findObjectOfType<T>(true);
  EXPECT_TRUE(found);
  return *found;
}

TEST(GrantNotices, EveryOfferOfTheMenuEndsWithAToastOfWhatItGave) {
  struct Case {
    const char* what;
    std::function<void(MenuWorld&)> take;
    std::function<std::string()> toast;
  };
  const Case cases[] = {
      {"the bonus offer's video", [](MenuWorld& w) { inMenu<GiftEnd>(w).SetBtn2(); },
       [] { return std::string("+10000金币"); }},
      {"the free-coins popup's video", [](MenuWorld& w) { inMenu<GiftMgr>(w).getGift(); },
       [] { return selectedLangpack().text("gift20000tip"); }},
      {"the free-coins offer on the right", [](MenuWorld& w) { inMenu<ShowRewardTip>(w).GetCoins(); },
       [] { return selectedLangpack().text("congrats10000"); }},
      {"the new-doll offer, with one doll left to win",
       [](MenuWorld& w) {
         for (int id = 1; id <= 6; ++id) Prefs::shared().setInt("DOLL" + std::to_string(id), 1);
         inMenu<GetReward>(w).GetRandomRole();
       },
       [] { return selectedLangpack().text("freedoll") + ": "; }},
      {"the daily reward", [](MenuWorld& w) { inMenu<DailyRewardUI>(w).CollectReward(); },
       [] { return std::string("+500金币"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MenuWorld world;
    world.openMenu();
    HostOverlay& overlay = HostOverlay::ensure();
    ASSERT_FALSE(overlay.toast->activeSelf());
    c.take(world);
    world.engine.runFrames(1);
    EXPECT_TRUE(overlay.toast->activeSelf());
    const std::string& shown = overlay.toastText->text();
    EXPECT_EQ(shown.substr(0, c.toast().size()), c.toast()) << shown;
    EXPECT_FALSE(c.toast().ends_with(": ") && shown.size() == c.toast().size()) << "the item is named";
  }
}

}  // namespace
}  // namespace tumble::test
