#pragma once
// Floating score notes over the doll: "+200 FLIP", "+300 AIR", "+375 TEAR" rise from where the doll
// is and fade, one per kind of points; points of a kind that follow each other quickly add up in
// the note already showing. Damage points, which come with nearly every touch, show none.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/core/Enums.h"

namespace tumble {

class Label;

class ScorePopups : public Behaviour {
 public:
  /// Seconds a note lives, and how far it rises meanwhile (design units).
  static constexpr float kLife = 1.1f, kRise = 70;
  /// A second note of a kind within this many seconds of the first adds to it.
  static constexpr float kMergeTime = 0.35f;
  /// How far a new note pushes the ones still showing up (design units).
  static constexpr float kStep = 36;

  /// The notes alive now, oldest first.
  struct Note {
    Ref<Label> label;
    SCORE_TYPE type;
    int64_t amount;
    float age;
    Vec2 from;
  };
  const std::vector<Note>& notes() const { return notes_; }

  /// Shows a note for `amount` points of `type` at the doll (none for DAMAGE, for nothing, or
  /// with no doll).
  void show(int64_t amount, SCORE_TYPE type);

 protected:
  void start() override;
  void update() override;
  void onDestroy() override;

 private:
  std::vector<Note> notes_;
  Event<int64_t, SCORE_TYPE>::Id listener_ = 0;
};

}  // namespace tumble
