#include "game/host/Constant.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Singleton.h"
#include "engine/platform/HostActivity.h"

namespace tumble {

namespace {
// True when calls go to the host: an instance outside test mode. Off the store build the desktop
// host gives the answers a machine that is not Android gives.
bool live() {
  Constant* c = Constant::instance();
  return c && !c->isTest;
}
HostActivity& host() { return HostActivity::shared(); }
}  // namespace

// A bridge placed in the scene being built answers before its creation step: the builders after
// it already read texts whose language follows the channel.
Constant* Constant::instance() { return Singleton<Constant>::get(true); }

void Constant::awake() { Singleton<Constant>::claim(this, SingletonLife::Scene); }

bool Constant::getReward() {
  if (!live()) return false;
  // live() has just found the instance, so the dereference holds.
  Constant& c = *instance();
  c.bReward = host().getReward();
  logLine(std::string("getReward：") + (c.bReward ? "true" : "false"));
  return c.bReward;
}

std::string Constant::getChannel() {
  if (!live()) return "none";
  Constant& c = *instance();
  c.sChannel = host().getChannel();
  logLine("getChannel：" + c.sChannel);
  return c.sChannel;
}

int Constant::getAge() {
  if (!live()) return 18;
  Constant& c = *instance();
  c.nAge = host().getAge();
  logLine("getAge：" + std::to_string(c.nAge));
  return c.nAge;
}

void Constant::openVideo(std::function<void()> call) {
  logLine("openVideo");
  if (!live()) {
    if (call) call();
    return;
  }
  Constant& c = *instance();
  // Clearing first keeps one pending reward, and the listener is in place before the host is told
  // to play.
  c.rewardEvent.clear();
  c.rewardEvent.add([call] {
    if (call) call();
  });
  host().openVideo();
}

bool Constant::callsHost() { return live(); }

void Constant::showTip(const std::string& s) {
  logLine("showTip：" + s);
  if (live()) host().showTip(s);
}

void Constant::changeState(int num) {
  logLine("changeState" + std::to_string(num));
  if (live()) host().changeState(num);
}

void Constant::exit() {
  logLine("exit");
  // In test mode an instance quits the engine itself; with no instance the call is only logged.
  if (live())
    host().exit();
  else if (Constant::instance())
    Engine::current().requestQuit();
}

// moreGame, for one, logs its own name through #name and then, when live, calls host().moreGame().
#define TUMBLE_HOST_CALL(name)  \
  void Constant::name() {       \
    logLine(#name);             \
    if (live()) host().name();  \
  }
TUMBLE_HOST_CALL(moreGame)
TUMBLE_HOST_CALL(clickYS)
TUMBLE_HOST_CALL(clickAge)
TUMBLE_HOST_CALL(wuchu)
TUMBLE_HOST_CALL(openNativeIcon)
TUMBLE_HOST_CALL(closeNativeIcon)
#undef TUMBLE_HOST_CALL

}  // namespace tumble
