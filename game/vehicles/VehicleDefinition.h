#pragma once
// A vehicle as content describes it (content/vehicles/<name>.json): catalogue values, engine and
// launcher settings, and its parts: boxes, polygons and circles with their look, the joints that
// hold them to their parent part, and the decorations drawn on them. Positions are in the
// vehicle's frame, whose origin is the level's vehicle spawn point (the ground lies 1.5 below it).
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"
#include "game/core/BlastDef.h"
#include "game/data/ContentProblem.h"

namespace tumble {

/// Which behaviour drives the vehicle.
enum class VehicleKind { Vehicle, Canon, BouncyBall, UFO, FireworkMissile };

enum class VehicleShapeKind { Box, RoundedBox, Circle, Capsule, Polygon };

/// A drawn (and, for a part, solid) shape: a box or capsule of `size`, a circle of `radius`, or a
/// convex polygon of `points`, all in world units about the shape's own origin.
struct VehicleShape {
  VehicleShapeKind kind = VehicleShapeKind::Box;
  Vec2 size{1, 1};
  float radius = 0.5f;
  /// Corner radius of a rounded box, world units.
  float corner = 0.15f;
  std::vector<Vec2> points;
  /// Size of the box the shape fills (points span it, a circle is 2 × radius square).
  Vec2 extent() const;
};

struct VehicleDecoration {
  VehicleShape shape;
  /// Place and turn (degrees) in the part's frame.
  Vec2 at;
  float angle = 0;
  Color color = Color::white();
  int order = 0;
  /// Outlined like the parts, or a flat patch (windows, stripes).
  bool outline = true;
};

enum class VehicleJointKind { None, Fixed, Hinge };

struct VehiclePartDef {
  std::string name;
  /// Name of the part it hangs from; empty: directly under the vehicle's root (a core part).
  std::string parent;
  Vec2 position;
  float angle = 0;
  float mass = 1;
  VehicleShape shape;
  Color color = Color::white();
  int order = 3;
  /// Whether the part's own shape is drawn; a frame of tubes draws only its decorations.
  bool drawn = true;
  VehicleJointKind joint = VehicleJointKind::Fixed;
  /// Where the joint holds, in the vehicle's frame; defaults to the part's position.
  std::optional<Vec2> anchor;
  std::optional<Vec2> limits;
  /// Decoration on a body of its own that rides along and takes no part in the run's rules.
  bool customItem = false;
  /// Share of its impact speed the part springs back with; none: it does not bounce.
  std::optional<float> bounciness;
  /// Grip of the part's surface (a contact grips with the product of both sides' frictions, the
  /// ground's being 0.5); none: the physics' default of 0.5.
  std::optional<float> friction;
  std::vector<VehicleDecoration> decorations;
};

struct LauncherDef {
  float shootForce = 0;
  float bounceForce = 400;
  float flyForce = 0;
  float flyTime = 0;
  float launchDuration = 0;
  float launchForce = 0;
  /// Thrust points of the missile, in the vehicle's frame; they ride on the first part.
  Vec2 startpush, endpush;
  /// The part that carries the missile's explosive, and the blast.
  std::string warheadPart;
  BlastDef blastDef;
  std::string shootClip = "CannonShot";
};

struct VehicleDef {
  int id = 0;
  std::string templateName;
  VehicleKind kind = VehicleKind::Vehicle;
  std::string name, nameZH;
  int price = 0;
  std::string prefix;
  int holdMultiple = 1;
  float breakForce = 1e10f;
  float breakTorque = 1e10f;
  float targetVelocity = 0;
  float force = 0;
  /// Engine clip on the first part; empty: no engine sound.
  std::string engineClip;
  float engineVolume = 0.6f;
  /// Relative speed above which a part's contact sounds.
  float hitSpeed = 70;
  float linearDrag = 0.02f;
  float angularDrag = 0.1f;
  LauncherDef launcher;
  std::vector<VehiclePartDef> parts;

  const VehiclePartDef* part(const std::string& partName) const;
};

/// Reads one vehicle definition; none when anything is wrong, with every problem (file, JSON path,
/// what is wrong) added to `problems`.
std::optional<VehicleDef> parseVehicle(const nlohmann::json& j, const std::string& file, ContentProblems& problems);

}  // namespace tumble
