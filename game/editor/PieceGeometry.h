#pragma once
// Where the pieces of a level being edited lie and how the mouse changes them: each piece's
// outline (what is drawn and picked), its handles (corners, points, the rotation knob) and what
// moving the piece or dragging one of its handles makes of its JSON. Everything is in level units;
// the snapping grid rounds places to whole units and angles to 15 degrees.
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"
#include "game/editor/LevelDocument.h"

namespace tumble {

struct Snap {
  bool on = true;
  float grid = 1;
  float angleStep = 15;
  Vec2 point(Vec2 p) const;
  float degrees(float a) const;
};

struct PieceShape {
  /// Convex outlines, level units (a stairs' steps, an arc's segments; one for most pieces).
  std::vector<std::vector<Vec2>> outlines;
  /// The point a move snaps to the grid and a rotation turns about.
  Vec2 anchor;
  /// A piece drawn as a marker (a start, a placer) is picked within this of its anchor.
  float pickRadius = 0;
  /// Only the edge is picked (the bounds: a click inside them is on what lies there).
  bool edgeOnly = false;
  Vec2 min, max;
};

PieceShape shapeOf(const LevelDocument& doc, const PieceRef& ref);
/// Where obstacle `index` of `group` is shown: the groups side by side in thirds of the bounds,
/// their obstacles in a row along its floor (they are scattered anew every run).
Vec2 obstacleSpot(const LevelDocument& doc, size_t group, size_t index);
/// The group whose third of the bounds holds `x`.
size_t obstacleGroupAt(const LevelDocument& doc, float x);

/// The topmost piece at `p` (level units), `slack` units of room around thin ones.
std::optional<PieceRef> pieceAt(const LevelDocument& doc, Vec2 p, float slack);
/// The pieces whose box lies wholly inside the rectangle of `a` and `b`.
std::vector<PieceRef> piecesInside(const LevelDocument& doc, Vec2 a, Vec2 b);

enum class HandleRole { Corner, Point, Vertex, Base, Radius, Thickness, Rotate };
struct Handle {
  HandleRole role = HandleRole::Corner;
  int index = 0;
  Vec2 at;
};

/// The handles of a selected piece; `reach` is how far (level units) the rotation knob stands off.
std::vector<Handle> handlesOf(const LevelDocument& doc, const PieceRef& ref, float reach);
/// The piece `value` of `kind` moved by `delta`.
nlohmann::json movedPiece(PieceKind kind, const nlohmann::json& value, Vec2 delta);
/// The piece `value` (as it was when the drag began) with handle `h`, grabbed at `grabbed`,
/// dragged to `now`. Sizes stay above the least the level format takes.
nlohmann::json draggedHandle(PieceKind kind, const nlohmann::json& value, const Handle& h, Vec2 grabbed, Vec2 now,
                             const Snap& snap);

/// The one number of a piece's own that no handle sets (a stairs' count of steps, a belt's speed,
/// a saw's spin), stepped with [ and ]: its key in the piece's JSON, its range and its step.
struct PieceField {
  const char* key;
  float fallback, min, max, step;
  bool whole;
};
/// The field of the piece `value` of `kind`, if it has one.
std::optional<PieceField> fieldOf(PieceKind kind, const nlohmann::json& value);
/// `value` with its field stepped `steps` times (negative: down), kept in its range.
nlohmann::json steppedField(PieceKind kind, const nlohmann::json& value, int steps);

/// A new piece of `kind` centred on `at`; `hazardType` names a hazard's type, or an obstacle's
/// kind ("hexagon", "block").
nlohmann::json newPiece(PieceKind kind, Vec2 at, const std::string& hazardType = {});

}  // namespace tumble
