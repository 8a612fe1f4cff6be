#include "game/ui/PowerBar.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "game/core/GameRun.h"
#include "game/core/Shown.h"
#include "engine/core/Time.h"
#include "engine/ui/UISprite.h"

namespace tumble {

namespace {
// Full range per second of game time: the bar sweeps empty to full in about 0.56 s.
constexpr float kSwingSpeed = 1.8f;
constexpr float kResetDelay = 10.0f;
}  // namespace

float PowerBar::Value() const { return imageSprite ? imageSprite->fillAmount() : value_; }

void PowerBar::Value(float value) {
  value_ = std::clamp(value, 0.0f, 1.0f);
  if (imageSprite) imageSprite->setFillAmount(value_);
}

void PowerBar::start() {
  Value(0);
  down = false;
  prepare();
}

void PowerBar::update() {
  if (!down) return;
  Value(Value() + Time::deltaTime() * static_cast<float>(side) * kSwingSpeed);
  if (Value() >= 1)
    side = -1;
  else if (Value() <= 0)
    side = 1;
}

void PowerBar::prepare() {
  // A restart ends a charge in progress: the next tap starts a new one instead of launching.
  down = false;
  Value(0);
  cancelInvoke(&PowerBar::ShowReset);
  setShown(dismount, true);
  setShown(reset, false);
  setShown(ready, false);
}

void PowerBar::propsplacing() {
  setShown(dismount, false);
  setShown(reset, false);
  setShown(ready, true);
}

void PowerBar::simulating() {
  setShown(dismount, false);
  setShown(ready, false);
  invoke(&PowerBar::ShowReset, kResetDelay);
}

void PowerBar::ShowReset() { setShown(reset, true); }

void PowerBar::resetDismount() {
  if (gc) gc->resetSimulate();
}

void PowerBar::readyDismount() {
  if (gc) gc->readySimulate();
}

}  // namespace tumble
