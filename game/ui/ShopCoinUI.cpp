#include "game/ui/ShopCoinUI.h"

#include "engine/core/Singleton.h"

namespace tumble {

ShopCoinUI* ShopCoinUI::instance() { return Singleton<ShopCoinUI>::get(true); }

void ShopCoinUI::awake() { Singleton<ShopCoinUI>::claim(this, SingletonLife::Persistent); }

}  // namespace tumble
