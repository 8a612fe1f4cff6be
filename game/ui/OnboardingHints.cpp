#include "game/ui/OnboardingHints.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIRoot.h"
#include "game/core/GameRun.h"
#include "game/core/Shown.h"
#include "game/data/LanguagePack.h"
#include "game/data/PlayerPersistentData.h"
#include "game/ragdoll/Doll.h"
#include "game/ui/PowerBar.h"

namespace tumble {

namespace {
/// The hints bob gently, so the eye finds them: design units and turns per second.
constexpr float kBob = 5, kBobRate = 1.6f;
/// Room around the text on the card, and the pointer's length: design units.
constexpr float kPad = 14, kPointer = 16;

/// Fits the label's card to its text and puts it on the side `away` (a unit direction) of the
/// pointer, whose tip is the hint's origin.
void fitCard(Label& label, Vec2 away) {
  Transform* cardT = label.transform().parent();
  Widget* card = cardT ? cardT->object().getComponent<Widget>() : nullptr;
  if (!card) return;
  Vec2 printed = label.printedSize();
  card->size = {printed.x + 2 * kPad, printed.y + kPad};
  cardT->setLocalPosition({away.x * (kPointer + card->size.x / 2), away.y * (kPointer + card->size.y / 2), 0});
}
}  // namespace

void OnboardingHints::start() {
  launchSeen_ = PlayerPersistentData::hintLaunchSeen();
  pushSeen_ = PlayerPersistentData::hintPushSeen();
  if (!run) return;
  last_ = run->State();
  Ref<OnboardingHints> self(this);
  listener_ = run->OnStateChange.add([self](GAMESTATE s) {
    if (self) self->onState(s);
  });
}

void OnboardingHints::onDestroy() {
  if (run && listener_) run->OnStateChange.remove(listener_);
}

void OnboardingHints::onState(GAMESTATE state) {
  // The launch itself: the run goes from ready to simulating (a return from the pause does not count).
  if (state == GAMESTATE::SIMULATING && last_ == GAMESTATE::PREGAME_READY && run) {
    if (!launchSeen_) PlayerPersistentData::hintLaunchSeen(true);
    launchSeen_ = true;
    if (!run->currentVehicle) {
      if (!pushSeen_) PlayerPersistentData::hintPushSeen(true);
      pushSeen_ = true;
    }
  }
  last_ = state;
}

void OnboardingHints::lateUpdate() {
  const bool ready = run && run->State() == GAMESTATE::PREGAME_READY;
  const float bob = kBob * std::sin(Time::unscaledTime() * kBobRate * 6.2831853f);

  const bool showLaunch = ready && !launchSeen_;
  setShown(launchHint, showLaunch);
  if (showLaunch && launchText) {
    launchText->setText(selectedLangpack().text(powerBar && powerBar->down ? "hintlaunchagain" : "hintlaunch"));
    fitCard(*launchText, {0, 1});
  }
  if (showLaunch) launchHint->transform().setLocalPosition({0, bob, 0});

  // Beside the arrow while it shows: the doll stands alone and has not been launched.
  Doll* doll = run ? run->currentDoll.get() : nullptr;
  SceneObject* arrow = doll && doll->pushStart ? doll->pushStart.get() : nullptr;
  Camera* camera = Camera::main();
  Widget* self = getComponent<Widget>();
  UIRoot* root = self ? self->root() : nullptr;
  const bool showPush = ready && !pushSeen_ && arrow && arrow->activeInHierarchy() && camera && root;
  setShown(pushHint, showPush);
  if (!showPush) return;
  if (pushText) {
    pushText->setText(selectedLangpack().text("hintpush"));
    fitCard(*pushText, {-1, 0});
  }
  Vec2 at = root->fromScreen(camera->worldToScreen(arrow->transform().position()));
  // Left of the arrow, its pointer on the right edge aimed at it.
  pushHint->transform().setLocalPosition({at.x - kPushGap + bob, at.y, 0});
}

}  // namespace tumble
