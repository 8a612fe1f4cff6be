/*
 * Finds or installs the engine's one host and delivers its reward message. shared falls back to a
 * default DesktopHost, so another host must be installed before the first call to shared, or the
 * assertion in install fails.
 */
#include "engine/platform/HostActivity.h"

#include <cassert>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/DesktopHost.h"

namespace tumble {

HostActivity& HostActivity::shared() {
  Engine& engine = Engine::current();
  if (HostActivity* host = engine.findService<HostActivity>()) return *host;
  return engine.installService<HostActivity>(std::make_unique<DesktopHost>());
}

HostActivity& HostActivity::install(std::unique_ptr<HostActivity> host) {
  Engine& engine = Engine::current();
  assert(!engine.findService<HostActivity>() && "HostActivity::install: a host is installed already");
  return engine.installService<HostActivity>(std::move(host));
}

bool HostActivity::sendRewardSuccess() {
  // Looked up by name at each send, so no pointer to the receiver is kept between scenes.
  SceneObject* receiver = Engine::current().scenes().find(receiver_);
  if (!receiver) {
    logLine("host: no active object named " + receiver_ + " to receive " + std::string(kRewardMessage));
    return false;
  }
  receiver->sendMessage(kRewardMessage);
  return true;
}

}  // namespace tumble
