/*
 * Compares the level and the run's state with those it saw last, and loads the best, resets the
 * count or saves it only when one of them changes. While the run simulates, each update raises
 * farthest_ to the doll's distance from the start. flag_ links this to the drawing: it is placed
 * when the level changes or the best rises, and drawTo shows nothing while it is empty.
 */
#include "game/run/BestMark.h"

#include <algorithm>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"
#include "game/core/GameRun.h"
#include "game/data/LanguagePack.h"
#include "game/data/PlayerPersistentData.h"
#include "game/levels/Level.h"
#include "game/levels/LevelArt.h"
#include "game/levels/TerrainArt.h"

namespace tumble {

namespace {

/// How far above the level's start the look down for the flag's ground begins.
constexpr float kLookAbove = 3;

// Without a spawn for a doll on foot, distances count from the level's own position.
Vec2 startOf(const Level& level) {
  const SceneObject* start = level.noVehicleSpawn.get();
  return (start ? start->transform() : level.transform()).position().xy();
}

}  // namespace

// The const_cast is there because the Ref wants a non-const Level; level_ serves only to notice a
// change of level.
void BestMark::load(const Level& level) {
  level_ = Ref<Level>(const_cast<Level*>(&level));
  best_ = PlayerPersistentData::getBestDistance(level.levelID);
  farthest_ = 0;
  placeFlag(level);
}

// The flag is dropped first, so no best, no terrain or no ground at that spot all leave none. With
// the start at x = 5 and a best of 87 it stands at x = 92.
void BestMark::placeFlag(const Level& level) {
  flag_.reset();
  if (best_ <= 0) return;
  Vec2 start = startOf(level);
  float x = start.x + static_cast<float>(best_);
  // From the terrain's outlines: a ray cast would bring the physics world's pending changes forward.
  std::shared_ptr<const TerrainArt> terrain = terrainOf(level.object());
  if (!terrain) return;
  if (std::optional<float> ground = groundUnder(*terrain, x, start.y + kLookAbove)) flag_ = Vec2{x, *ground};
}

void BestMark::update() {
  Level* level = run ? run->currentLevel.get() : nullptr;
  if (!level) return;
  if (level != level_.get()) load(*level);
  GAMESTATE state = run->State();
  // Coming back from PAUSE is the same run: a doll paused at 40 goes on from 40 and not from 0.
  if (state != seen_) {
    // A new run counts from nothing; the end of a run keeps a new best.
    if (state == GAMESTATE::SIMULATING && seen_ != GAMESTATE::PAUSE) farthest_ = 0;
    if (state == GAMESTATE::POSTGAME && !run->replaying &&
        PlayerPersistentData::setBestDistance(level->levelID, farthest_)) {
      // Read back from the saved progress, so the flag and its label show the whole number that
      // was kept.
      best_ = PlayerPersistentData::getBestDistance(level->levelID);
      placeFlag(*level);
    }
    seen_ = state;
  }
  if (state != GAMESTATE::SIMULATING) return;
  // The maximum starts from 0, so a doll that rolls backwards loses nothing and a run behind the
  // start counts 0.
  if (Transform* spine = run->dollToFollow())
    farthest_ = std::max(farthest_, spine->position().x - startOf(*level).x);
}

void BestMark::drawTo(DrawList& list, const Camera& camera, Renderer& renderer) {
  if (!flag_) return;
  SDL_Texture* white = renderer.sprites().white()->texture(renderer.sdl());
  if (!white) return;
  // One point in the middle of the white sprite serves every corner, which fills the shapes with
  // flat colour.
  Vec2 uv = renderer.sprites().white()->uv(0.5f, 0.5f);
  const Vec2 at = *flag_;
  Vec2 foot = camera.worldToScreen({at.x, at.y, 0}), top = camera.worldToScreen({at.x, at.y + kPoleHeight, 0});
  float ppu = camera.pixelsPerUnit();
  // At 50 pixels a unit the pole is 6 wide; at 10 it would be 1.2, so the floor of 2 keeps it
  // visible.
  float pole = std::max(kPoleWidth * ppu, 2.0f);
  list.rect(white, foot.x - pole * 0.5f, top.y, pole, foot.y - top.y, uv, uv, Color::fromHex("#3d444e"));
  // The pennant, flying to the right of the pole's top.
  float w = std::max(kPennant * ppu, 14.0f), h = w * 0.62f;
  // The second and third corners are the same point, which turns the quad into a triangle with its
  // tip halfway down.
  Vec2 corners[4] = {{top.x, top.y}, {top.x + w, top.y + h * 0.5f}, {top.x + w, top.y + h * 0.5f}, {top.x, top.y + h}};
  Vec2 uvs[4] = {uv, uv, uv, uv};
  list.quad(white, corners, uvs, Color::fromHex("#ffd84a"));
  // What it marks, over the pennant: "Best 87".
  std::string label = selectedLangpack().text("best") + " " + std::to_string(best_);
  // A height of 1080 gives 31 pixels; 400 would give 11 and is raised to 12.
  int px = std::clamp(static_cast<int>(renderer.height() / 34), 12, 40);
  if (const TextTexture* t = renderer.texts().get(renderer.sdl(), {label}, px, TextAlign::Left)) {
    float tx = top.x - static_cast<float>(t->width) * 0.5f, ty = top.y - static_cast<float>(t->height) - 4;
    // The shadow goes first, so the label covers all but its edge.
    list.rect(t->texture.get(), tx + 1.5f, ty + 1.5f, static_cast<float>(t->width), static_cast<float>(t->height), {0, 0},
              {1, 1}, Color{0, 0, 0, 0.55f});
    list.rect(t->texture.get(), tx, ty, static_cast<float>(t->width), static_cast<float>(t->height), {0, 0}, {1, 1},
              Color::white());
  }
}

}  // namespace tumble
