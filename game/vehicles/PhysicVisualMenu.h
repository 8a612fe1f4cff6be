#pragma once
// The menu's showcase: a doll rides a vehicle drawn at random from a list, launched at four times
// normal speed a moment after the menu appears.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace tumble {

class Doll;
class Vehicle;

class PhysicVisualMenu : public Behaviour {
 public:
  /// The time scale of the menu while the showcase runs: its game time passes four times as fast.
  static constexpr float kTimeScale = 4;

  /// The showcase doll, set by the scene.
  Ref<Doll> doll;
  /// The vehicle made at the start.
  Ref<Vehicle> vehicle;
  /// Engine template names of the vehicles to draw from, set by the scene.
  std::vector<std::string> spawnableVehicleTemplates;

  /// `kTimeScale` and the doll's launch with a power drawn from [0.8, 1].
  void startSimulate();

 protected:
  void start() override;
};

}  // namespace tumble
