#pragma once
// The UI service: lays out and draws every root's widgets over the world, and routes the pointer.
// Drawing order is the tree order, children after their parent and siblings by depth; a tap goes
// to the top-most object with an enabled collider under the pointer (the last one drawn), inside
// its panels' clip regions. A tap that hits nothing goes to `screenTapped`, the game screen's
// handler. Pressing and dragging past a few pixels hands the pointer to the nearest handler that
// wants drags (a scroll view, a slider) and cancels the click. A key bound to a widget with a
// `KeyShortcut` taps it as the pointer would.
//
// The focus: Tab and Shift+Tab (by position, rows from the top) and the arrow keys (the nearest
// button that way) move it among the buttons a tap could reach now, only those of `focusScope`
// when it names an object (a modal panel); a button in a scroll view counts while its view can be
// tapped, and the view scrolls to show it. Space or Enter presses the focused button as a tap
// would. The focus shows from the first key that moves it (or a Space or Enter that nothing else
// takes) until the pointer is pressed, drawn as a ring around the button over everything.
#include <SDL.h>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UIFocus.h"
#include "engine/ui/UIPointerHandler.h"

namespace tumble {

class Component;
class SceneObject;
class UIRoot;
class Widget;

class UISystem : public EngineService, public DrawPass {
 public:
  UISystem();
  ~UISystem() override;

  /// A tap (press and release without a drag) on no widget, with its screen position.
  Event<Vec2> screenTapped;
  /// A press on no widget.
  Event<Vec2> screenPressed;

  /// The object a tap at `screen` would go to, or null.
  SceneObject* hitTest(Vec2 screen);
  /// Whether the pointer is over a widget that takes taps.
  bool pointerOverUI();
  /// Pixels the pointer moves before a press becomes a drag.
  float dragThreshold = 8;

  /// The object whose buttons alone take the focus (the open modal panel), or null for all.
  std::function<SceneObject*()> focusScope;
  /// The focused button's object while the focus shows, or null.
  SceneObject* focused() const { return focusShown_ ? focused_.get() : nullptr; }
  /// The buttons the focus can go to now, in Tab order.
  std::vector<FocusTarget> focusTargets();

  void addRoot(UIRoot& r);
  void removeRoot(UIRoot& r);

  void beginFrame() override;
  int order() const override { return -50; }
  void drawPass(DrawList& list, Renderer& renderer) override;
  /// The last widget drawn that is a plain translucent colour over the whole screen (the dim under
  /// a dialog): what is drawn before it is drawn through its colour, and it is left out. And the
  /// opaque middles of the sprites drawn whole (a dialog's card): the world under them is hidden.
  void coverAhead(Renderer& renderer, FrameCover& cover) override;
  int passOrder() const override { return 100; }

 private:
  struct Target {
    SceneObject* object;
    UIRoot* root;
    std::optional<SDL_Rect> clip;
  };
  template <class Visit>
  void traverse(Visit&& visit);
  template <class Visit>
  void traverseObject(SceneObject& o, UIRoot& root, const std::optional<SDL_Rect>& clip, Visit& visit);
  std::optional<Target> hit(Vec2 screen);
  void dispatchPointer();
  void dispatchShortcuts(KeyCode focusTook);
  void dispatchReleasedShortcuts(Input& in);
  /// Moves or activates the focus; the key it took this frame (0: none), which no shortcut sees.
  KeyCode dispatchFocus(Input& in);
  /// A key that moves the focus went down now, or has been held long enough to repeat.
  KeyCode navigationKey(Input& in);
  void showFocus(SceneObject* o);
  void scrollIntoView(SceneObject& o);
  void drawFocus(DrawList& list);
  /// The centre of the object's tap area, in screen pixels.
  static Vec2 tapPoint(SceneObject& o, UIRoot& root);
  template <class F>
  void forHandlers(SceneObject* o, F&& f);

  std::vector<UIRoot*> roots_;
  /// The dim of this frame, between `dimAhead` and the end of `drawPass`.
  Widget* dim_ = nullptr;
  /// The opaque middles of this frame's sprites, each with its place in the drawing order, and
  /// the same rectangles alone (what the draw list is handed), between `coverAhead` and the end of
  /// `drawPass`.
  std::vector<std::pair<int, SDL_Rect>> hiddenAfter_;
  std::vector<SDL_Rect> hiddenRects_;
  Ref<SceneObject> pressed_;
  Ref<Component> dragHandler_;
  UIRoot* pressRoot_ = nullptr;
  bool pressActive_ = false;
  bool pressOnNothing_ = false;
  bool dragging_ = false;
  bool clickCancelled_ = false;
  Vec2 pressStart_, lastPointer_;
  struct HeldShortcut {
    KeyCode key;
    Ref<SceneObject> object;
    Vec2 at;
  };
  std::vector<HeldShortcut> heldShortcuts_;
  Ref<SceneObject> focused_;
  bool focusShown_ = false;
  KeyCode navHeld_ = 0;
  int navHeldFrames_ = 0;
};

}  // namespace tumble
