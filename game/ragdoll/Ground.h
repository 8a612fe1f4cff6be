#pragma once
// Marks level geometry as ground for the ground search, and throws up dust where a body strikes it
// hard (or scrapes along it very hard).
#include "engine/core/Behaviour.h"

namespace tumble {

class Ground : public Behaviour {
 public:
  /// Speed sum (relative speed plus the other body's speed, truncated) from which a new contact
  /// shows dust; a continued contact needs 1.25 times as much.
  float minForceToParticle = 65;

  /// Whether a contact of this speed sum throws dust: `continued` for every step after the first.
  static bool makesDust(float speedSum, float minForce, bool continued);

  void onCollisionEnter(const Collision& collision) override;
  void onCollisionStay(const Collision& collision) override;

 private:
  void dustIfHard(const Collision& collision, bool continued) const;
};

}  // namespace tumble
