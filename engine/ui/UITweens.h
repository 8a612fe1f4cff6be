#pragma once
// The UI tweens of an object's local position, scale, rotation (Euler degrees) and alpha (of the
// widget on the object).
#include "engine/core/Math.h"
#include "engine/ui/UITween.h"

namespace tumble {

class TweenPosition : public UITween {
 public:
  Vec3 from, to;  ///< local position, design units under a UI root
 protected:
  void apply(float t) override;
};

class TweenScale : public UITween {
 public:
  Vec3 from{1, 1, 1}, to{1, 1, 1};

 protected:
  void apply(float t) override;
};

class TweenRotation : public UITween {
 public:
  Vec3 from, to;  ///< local Euler angles, degrees; 0 to 360 turns once
 protected:
  void apply(float t) override;
};

class TweenAlpha : public UITween {
 public:
  float from = 1, to = 1;

 protected:
  void apply(float t) override;
};

}  // namespace tumble
