/*
 * Turns the run's score events into short-lived labels. `start` subscribes `show` to the score;
 * `show` either adds to a young note of the same kind or creates a label above the doll, and
 * `update` moves, fades and finally removes the notes. The list `notes_` is the shared state, and
 * it holds only Refs to the labels, so each use checks that the label still exists.
 */
#include "game/ui/ScorePopups.h"

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIRoot.h"
#include "game/core/GameRun.h"
#include "game/data/LanguagePack.h"

namespace tumble {

namespace {

// A null key means the type gets no note; `show` tests for it before any text is built.
const char* keyOf(SCORE_TYPE type) {
  switch (type) {
    case SCORE_TYPE::AIR: return "popair";
    case SCORE_TYPE::FLIP: return "popflip";
    case SCORE_TYPE::BONEBREAK: return "popbone";
    case SCORE_TYPE::VEHICLE: return "popwreck";
    case SCORE_TYPE::DISMEMBER: return "poptear";
    case SCORE_TYPE::DAMAGE: return nullptr;
  }
  return nullptr;
}

Color colourOf(SCORE_TYPE type) {
  switch (type) {
    case SCORE_TYPE::FLIP: return Color::fromHex("#7fd6ff");
    case SCORE_TYPE::BONEBREAK: return Color::fromHex("#ffffff");
    case SCORE_TYPE::DISMEMBER: return Color::fromHex("#ff5a5a");
    case SCORE_TYPE::VEHICLE: return Color::fromHex("#ffb14a");
    default: return Color::fromHex("#ffd84a");
  }
}

// Needs a type with a key, so DAMAGE must be filtered out first. An amount of 200 for FLIP starts
// as "+200 " and ends with the pack's word.
std::string noteText(int64_t amount, SCORE_TYPE type) {
  std::string s = std::to_string(amount);
  s.insert(s.begin(), '+');
  s += ' ';
  s += selectedLangpack().text(keyOf(type));
  return s;
}

}  // namespace

void ScorePopups::start() {
  GameRun* run = GameRun::current();
  if (!run) return;
  // The listener is stored in the score, so it holds a Ref and does nothing once this component is
  // gone.
  Ref<ScorePopups> self(this);
  listener_ = run->score.OnScoreAdded.add([self](int64_t amount, SCORE_TYPE type) {
    if (self) self->show(amount, type);
  });
}

void ScorePopups::onDestroy() {
  if (GameRun* run = GameRun::current(); run && listener_) run->score.OnScoreAdded.remove(listener_);
}

void ScorePopups::show(int64_t amount, SCORE_TYPE type) {
  if (amount <= 0 || !keyOf(type)) return;
  for (Note& n : notes_)
    if (n.type == type && n.age < kMergeTime && n.label) {
      // The age is not reset, so the merge window runs from the first points: 200 at age 0 and 100
      // at age 0.3 show as 300, but more at age 0.4 opens a new note.
      n.amount += amount;
      n.label->setText(noteText(n.amount, type));
      return;
    }
  GameRun* run = GameRun::current();
  Transform* doll = run ? run->dollToFollow() : nullptr;
  Camera* camera = Camera::main();
  UIRoot* root = getComponent<Widget>() ? getComponent<Widget>()->root() : nullptr;
  if (!doll || !camera || !root) return;
  Vec2 at = root->fromScreen(camera->worldToScreen(doll->position()));
  // Starts the note 60 units above the doll's projected position.
  at.y += 60;
  // Notes showing at once stack: the older ones move up out of the new one's way.
  for (Note& n : notes_) n.from.y += kStep;
  SceneObject& o = SceneObject::create("ScoreNote", &transform());
  o.transform().setLocalPosition({at.x, at.y, 0});
  Label& label = o.addComponent<Label>();
  label.fontSize = 30;
  label.color = colourOf(type);
  label.setText(noteText(amount, type));
  notes_.push_back({&label, type, amount, 0, at});
}

void ScorePopups::update() {
  float dt = Time::deltaTime();
  for (Note& n : notes_) {
    n.age += dt;
    if (!n.label) continue;
    float t = std::min(n.age / kLife, 1.0f);
    // The rise slows towards its end: at t = 0.5 the factor is 0.5 * 1.5 = 0.75, so the note is
    // already 52.5 of its 70 units up.
    n.label->transform().setLocalPosition({n.from.x, n.from.y + kRise * t * (2 - t), 0});
    // Opaque for the first 60% of its life, then a linear fade: t = 0.8 gives 1 - 0.2 / 0.4 = 0.5.
    n.label->color.a = t < 0.6f ? 1 : 1 - (t - 0.6f) / 0.4f;
  }
  for (Note& n : notes_)
    if (n.age >= kLife && n.label) Engine::current().destroy(n.label->object());
  // Runs after the destroy pass, which still needs the expired notes to reach their labels. Notes
  // whose label vanished earlier are dropped here too.
  std::erase_if(notes_, [](const Note& n) { return n.age >= kLife || !n.label; });
}

}  // namespace tumble
