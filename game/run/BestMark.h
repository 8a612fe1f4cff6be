#pragma once
// A flag on the ground at the farthest the doll has got along the level in any run: the best
// distance, kept per level in the saved progress, measured along x from where a doll on foot
// starts. Each run counts how far the doll gets; a run that goes farther moves the flag there when
// it ends. A replay records nothing. It only draws and reads where the doll is.
#include <optional>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Drawable.h"
#include "game/core/Enums.h"
#include "game/core/InRun.h"

namespace tumble {

class Level;

class BestMark : public Drawable, public InRun {
 public:
  /// The flag's pole and pennant, world units.
  static constexpr float kPoleHeight = 3.2f, kPoleWidth = 0.12f, kPennant = 1.1f;

  /// The level's best distance as now shown (0: none yet).
  int best() const { return best_; }
  /// How far the doll has got in the run now going on (or the last one).
  float farthest() const { return farthest_; }
  /// Where the flag stands, on the ground under the best distance; none without a best.
  const std::optional<Vec2>& flag() const { return flag_; }

  void drawTo(DrawList& list, const Camera& camera, Renderer& renderer) override;

 protected:
  void update() override;

 private:
  void load(const Level& level);
  void placeFlag(const Level& level);

  Ref<Level> level_;
  int best_ = 0;
  float farthest_ = 0;
  GAMESTATE seen_ = GAMESTATE::JUST_LOADED;
  std::optional<Vec2> flag_;
};

}  // namespace tumble
