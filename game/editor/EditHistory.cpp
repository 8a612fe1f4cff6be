/*
 * Keeps before and after snapshots in a row, with a cursor that undo moves back and redo forward.
 */
#include "game/editor/EditHistory.h"

namespace tumble {

void EditHistory::record(const std::string& what, EditState before, EditState after) {
  // A mere change of selection returns here, which also spares the steps that can be redone.
  if (before.document == after.document) return;
  steps_.erase(steps_.begin() + static_cast<std::ptrdiff_t>(next_), steps_.end());
  steps_.push_back({what, std::move(before), std::move(after)});
  if (steps_.size() > kMaxSteps) steps_.pop_front();
  next_ = steps_.size();
}

const EditState* EditHistory::undo() {
  if (!canUndo()) return nullptr;
  // Points into the deque: valid until that step is dropped.
  return &steps_[--next_].before;
}

const EditState* EditHistory::redo() {
  if (!canRedo()) return nullptr;
  return &steps_[next_++].after;
}

void EditHistory::clear() {
  steps_.clear();
  next_ = 0;
}

}  // namespace tumble
