#pragma once
// Lays its active children out in order in cells of a fixed size: along a row up to `maxPerLine`
// cells (0: one row), then the next row below; or down columns with `Arrangement::Vertical`. The
// first cell's centre is at the grid's origin.
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace tumble {

class Grid : public Behaviour {
 public:
  enum class Arrangement { Horizontal, Vertical };
  Arrangement arrangement = Arrangement::Horizontal;
  float cellWidth = 200;   ///< design units
  float cellHeight = 200;  ///< design units
  int maxPerLine = 0;
  /// Skip inactive children (they take no cell).
  bool hideInactive = true;
  /// Lay out again at the end of this frame (after children were added or shown).
  bool repositionNow = false;

  /// Places the children now.
  void reposition();
  /// Where the cell of index `i` is centred.
  Vec2 cellPosition(int i) const;

 protected:
  void start() override { reposition(); }
  void lateUpdate() override;
};

}  // namespace tumble
