#pragma once
// A kit file, content/kits/<template>.json: which kit it is, where it sits on the doll, its body,
// its thrust or blast, and its looks (pictures, the missile's trail, the pinwheel's fan, effects
// that ride on it). The catalogue gives its id, price and names.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/core/BlastDef.h"
#include "game/data/ContentProblem.h"

namespace tumble {

enum class KitKind { Missile, PinWheel, Bomb };

/// A picture on the kit, in the kit's frame.
struct KitSprite {
  std::string sprite;
  Vec3 offset;
  Vec2 size{1, 1};
  float angle = 0;
  int order = 3;
  Color color = Color::white();
};

/// An effect template that rides on the kit at `offset` (a flame, a spark, wind).
struct KitEffect {
  std::string effect;
  Vec3 offset;
  float angle = 0;
};

struct KitTrail {
  Vec3 offset;
  float time = 0.5f, startWidth = 0.3f, endWidth = 0;
  Color startColor = Color::white();
  Color endColor{1, 1, 1, 0};
  int order = 2;
};

struct KitDefinition {
  KitKind kind = KitKind::Missile;
  int useCount = 1;
  std::string partToAttach = "Chest";
  Vec3 localAttachPosition;
  float mass = 1;
  /// Box collider size; `radius` > 0 makes it a sphere instead.
  Vec2 colliderSize{0.5f, 0.5f};
  float colliderRadius = 0;
  // Missile and pinwheel.
  float launchDuration = 1.5f, launchForce = 1000;
  // Missile and bomb (the trigger is the bomb's).
  BlastDef blastDef{25, 30, 5, 0.5f};
  std::string explosionClip = "Explosion";
  std::vector<KitSprite> sprites;
  std::vector<KitEffect> effects;
  /// Missile: the exhaust trail, with effects that show with it.
  KitTrail trail;
  std::vector<KitEffect> trailEffects;
  /// Pinwheel: the fan shown while it thrusts, centred at `fanOffset`, its spin and effects.
  Vec3 fanOffset;
  std::vector<KitSprite> fanSprites;
  std::vector<KitEffect> fanEffects;
  float fanSpin = 1080;
};

/// The names of the body parts a kit may sit on.
const std::vector<std::string>& kitBodyParts();

/// Reads one kit file; none, with its problems added, when it is broken.
std::optional<KitDefinition> readKitFile(const std::filesystem::path& file, ContentProblems& problems);

}  // namespace tumble
