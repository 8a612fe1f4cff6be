#pragma once
// The widgets the UI drew in this frame, found the way the UI walks its roots (children after
// their parent, siblings by depth, a clipping panel's region cutting everything under it), but
// without laying anything out: the monkey reads the frame after its drawing laid it out, and must
// not lay out a screen the game has not drawn yet (a start step that reads a size would see
// another one than in a play without the monkey).
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Widget.h"

namespace tumble {

class UIRoot;

/// A rectangle of screen pixels, y down.
struct ScreenBox {
  float left = 0, top = 0, right = 0, bottom = 0;
  float width() const { return right - left; }
  bool overlaps(const ScreenBox& o) const { return left < o.right && o.left < right && top < o.bottom && o.top < bottom; }
  ScreenBox intersected(const ScreenBox& o) const;
};

/// Whether `o` is `ancestor` or lies under it.
inline bool isUnder(const SceneObject* o, const SceneObject* ancestor) {
  for (; o; o = o->parent())
    if (o == ancestor) return true;
  return false;
}

struct DrawnWidget {
  SceneObject* object = nullptr;
  Widget* widget = nullptr;  ///< enabled
  UIRoot* root = nullptr;
  /// The clip region it was drawn in, when a clipping panel holds it.
  std::optional<ScreenBox> clip;
};

/// Every enabled widget of every enabled root, in drawing order.
std::vector<DrawnWidget> drawnWidgets();

/// The screen pixels of a rectangle of `widget`'s local space (the box around its corners).
ScreenBox screenBoxOf(const Widget& widget, const UIRect& local);
/// The screen as a box.
ScreenBox screenBox();
/// "Menu UI Root/MenuPanel/PlayButton/Caption": the object's names from its root down.
std::string objectPath(const SceneObject& object);

/// `text` in double quotes on one line, a line break shown as "\n".
std::string quotedText(const std::string& text);
/// The key of a fault about a label's text: its place and its text with every run of figures as
/// "#", so a count or an amount that changes is the same fault.
std::string textFaultKey(const std::string& path, const std::string& text);

struct MonkeyFault;
/// For a fault keyed "path|text" among `others` (by path, how many more faulty texts the frame
/// showed there): where a list's entries share the path, keys it by the place and says how many.
void markMany(MonkeyFault& fault, const std::map<std::string, int>& others);

/// A frame's faults about texts, one a place: where a list's entries share a path, the first text
/// found there stands for them all and says how many more there were.
class TextFaultsByPlace {
 public:
  /// A fault of `check` about `text` at `path`, `why` said after the text and its place; a place
  /// that has one already only counts it.
  void add(const std::string& check, const std::string& path, const std::string& text, const std::string& why);
  /// The frame's faults, each marked with how many more its place showed; starts afresh.
  std::vector<MonkeyFault> take();

 private:
  std::vector<MonkeyFault> seen_;
  std::map<std::string, int> others_;
};

}  // namespace tumble
