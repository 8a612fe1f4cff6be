#pragma once
// The level being edited, held as the level file it becomes (docs/content-format.md): one JSON
// object, with the name the file will be saved under beside it. The editor's pieces are the
// entries of its lists (terrain, hazards, obstacles, placers) and the three single things every
// level has (the vehicle's start, the doll's start, the bounds of the scattered obstacles).
// Members the editor does not know (a mission, a comment) are kept as they are.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"

namespace tumble {

/// What a piece of the level is.
enum class PieceKind {
  Box, Ramp, Polygon, Stairs, Arc, Conveyor, Lava,  // terrain, one kind per key of a terrain entry
  Hazard, Obstacle, Placer, VehicleStart, DollStart, Bounds
};

/// The terrain kinds, in the order the palette lists them.
inline constexpr PieceKind kTerrainKinds[] = {PieceKind::Box,    PieceKind::Ramp, PieceKind::Polygon, PieceKind::Stairs,
                                              PieceKind::Arc,    PieceKind::Conveyor, PieceKind::Lava};

/// The key of a terrain kind in a terrain entry ("box"), or of another kind's list.
const char* pieceKindName(PieceKind kind);
bool isTerrain(PieceKind kind);

/// Where a piece sits in the document. Terrain, hazards and placers are entries of their lists;
/// an obstacle is entry `index` of group `group`; the starts and the bounds are single.
struct PieceRef {
  enum class List { Terrain, Hazards, Obstacles, Placers, VehicleStart, DollStart, Bounds };
  List list = List::Terrain;
  size_t index = 0;
  size_t group = 0;

  auto operator<=>(const PieceRef&) const = default;
};

class LevelDocument {
 public:
  /// The starting template of a new level: a start plateau, a ramp down, a floor closed by a
  /// wall, the starts on the plateau and the bounds over the floor.
  static LevelDocument startingTemplate(std::string name);
  /// A level file's text as a document; none, with `error` set, when it is not a JSON object.
  static std::optional<LevelDocument> fromText(std::string_view text, std::string name, std::string& error);

  std::string name;

  const nlohmann::json& data() const { return data_; }
  /// The file's text, as it is saved.
  std::string text() const;

  /// Every piece, in the order they are drawn (terrain first, the starts last).
  std::vector<PieceRef> pieces() const;
  bool has(const PieceRef& ref) const;
  PieceKind kind(const PieceRef& ref) const;
  /// The piece's own JSON: the kind's object of a terrain entry (`{"center": .., "size": ..}`, the
  /// polygon's points), a hazard or an obstacle object, a point for a placer or a start, and
  /// `{"xBound": .., "yBound": ..}` for the bounds. Null for a piece that is not there.
  nlohmann::json piece(const PieceRef& ref) const;
  /// Replaces the piece's JSON (as `piece` gives it).
  void setPiece(const PieceRef& ref, const nlohmann::json& value);
  /// Appends a piece of `kind` made of `value` to its list (obstacles to group `group`).
  PieceRef add(PieceKind kind, const nlohmann::json& value, size_t group = 0);
  /// Removes the pieces that can be removed (not the starts or the bounds), keeping the others.
  void remove(std::vector<PieceRef> refs);
  static bool removable(const PieceRef& ref);
  /// Moves obstacle `ref` to the end of group `group`; its new place.
  PieceRef moveObstacle(const PieceRef& ref, size_t group);

  /// The theme and sky colour, as a level file writes them (null members when left out).
  void setLook(const nlohmann::json& theme, const nlohmann::json& background);

  bool operator==(const LevelDocument&) const = default;

 private:
  nlohmann::json& list(const char* key);
  nlohmann::json data_ = nlohmann::json::object();
};

/// A point as a level file writes it, rounded to a thousandth of a unit.
nlohmann::json jsonPoint(Vec2 p);
/// A number rounded to a thousandth.
double tidy(double v);
/// The point at `value`, or `fallback` when it is not one.
Vec2 pointOf(const nlohmann::json& value, Vec2 fallback = {});
/// The number at `obj[key]`, or `fallback`.
float numberOf(const nlohmann::json& obj, const char* key, float fallback);

}  // namespace tumble
