#pragma once
// Floating score notes beside the doll: "+200 FLIP", "+300 AIR", "+375 TEAR" rise from beside the
// doll, on the side away from where it was struck, and fade, one per kind of points; points of a
// kind that follow each other quickly add up in the note already showing. The notes keep clear of
// the doll, of the points where it was just struck and of each other: a note that would cover one
// of them is pushed up until it covers none. Damage points, which come with nearly every touch,
// show none.
#include <optional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/core/Enums.h"
#include "game/core/InRun.h"

namespace tumble {

class Camera;
class Doll;
class Label;
class UIRoot;

class ScorePopups : public Behaviour, public InRun {
 public:
  /// Seconds a note lives, and how far it rises meanwhile (design units).
  static constexpr float kLife = 1.1f, kRise = 70;
  /// A second note of a kind within this many seconds of the first adds to it.
  static constexpr float kMergeTime = 0.35f;
  /// Design units kept free between a note and whatever it keeps clear of.
  static constexpr float kGap = 6;
  /// A hit this recent (game seconds) is where a new note's points came from.
  static constexpr float kContactTime = 0.3f;
  /// Half the side of the square kept clear round a contact point, design units.
  static constexpr float kContactClear = 36;

  /// A rectangle of the interface, design units, y up.
  struct Box {
    Vec2 centre, size;
    /// Whether the two come closer than `gap` to each other.
    bool overlaps(const Box& other, float gap) const;
  };

  /// The notes alive now, oldest first.
  struct Note {
    Ref<Label> label;
    SCORE_TYPE type;
    int64_t amount;
    float age;
    /// Where it started, design units; it rises from there.
    Vec2 from;
  };
  const std::vector<Note>& notes() const { return notes_; }

  /// Places notes: each at its wanted box's centre or, when that box would come within `gap` of a
  /// box of `keepClear` or of a note placed before it, straight up until it does not. The notes are
  /// placed from the lowest up, so none ever covers another. Returns the centres, in the notes'
  /// order.
  static std::vector<Vec2> layOut(const std::vector<Box>& wanted, const std::vector<Box>& keepClear, float gap);

  /// Shows a note for `amount` points of `type` beside the doll (none for DAMAGE, for nothing, or
  /// with no doll).
  void show(int64_t amount, SCORE_TYPE type);
  /// What the notes keep clear of now: the doll and the points it was struck at while the notes
  /// showing were made.
  std::vector<Box> keepClear() const;

 protected:
  void start() override;
  void update() override;
  void onDestroy() override;

 private:
  struct Contact {
    Vec3 point;
    float time;
  };
  /// The interface root and the camera the notes are placed through, and the run's doll.
  bool view(UIRoot*& root, Camera*& camera, Doll*& doll) const;
  /// The doll's box on the interface.
  static Box dollBox(const Doll& doll, const Camera& camera, const UIRoot& root);
  /// The latest hit of the doll within `kContactTime`, if any.
  static std::optional<Contact> latestHit(const Doll& doll);
  void place();

  std::vector<Note> notes_;
  std::vector<Contact> contacts_;
  Event<int64_t, SCORE_TYPE>::Id listener_ = 0;
};

}  // namespace tumble
