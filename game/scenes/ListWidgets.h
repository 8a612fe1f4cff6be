#pragma once
// What the screens' lists of entries are built from: a clipping, scrolling grid and the padlock
// with its price button over a locked entry, shared by the shops and the level list.
#include "engine/core/Math.h"

namespace tumble {

class Grid;
class SceneObject;
class ScrollView;
class Transform;

/// A clipping, scrolling region of `viewSize` at `at` in `parent` with a grid of `cell`-sized cells,
/// `perLine` to a row, whose first cell is at its top-left, `inset` units in; `scroll` receives
/// the scroll view.
Grid& scrollGrid(Transform& parent, Vec2 at, Vec2 viewSize, Vec2 cell, int perLine, float inset, ScrollView*& scroll);

/// The padlock and dim layer over a locked entry of `entrySize`, its padlock `lockY` above the
/// middle, and the price button (a coin, then the amount) of `priceSize` at `priceY`;
/// `priceButton` receives the button's object.
SceneObject& lockOverlay(Transform& entry, Vec2 entrySize, float lockY, float priceY, Vec2 priceSize,
                         SceneObject*& priceButton);
/// The lock of a shop entry, which leaves the item in full view: a small padlock badge in the
/// entry's top-right corner and the price button of `priceSize` at `priceY`.
SceneObject& lockBadge(Transform& entry, Vec2 entrySize, float priceY, Vec2 priceSize, SceneObject*& priceButton);

}  // namespace tumble
