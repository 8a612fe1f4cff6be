/*
 * Copies the stored balance into a label every frame, so it needs no subscription to balance
 * changes.
 */
#include "game/ui/ShowCoins.h"
#include "game/data/PlayerPersistentData.h"

#include <string>

#include "engine/ui/UIText.h"

namespace tumble {

void ShowCoins::awake() {
  if (!text) text = getComponent<Label>();
}

void ShowCoins::update() {
  if (text) text->setText(std::to_string(PlayerPersistentData::Coin()));
}

}  // namespace tumble
