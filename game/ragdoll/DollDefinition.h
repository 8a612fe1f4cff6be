#pragma once
// The doll content: one shared skeleton (the fourteen parts with their shapes, masses, hinge points
// and limits, sprites, grip and push points) and the eight dolls over it (colours, price, names,
// thresholds). Positions are in the doll's frame, standing, facing +x, origin at the hip.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"
#include "engine/physics/LayerMask.h"
#include "game/data/ContentProblem.h"
#include "game/data/ContentReader.h"
#include "game/ragdoll/DollReflexes.h"
#include "game/ragdoll/DollTuning.h"

namespace tumble {

enum class PartShapeKind { Box, Sphere, Capsule };

/// A sprite drawn on a part, offset from its centre.
struct PartSprite {
  std::string sprite;
  Vec2 offset;
  Vec2 size{1, 1};
  float angle = 0;
  /// Keeps its own colour (a face, skin, shoes): drawn on an object named "rrr".
  bool ownLook = false;
  Color color = Color::white();
  int sortingOffset = 1;
};

struct PartDef {
  std::string name;
  /// Empty for the root part "Hip".
  std::string parent;
  Vec2 position;
  /// The hinge point to the parent.
  Vec2 anchor;
  float mass = 1;
  /// Scales the damage of the part's hits.
  float damageMultiplier = 1;
  PartShapeKind shape = PartShapeKind::Box;
  Vec2 size{1, 1};   ///< box: width and height; capsule: (2 × radius, length)
  float radius = 0.5f;  ///< sphere
  bool hasLimits = false;
  float limitMin = 0, limitMax = 0;
  PartSprite body;
  PartSprite bone;
  std::vector<PartSprite> decorations;
  /// Where blood leaves the part, relative to its centre.
  Vec2 bloodPoint;
};

struct HolderDef {
  std::string part;
  Vec2 position;
};

struct SkeletonDef {
  std::vector<PartDef> parts;
  std::vector<HolderDef> holders;
  Vec2 pushStart, pushEnd;
  std::string pushMarkerSprite;
  Vec2 pushMarkerSize{1, 1};
  /// Physics layer of the parts.
  int layer = 8;
  LayerMask groundLayer = LayerMask::of(0);
  float drag = 0.05f, angularDrag = 0.5f;
  float maxAngularVelocity = 20;
  float depth = 0.6f;  ///< thickness of the box colliders along z
  /// Spring targets of every sprung joint per reflex, in the order the springs are set.
  std::vector<ReflexRow> reflexes;

  const PartDef* part(const std::string& name) const;
};

struct DollDef {
  int id = 0;
  std::string templateName;
  std::string name, nameZH;
  int price = 0;
  Color mainColor, alterColor;
  DollTuning tuning;
};

/// The fourteen part names the code looks up.
const std::vector<std::string>& dollPartNames();

/// Reads the skeleton, reporting every problem with its JSON path; none when there was any.
std::optional<SkeletonDef> readSkeleton(ContentReader& r, const nlohmann::json& j);
/// Reads the list of dolls ({"dolls": [...]}), reporting every problem; none when there was any.
std::optional<std::vector<DollDef>> readDolls(ContentReader& r, const nlohmann::json& j);
/// The skeleton file (content/dolls/skeleton.json); none, with its problems added, when broken.
std::optional<SkeletonDef> readSkeletonFile(const std::filesystem::path& file, ContentProblems& problems);
/// The doll list (content/dolls/dolls.json); the same rule.
std::optional<std::vector<DollDef>> readDollsFile(const std::filesystem::path& file, ContentProblems& problems);

}  // namespace tumble
