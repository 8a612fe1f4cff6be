#include "game/ragdoll/DollScoring.h"

#include <cmath>

#include "engine/core/Math.h"

namespace tumble::dollscore {

int64_t airPoints(int airCount) { return math::roundToEven((static_cast<float>(airCount) + 1) * kAirScore); }

int64_t addSpin(float& rotation, float& flipCount, float angularVelocityZ, float stepSeconds) {
  // A quotient, not a product with 60: at the normal step the factor is exactly 1.
  rotation += angularVelocityZ * (stepSeconds / kNormalSpinStep);
  if (std::fabs(rotation) <= 360) return 0;
  rotation = 0;
  int64_t points = math::roundToEven((flipCount + 1) * kFlipScore);
  flipCount += 1;
  return points;
}

int64_t tearPoints(float multi, int tornCount) {
  return math::roundToEven(multi * 75 * (static_cast<float>(tornCount) + 4));
}

}  // namespace tumble::dollscore
