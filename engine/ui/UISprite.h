#pragma once
// A sprite in a widget: stretched over the rectangle (simple), with its borders kept (sliced), or
// cut to a fill amount (filled: left to right, bottom to top, or clockwise from the top for
// radial; `invert` fills from the other end). One picture pixel is one design unit.
#include <memory>
#include <string>

#include "engine/render/Sprite.h"
#include "engine/ui/Widget.h"

namespace tumble {

enum class SpriteType { Simple, Sliced, Filled };
enum class FillDirection { Horizontal, Vertical, Radial360 };

class UISprite : public Widget {
 public:
  SpriteType type = SpriteType::Simple;
  FillDirection fillDirection = FillDirection::Horizontal;
  bool invert = false;

  float fillAmount() const { return fillAmount_; }
  void setFillAmount(float f) { fillAmount_ = math::clamp01(f); }
  /// The sprite of that name (none, logged, when unknown).
  void setSprite(const std::string& name);
  void setSprite(std::shared_ptr<Sprite> s) { sprite_ = std::move(s); }
  const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
  std::string spriteName() const { return sprite_ ? sprite_->name : std::string{}; }
  /// Sizes the widget to the picture shown.
  void sizeToPicture();

  void drawWidget(UIDrawContext& ctx) override;

 protected:
  /// The picture drawn: the sprite, unless a subclass overrides it.
  virtual const Sprite* shown() const { return sprite_.get(); }

 private:
  void drawSliced(UIDrawContext& ctx, const Sprite& s);
  void drawFilled(UIDrawContext& ctx, const Sprite& s);
  std::shared_ptr<Sprite> sprite_;
  float fillAmount_ = 1;
};

}  // namespace tumble
