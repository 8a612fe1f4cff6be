/*
 * Turns the camera and renderer into a LevelView afresh at each drawing, so that backdrop and
 * ground share one scale and clock, and leaves the painting to the level painter. The backdrop can
 * do without terrain art; the ground draws nothing without it.
 */
#include "game/levels/LevelArt.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "game/levels/HazardSupports.h"
#include "game/levels/LevelPainter.h"
#include "game/levels/LevelTemplates.h"

namespace tumble {

namespace {

LevelView cameraView(const Camera& camera, const Renderer& renderer, const LevelDefinition& level) {
  LevelView v;
  Vec3 c = camera.transform().position();
  v.centre = {c.x, c.y};
  // A camera size of zero or less would leave the view no height, so it counts as 0.001.
  v.halfHeight = std::max(camera.size, 1e-3f);
  v.screen = {0, 0, static_cast<float>(renderer.width()), static_cast<float>(renderer.height())};
  v.start = level.vehicleSpawn;
  v.time = Time::time();
  return v;
}

}  // namespace

void LevelBackdrop::drawTo(DrawList& list, const Camera& camera, Renderer& renderer) {
  if (!level) return;
  LevelView v = cameraView(camera, renderer, *level);
  paintBackdrop(list, level->theme, v, art.get(), renderer.frameCover().hidden);
}

void LevelGround::drawTo(DrawList& list, const Camera& camera, Renderer& renderer) {
  if (!level || !art) return;
  // An empty list is kept too, so a level needing no supports is not worked out again each frame.
  // Later changes to the art or hazards do not reach it.
  if (!supports_) supports_ = hazardSupports(*art, level->hazards);
  LevelView view = cameraView(camera, renderer, *level);
  paintSupports(list, *supports_, level->theme, view);
  paintTerrain(list, *art, level->theme, view, renderer.frameCover().hidden);
}

std::shared_ptr<const TerrainArt> terrainOf(const SceneObject& level) {
  const LevelGround* ground = level.getComponentInChildren<LevelGround>(true);
  return ground ? ground->art : nullptr;
}

}  // namespace tumble
