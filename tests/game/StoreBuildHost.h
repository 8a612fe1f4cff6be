#pragma once
// A store build's host for tests of rewarded videos: the desktop host out of test mode, whose
// video plays for `videoSeconds` of real time and may be skipped (no reward), the receiver of its
// "RewardSuccess" and the host bridge calling it. Every call the game makes is kept in `calls()`.
#include <memory>

#include "engine/core/SceneObject.h"
#include "engine/platform/DesktopHost.h"
#include "game/host/Constant.h"
#include "game/host/RewardNode.h"

namespace tumble::test {

inline DesktopHost& installStoreBuildHost(double videoSeconds = 2) {
  DesktopHostOptions options;
  options.noTestMode = true;
  options.videoSeconds = videoSeconds;
  auto& host = static_cast<DesktopHost&>(HostActivity::install(std::make_unique<DesktopHost>(options)));
  SceneObject::create("RewardNode").addComponent<RewardNode>();
  SceneObject::create("Constant").addComponent<Constant>().isTest = false;
  return host;
}

}  // namespace tumble::test
