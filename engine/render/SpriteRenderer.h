#pragma once
// Draws a sprite at its object's pose (the interpolated physics pose for bodies, see
// Renderer::setPoseProvider), tinted, flipped and sized, in sorting order.
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Drawable.h"
#include "engine/render/Sprite.h"

namespace tumble {

class SpriteRenderer : public Drawable {
 public:
  /// Colour multiplied into the sprite's pixels; its alpha fades the sprite.
  Color color = Color::white();
  bool flipX = false;
  bool flipY = false;

  const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
  void setSprite(std::shared_ptr<Sprite> s) { sprite_ = std::move(s); }
  /// The sprite of that name from the renderer's library (none, logged, when unknown).
  void setSprite(const std::string& name);
  /// World size drawn, before the object's scale; unset, the sprite's own size.
  Vec2 size() const;
  void setSize(std::optional<Vec2> s) { size_ = s; }

  void drawTo(DrawList& list, const Camera& camera, Renderer& renderer) override;

 private:
  std::shared_ptr<Sprite> sprite_;
  std::optional<Vec2> size_;
};

}  // namespace tumble
