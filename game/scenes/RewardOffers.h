#pragma once
// Where a player meets the video offers: on the main menu the free-coins video and the random
// doll, prop and vehicle offers; on the level list the unlock-all-levels offer; in the gameplay
// scene the explosive-crate offer beside the prop placement and the free-coins video on the end
// screen.
namespace tumble {

class MenuUIController;
class Transform;

/// The menu's offers: buttons down the right edge of the main menu, their panel over it, and the
/// unlock offer on the level list.
void addMenuRewardOffers(MenuUIController& menu);

/// The crate offer: its button in the prop placement's group, its panel under `uiRoot`.
void addTntOffer(Transform& propGroup, Transform& uiRoot);

/// The free-coins video button on the end screen's card.
void addEndScreenFreeCoins(Transform& endCard);

}  // namespace tumble
