#pragma once
// Owns every effect object of the run (blood, tears, dust, gears, impacts, blasts) so that a new
// run starts clean. Every effect is an object made from a template, listed while it lives and
// destroyed after its lifetime in game seconds.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace tumble {

class DollPart;
class SceneObject;
class Templates;
class Transform;

class GameParticlesManager : public Behaviour {
 public:
  static GameParticlesManager* instance();
  /// Template of the dust a hard ground contact throws up.
  std::string dustParticleTemplate = "DustParticle";
  std::vector<Ref<SceneObject>> instantiatedPaticles;

  /// Creates `particle` at `position`, turned by `euler` (degrees), under `parent` (null: the scene
  /// root), lists it and destroys it `aliveTime` game seconds later. Returns the effect object, or
  /// null when the template is unknown (logged by the template store).
  SceneObject* showParticle(const std::string& particle, const Vec3& position, const Vec3& euler,
                            Transform* parent, float aliveTime);
  /// Dust at a ground contact, for 2 s.
  SceneObject* showDustParticle(const Vec3& position);
  /// A stream of `particle` spurts from where blood leaves `part` (its third child), every 0.04 s
  /// for 3 s, each lasting 1 s; ends early if the part goes.
  void showTearParticle(const std::string& particle, DollPart* part);
  /// Stops every pending removal and stream and destroys every effect still alive.
  void ResetParticles();

  /// Registers the built-in dust effect under `dustParticleTemplate`'s default name unless a
  /// template of that name exists.
  static void registerDefaultEffects(Templates& templates);

 protected:
  void awake() override;

 private:
  Routine effectRoutine(Ref<SceneObject> effect, float aliveTime);
  Routine tearRoutine(std::string particle, Ref<DollPart> part);
};

}  // namespace tumble
