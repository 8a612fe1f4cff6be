/*
 * Turns the host's success message into one raise of the shared reward event, on a node claimed as
 * a persistent singleton; other messages are ignored.
 */
#include "game/host/RewardNode.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Singleton.h"
#include "game/host/Constant.h"

namespace tumble {

void RewardNode::awake() { Singleton<RewardNode>::claim(this, SingletonLife::Persistent); }

void RewardNode::onMessage(std::string_view message) {
  if (message != "RewardSuccess") return;
  logLine("RewardSuccess");
  if (Constant* c = Constant::instance()) c->rewardEvent.raise();
}

}  // namespace tumble
