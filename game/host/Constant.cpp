#include "game/host/Constant.h"

#include "engine/core/Log.h"
#include "engine/core/Singleton.h"

namespace tumble {

Constant* Constant::instance() { return Singleton<Constant>::get(); }

void Constant::awake() { Singleton<Constant>::claim(this, SingletonLife::Scene); }

void Constant::openVideo(std::function<void()> call) {
  logLine("openVideo");
  if (call) call();
}

void Constant::changeState(int num) { logLine("changeState" + std::to_string(num)); }

void Constant::wuchu() {}

}  // namespace tumble
