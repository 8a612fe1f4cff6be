/*
 * Turns the run's score events into short-lived labels beside the doll. start subscribes show to
 * OnScoreAdded; show adds the points to a young note of the same kind or creates a label and a
 * Note with its starting point. Each update ages the notes, removes the expired ones and calls
 * place, which works out all positions afresh through layOut. The contacts recorded by show feed
 * keepClear, so notes also avoid the places where the doll was struck.
 */
#include "game/ui/ScorePopups.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIRoot.h"
#include "game/core/GameRun.h"
#include "game/data/LanguagePack.h"
#include "game/ragdoll/Doll.h"
#include "game/ragdoll/DollPart.h"

namespace tumble {

namespace {

// A null key marks a kind without a note. show tests for it before noteText passes the key to the
// language pack.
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

std::string noteText(int64_t amount, SCORE_TYPE type) {
  std::string s = std::to_string(amount);
  s.insert(s.begin(), '+');
  s += ' ';
  s += selectedLangpack().text(keyOf(type));
  return s;
}

constexpr int kFontSize = 30;
/// World units round a part's middle that its picture covers.
constexpr float kPartReach = 0.55f;

// Eases out: the note starts fast and slows to a stop. Halfway through its life t is 0.5, so it
// has already risen 70 * 0.5 * 1.5 = 52.5 of its 70 units.
float rise(float age) {
  float t = std::min(age / ScorePopups::kLife, 1.0f);
  return ScorePopups::kRise * t * (2 - t);
}

}  // namespace

// The boxes must be too close on both axes to count. The comparison is strict, so a box pushed to
// exactly `gap` away is clear.
bool ScorePopups::Box::overlaps(const Box& o, float gap) const {
  return std::abs(centre.x - o.centre.x) < (size.x + o.size.x) * 0.5f + gap &&
         std::abs(centre.y - o.centre.y) < (size.y + o.size.y) * 0.5f + gap;
}

std::vector<Vec2> ScorePopups::layOut(const std::vector<Box>& wanted, const std::vector<Box>& keepClear, float gap) {
  std::vector<size_t> order(wanted.size());
  std::iota(order.begin(), order.end(), size_t{0});
  // The sort is stable, so notes wanted at the same height are placed in their own order and do
  // not swap places between frames.
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t a, size_t b) { return wanted[a].centre.y < wanted[b].centre.y; });
  std::vector<Box> placed = keepClear;
  std::vector<Vec2> out(wanted.size());
  for (size_t i : order) {
    Box b = wanted[i];
    // Each push clears one box and only ever moves up, so the loop ends within as many passes as
    // there are boxes.
    for (size_t pass = 0; pass <= placed.size(); ++pass) {
      bool moved = false;
      for (const Box& o : placed)
        if (b.overlaps(o, gap)) {
          // Puts the bottom of `b` exactly `gap` above the top of `o`. With `o` at y 0 and 40
          // high, `b` 30 high and a gap of 6, the new centre is 0 + 35 + 6 = 41. The new place may
          // touch a box already checked, hence another pass.
          b.centre.y = o.centre.y + (o.size.y + b.size.y) * 0.5f + gap;
          moved = true;
        }
      if (!moved) break;
    }
    placed.push_back(b);
    out[i] = b.centre;
  }
  return out;
}

void ScorePopups::start() {
  if (!run) return;
  // The callback holds a Ref and tests it, so an event that arrives after this object is gone does
  // nothing.
  Ref<ScorePopups> self(this);
  listener_ = run->score.OnScoreAdded.add([self](int64_t amount, SCORE_TYPE type) {
    if (self) self->show(amount, type);
  });
}

void ScorePopups::onDestroy() {
  if (run && listener_) run->score.OnScoreAdded.remove(listener_);
}

// Fills in what it finds even when it returns false, so callers use the three pointers only after
// a true result.
bool ScorePopups::view(UIRoot*& root, Camera*& camera, Doll*& doll) const {
  doll = run ? run->currentDoll.get() : nullptr;
  camera = Camera::main();
  root = getComponent<Widget>() ? getComponent<Widget>()->root() : nullptr;
  return doll && camera && root;
}

ScorePopups::Box ScorePopups::dollBox(const Doll& doll, const Camera& camera, const UIRoot& root) {
  // The camera looks straight on and the interface is upright: both keep the order of x and of
  // y, so the box of the parts on the interface is the world box's corners there.
  Vec3 lo{1e9f, 1e9f, 0}, hi{-1e9f, -1e9f, 0};
  for (const Ref<DollPart>& part : doll.partOrder) {
    if (!part) continue;
    Vec3 at = part->transform().position();
    lo = {std::min(lo.x, at.x - kPartReach), std::min(lo.y, at.y - kPartReach), 0};
    hi = {std::max(hi.x, at.x + kPartReach), std::max(hi.y, at.y + kPartReach), 0};
  }
  // With no part present the bounds are still inverted, and projecting them would give a huge
  // false box.
  if (lo.x > hi.x) return {};
  Vec2 a = root.fromScreen(camera.worldToScreen(lo)), b = root.fromScreen(camera.worldToScreen(hi));
  Vec2 low{std::min(a.x, b.x), std::min(a.y, b.y)}, high{std::max(a.x, b.x), std::max(a.y, b.y)};
  return {(low + high) * 0.5f, high - low};
}

