/*
 * Directs how a replay is shown without altering the run itself. frameStarted, called before the
 * frame's logic, undoes the last camera move and sets the pacing; beforeDraw then hides the
 * controls and shifts the camera towards the doll for drawing only. Both work from the replayer's
 * frame number and the recorded moment.
 */
#include "game/replay/ReplayPresenter.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "game/replay/RunReplayer.h"
#include "game/run/GameController.h"

namespace tumble {

// Gives 0 outside the stretch and 1 at the moment itself. Tripling x reaches full weight a third
// of the way in; a sixth of the way in x is 0.5, which the smoothstep leaves at 0.5.
float ReplayPresenter::closeness(int frame, int moment) {
  if (moment < 0) return 0;
  int d = frame - moment;
  if (d < -kSlowBefore || d > kSlowAfter) return 0;
  float x = d < 0 ? 1.0f + static_cast<float>(d) / kSlowBefore : 1.0f - static_cast<float>(d) / kSlowAfter;
  // Most of the stretch close in, the edges easing.
  x = std::clamp(x * 3.0f, 0.0f, 1.0f);
  return x * x * (3 - 2 * x);
}

void ReplayPresenter::frameStarted(const RunReplayer& replayer) {
  // The game must find its own camera again, or the close-up would feed into its next move and add
  // up.
  if (moved_) {
    if (camera_) {
      camera_->transform().setPosition(gamePosition_);
      camera_->size = gameSize_;
    }
    moved_ = false;
  }
  FramePacing& pacing = Engine::current().pacing();
  bool showing = replayer.armed() && replayer.frameOfScene() >= 0 && !replayer.finished();
  if (!showing) {
    // Reset once, when the show ends, so pacing set by others is left alone.
    if (pacing_) pacing = FramePacing{};
    pacing_ = false;
    return;
  }
  pacing_ = true;
  const ReplayRecord& r = *replayer.record();
  int frame = replayer.frameOfScene();
  // With a launch at frame 300 and a leadIn of 60, frames before 240 are skipped.
  pacing.skipAhead = !replayer.inRecordedRun() || frame < r.launchFrame - leadIn;
  pacing.rate = rateAt(frame, r.moment.frame);
  // A pause in the run is no part of the show.
  if (GameController* gc = replayer.controller(); gc && gc->State() == GAMESTATE::PAUSE) pacing.skipAhead = true;
}

void ReplayPresenter::beforeDraw(const RunReplayer& replayer) {
  GameController* gc = replayer.controller();
  if (!gc || !replayer.armed() || replayer.frameOfScene() < 0) return;
  // The run's own controls stay hidden (nobody may play a replay); the badge says what this is.
  bool showing = gc->replaying && !replayer.finished() && gc->State() != GAMESTATE::POSTGAME;
  if (SceneObject* ui = gc->UIs.get()) {
    if (SceneObject* controls = ui->find("Simulating"); controls && showing) controls->setActive(false);
    if (SceneObject* badge = ui->find("ReplayBadge")) badge->setActive(showing);
  }
  if (!showing) return;
  float w = replayer.inRecordedRun() ? closeness(replayer.frameOfScene(), replayer.record()->moment.frame) : 0;
  Camera* camera = Camera::main();
  Transform* doll = gc->dollToFollow();
  if (w <= 0 || !camera || !doll) return;
  camera_ = camera;
  gamePosition_ = camera->transform().position();
  gameSize_ = camera->size;
  moved_ = true;
  Vec3 target = doll->position();
  // Keeping the camera's own z limits the move to the picture plane.
  target.z = gamePosition_.z;
  camera->transform().setPosition(gamePosition_ + (target - gamePosition_) * w);
  // The min prevents widening a view already closer than kCloseSize. From 10 towards 4 at weight
  // 0.5 the size is 7.
  camera->size = gameSize_ + (std::min(kCloseSize, gameSize_) - gameSize_) * w;
}

}  // namespace tumble
