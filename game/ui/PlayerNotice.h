#pragma once
// How a grant tells the player what it gave. A grant whose tip goes to the host (`Constant::showTip`)
// shows it through the host where the host shows tips, and as the game's own toast where it does
// not (test mode: the desktop game as it ships); a grant the host says nothing about shows the
// game's own toast. Either way a tap that gave something never ends without a word.
#include <string>

#include "game/core/Enums.h"

namespace tumble {

/// The host's tip `text`, or the game's own toast of it when tips do not reach the host.
void tipOrToast(const std::string& text);
/// The game's own toast of `text`.
void toast(const std::string& text);
/// "+500 coins" in the pack in use.
std::string coinsGranted(int coins);
/// "New doll: Stuntman" for the catalogue's doll, prop or vehicle `id` that became the player's.
std::string itemGranted(SHOP_TYPE type, int id);

}  // namespace tumble
