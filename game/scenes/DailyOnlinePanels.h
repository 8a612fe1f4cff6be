#pragma once
// The menu's daily login reward and online bonus: the daily panel (six days in a row, today's to
// tap, the ten-times video option, close), which opens by itself on a new day and from its button
// in the menu's daily spot; and the online-bonus button with its countdown in the menu's online
// spot, which opens the bonus panel (claim, claim twice for a video, close) once it is ready.
namespace tumble {

class DailyRewardUI;
class MenuUIController;
class OnlineBonusUI;

struct DailyOnlineScreens {
  DailyRewardUI* daily = nullptr;
  OnlineBonusUI* online = nullptr;
};

/// Builds both under the menu's layer of panels and into its free spots; the online bonus's
/// controller is made on the first call and lives on.
DailyOnlineScreens addDailyAndOnlineRewards(MenuUIController& menu);

}  // namespace tumble
