#pragma once
// The engine's own image element: a UI sprite whose picture can be overridden for a while (a
// loading cover's random picture) without losing the sprite underneath.
#include "engine/ui/UISprite.h"

namespace tumble {

class UIImage : public UISprite {
 public:
  /// Shown instead of the sprite while set; null shows the sprite again.
  void setOverrideSprite(std::shared_ptr<Sprite> s) { override_ = std::move(s); }
  void setOverrideSprite(const std::string& name);
  const std::shared_ptr<Sprite>& overrideSprite() const { return override_; }

 protected:
  const Sprite* shown() const override { return override_ ? override_.get() : UISprite::shown(); }

 private:
  std::shared_ptr<Sprite> override_;
};

}  // namespace tumble
