#include "game/ui/PlayerNotice.h"

#include "game/data/LanguagePack.h"
#include "game/host/Constant.h"
#include "game/ui/HostOverlay.h"

namespace tumble {

void tipOrToast(const std::string& text) {
  Constant::showTip(text);
  if (!Constant::callsHost()) toast(text);
}

void toast(const std::string& text) { HostOverlay::ensure().showToast(text); }

std::string coinsGranted(int coins) {
  // Built piece by piece: GCC 12 warns falsely about `"+" + std::to_string(n)` once inlined.
  std::string text(1, '+');
  text += std::to_string(coins);
  text += ' ';
  text += selectedLangpack().text("coinamount");
  return text;
}

}  // namespace tumble
