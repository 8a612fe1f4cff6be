#pragma once
// The random-item video offer: a doll, prop or vehicle the player does not own yet for a watched
// video, and the given-item grants. The random offers close their panel and tell the host (state 9)
// as soon as they are taken, before the video ends.
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/host/RewardMode.h"

namespace tumble {

class SceneObject;

class GetReward : public Behaviour {
 public:
  /// The offer panel the random actions close.
  Ref<SceneObject> game;
  /// Raised after a watched video's grant with what was given, for the screen to show it.
  Event<RewardMode, int> granted;

  /// A random unowned doll (ids 1 to 7), prop or vehicle (0 to 6) for a video.
  void GetRandomRole() { offerRandom(RewardMode::DOLL); }
  void GetProp() { offerRandom(RewardMode::PROP); }
  void GetVehicle() { offerRandom(RewardMode::VEHICLE); }
  /// The given item for a video, without a tip.
  void _GetRole(int id) { offerItem(RewardMode::DOLL, id); }
  void _GetProp(int id) { offerItem(RewardMode::PROP, id); }
  void _GetVehicle(int id) { offerItem(RewardMode::VEHICLE, id); }

 private:
  void offerRandom(RewardMode mode);
  void offerItem(RewardMode mode, int id);
};

}  // namespace tumble