std::optional<ScorePopups::Contact> ScorePopups::latestHit(const Doll& doll) {
  std::optional<Contact> latest;
  float now = Time::time();
  // A negative lastHitTime is left out, and of two parts hit at the same time the one earlier in
  // partOrder wins.
  for (const Ref<DollPart>& part : doll.partOrder)
    if (part && part->lastHitTime >= 0 && now - part->lastHitTime <= kContactTime &&
        (!latest || part->lastHitTime > latest->time))
      latest = Contact{part->lastHitPoint, part->lastHitTime};
  return latest;
}

std::vector<ScorePopups::Box> ScorePopups::keepClear() const {
  UIRoot* root = nullptr;
  Camera* camera = nullptr;
  Doll* doll = nullptr;
  if (!view(root, camera, doll)) return {};
  // The doll's box comes first, then a square of 72 by 72 units for each contact. The contacts are
  // world points, projected anew on each call so they follow the camera.
  std::vector<Box> boxes{dollBox(*doll, *camera, *root)};
  for (const Contact& c : contacts_)
    boxes.push_back({root->fromScreen(camera->worldToScreen(c.point)), {kContactClear * 2, kContactClear * 2}});
  return boxes;
}

void ScorePopups::show(int64_t amount, SCORE_TYPE type) {
  if (amount <= 0 || !keyOf(type)) return;
  // Adding points does not reset the note's age, so the window runs from its creation: after a
  // flip at 0 s, one at 0.3 s adds to the note and one at 0.4 s starts another.
  for (Note& n : notes_)
    if (n.type == type && n.age < kMergeTime && n.label) {
      n.amount += amount;
      n.label->setText(noteText(n.amount, type));
      return;
    }
  UIRoot* root = nullptr;
  Camera* camera = nullptr;
  Doll* doll = nullptr;
  if (!view(root, camera, doll)) return;
  Box body = dollBox(*doll, *camera, *root);
  // Beside the doll, on the side away from where it was struck, and never below it: the ground is
  // usually there.
  Vec2 side{0.6f, 0.8f};
  if (std::optional<Contact> hit = latestHit(*doll)) {
    contacts_.push_back(*hit);
    Vec2 away = body.centre - root->fromScreen(camera->worldToScreen(hit->point));
    // A hit within one unit of the box's centre gives no usable direction, so the default up and
    // to the right stays. The floor on y turns a downward direction upward: (0.8, -0.6) becomes
    // (0.8, 0.35), about (0.92, 0.40) once normalized.
    if (away.length() > 1) side = away.normalized();
    side.y = std::max(side.y, 0.35f);
    side = side.normalized();
  }
  SceneObject& o = SceneObject::create("ScoreNote", &transform());
  Label& label = o.addComponent<Label>();
  label.fontSize = kFontSize;
  label.color = colourOf(type);
  label.setText(noteText(amount, type));
  // Measured only now, because the printed size depends on the font size and text set above.
  Vec2 size = label.printedSize();
  // For a 100 by 160 body and a 60 by 30 note, reach is (86, 101), and the default side gives an
  // offset of (51.6, 80.8). That still overlaps the body's margin, so layOut lifts the note to
  // 101.
  Vec2 reach{(body.size.x + size.x) * 0.5f + kGap, (body.size.y + size.y) * 0.5f + kGap};
  Vec2 from = body.centre + Vec2{side.x * reach.x, side.y * reach.y};
  notes_.push_back({&label, type, amount, 0, from});
  // Positions the new label at once instead of leaving it at its initial place until the next
  // update.
  place();
}

void ScorePopups::place() {
  // The doll's box on the screen costs a projection of every part: worked out only for notes.
  if (notes_.empty()) return;
  std::vector<Box> wanted;
  for (const Note& n : notes_) {
    // A note whose label is gone still gets an entry, so that `at[i]` below matches `notes_[i]`.
    Vec2 size = n.label ? n.label->printedSize() : Vec2{};
    wanted.push_back({n.from + Vec2{0, rise(n.age)}, size});
  }
  std::vector<Vec2> at = layOut(wanted, keepClear(), kGap);
  for (size_t i = 0; i < notes_.size(); ++i) {
    Note& n = notes_[i];
    if (!n.label) continue;
    n.label->transform().setLocalPosition({at[i].x, at[i].y, 0});
    float t = std::min(n.age / kLife, 1.0f);
    // Opaque for the first 60% of its life, then fades evenly to nothing: at age 0.88 s t is 0.8
    // and the alpha 0.5.
    n.label->color.a = t < 0.6f ? 1 : 1 - (t - 0.6f) / 0.4f;
  }
}

void ScorePopups::update() {
  float dt = Time::deltaTime();
  for (Note& n : notes_) n.age += dt;
  // Labels are destroyed before their notes are erased, since the note holds the reference used to
  // reach the label.
  for (Note& n : notes_)
    if (n.age >= kLife && n.label) Engine::current().destroy(n.label->object());
  std::erase_if(notes_, [](const Note& n) { return n.age >= kLife || !n.label; });
  float now = Time::time();
  // A contact's age counts from the hit, which can be up to 0.3 s before its note was made, so it
  // may expire slightly before that note.
  std::erase_if(contacts_, [now](const Contact& c) { return now - c.time > kLife; });
  place();
}

}  // namespace tumble
