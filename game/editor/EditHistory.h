#pragma once
// Undo and redo over every change of the level being edited. Each step keeps the whole document
// before and after it, and the selection with it: a level is small (a few hundred pieces at
// most), and a snapshot can't drift from the document the way a list of inverse edits can.
#include <cstddef>
#include <deque>
#include <string>
#include <vector>

#include "game/editor/LevelDocument.h"

namespace tumble {

struct EditState {
  LevelDocument document;
  std::vector<PieceRef> selection;
};

class EditHistory {
 public:
  /// The oldest steps go beyond this many.
  static constexpr size_t kMaxSteps = 300;

  /// Records a change from `before` to `after` (nothing when the document did not change); the
  /// steps undone before it can no longer be redone.
  void record(const std::string& what, EditState before, EditState after);
  bool canUndo() const { return next_ > 0; }
  bool canRedo() const { return next_ < steps_.size(); }
  /// The state to go back to, or null when there is nothing to undo.
  const EditState* undo();
  /// The state to go forward to, or null.
  const EditState* redo();
  /// What the next undo would take back ("move"), empty when none.
  std::string undoName() const { return canUndo() ? steps_[next_ - 1].what : std::string(); }
  size_t size() const { return steps_.size(); }
  void clear();

 private:
  struct Step {
    std::string what;
    EditState before, after;
  };
  std::deque<Step> steps_;
  size_t next_ = 0;  // steps_[0, next_) are done
};

}  // namespace tumble
