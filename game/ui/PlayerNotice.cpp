/*
 * Builds the texts that name a grant in the player's language and shows them. toast goes straight
 * to the game's own overlay, while tipOrToast calls the host first and adds the toast when
 * Constant::callsHost is false.
 */
#include "game/ui/PlayerNotice.h"

#include "game/core/InstantiateObject.h"
#include "game/data/DisplayName.h"
#include "game/data/GameFlowData.h"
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
  // The pack's own plural form of the amount ("+21 монета", "+22 монеты"), never its raw pattern.
  return "+" + selectedLangpack().format("coinamount", {coins});
}

std::string itemGranted(SHOP_TYPE type, int id) {
  // Other types have no caption, so their text is the item's name alone, without the ": ".
  const char* caption = type == SHOP_TYPE::DOLL      ? "freedoll"
                        : type == SHOP_TYPE::VEHICLE ? "freevehicle"
                        : type == SHOP_TYPE::PROP    ? "freeprop"
                                                     : nullptr;
  std::string text = caption ? selectedLangpack().text(caption) : std::string();
  if (GameFlowData* data = GameFlowData::instance())
    if (const GameFlowData::ItemPool* pool = data->pool(type))
      for (const InstantiateObject* item : *pool)
        if (item->id == id) return text.empty() ? displayName(*item) : text + ": " + displayName(*item);
  // Reached when there is no data, pool or matching item: the caption alone, or an empty string
  // for a type without one.
  return text;
}

}  // namespace tumble
