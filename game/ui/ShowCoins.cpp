#include "game/ui/ShowCoins.h"

#include <string>

#include "engine/platform/Prefs.h"
#include "engine/ui/UIText.h"

namespace tumble {

void ShowCoins::awake() {
  if (!text) text = getComponent<Label>();
}

void ShowCoins::update() {
  if (text) text->setText(std::to_string(Prefs::shared().getInt("Coin", 0)));
}

}  // namespace tumble
