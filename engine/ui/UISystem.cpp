/*
 * Walks the widget trees to draw them, to find what lies under a point and to turn pointer and key
 * input into handler calls. Drawing, hit testing and shortcuts share one traversal, so hits follow
 * drawing order. beginFrame handles the pointer and then the shortcuts; a press keeps its object,
 * root and drag handler in members until release, and a held key keeps its target in
 * heldShortcuts_. Calls go out through forHandlers, apart from drag calls, which go to one chosen
 * component.
 */
#include "engine/ui/UISystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/ui/KeyShortcut.h"
#include "engine/ui/Panel.h"
#include "engine/ui/UICollider.h"
#include "engine/ui/UIDrawContext.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/Widget.h"

namespace tumble {

namespace {

std::optional<SDL_Rect> intersect(const std::optional<SDL_Rect>& a, const SDL_Rect& b) {
  if (!a) return b;
  SDL_Rect out;
  // No overlap must yield an empty rectangle, as an unset clip means that nothing is cut.
  if (!SDL_IntersectRect(&*a, &b, &out)) return SDL_Rect{0, 0, 0, 0};
  return out;
}

SDL_Rect screenRect(const UIRoot& root, const Affine2& toRoot, const UIRect& r) {
  float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
  for (Vec2 p :
       {Vec2(r.left(), r.bottom()), Vec2(r.right(), r.bottom()), Vec2(r.right(), r.top()), Vec2(r.left(), r.top())}) {
    Vec2 s = root.toScreen(toRoot.apply(p));
    minX = std::min(minX, s.x);
    minY = std::min(minY, s.y);
    maxX = std::max(maxX, s.x);
    maxY = std::max(maxY, s.y);
  }
  // Edges are rounded before the size is taken, so regions that share an edge still meet: 10.4 to
  // 20.6 becomes 10 to 21, a width of 11.
  int x0 = static_cast<int>(std::lround(minX)), y0 = static_cast<int>(std::lround(minY));
  return {x0, y0, static_cast<int>(std::lround(maxX)) - x0, static_cast<int>(std::lround(maxY)) - y0};
}

bool inside(const std::optional<SDL_Rect>& clip, Vec2 p) {
  return !clip || (p.x >= clip->x && p.x < clip->x + clip->w && p.y >= clip->y && p.y < clip->y + clip->h);
}

/// The object's local space to its root's design space.
Affine2 toRootOf(SceneObject& o, UIRoot& root) {
  if (auto* w = o.getComponent<Widget>()) return w->toRoot();
  Vec3 a = root.transform().inverseTransformPoint(o.transform().transformPoint({0, 0, 0}));
  Vec3 b = root.transform().inverseTransformPoint(o.transform().transformPoint({1, 0, 0}));
  Vec3 c = root.transform().inverseTransformPoint(o.transform().transformPoint({0, 1, 0}));
  return {a.xy(), (b - a).xy(), (c - a).xy()};
}

}  // namespace

UISystem::UISystem() { Engine::current().service<Renderer>().addPass(*this); }

UISystem::~UISystem() {
  if (auto* r = Engine::current().findService<Renderer>()) r->removePass(*this);
}

void UISystem::addRoot(UIRoot& r) {
  roots_.push_back(&r);
  // Equal orders keep the order in which they were added. Sorting happens only here, so a changed
  // order takes effect when a root is next added.
  std::stable_sort(roots_.begin(), roots_.end(), [](UIRoot* a, UIRoot* b) { return a->order < b->order; });
}

void UISystem::removeRoot(UIRoot& r) { std::erase(roots_, &r); }

template <class Visit>
void UISystem::traverse(Visit&& visit) {
  // The copy keeps the loop's iterators valid if a root is added or removed during the walk.
  for (UIRoot* r : std::vector<UIRoot*>(roots_)) traverseObject(r->object(), *r, std::nullopt, visit);
}

// Visits a parent before its children and finishes each subtree before the next sibling. Depth
// therefore ranks siblings only: a depth 100 widget under a depth 0 sibling still draws below a
// depth 1 sibling.
template <class Visit>
void UISystem::traverseObject(SceneObject& o, UIRoot& root, const std::optional<SDL_Rect>& clip, Visit& visit) {
  if (!o.activeSelf() || o.isDestroyRequested()) return;
  Widget* w = o.getComponent<Widget>();
  // A disabled widget neither draws nor clips, but its children are still visited.
  if (w && !w->enabled()) w = nullptr;
  if (w) w->layout();
  std::optional<SDL_Rect> inner = clip;
  if (auto* p = dynamic_cast<Panel*>(w); p && p->clipping)
    inner = intersect(clip, screenRect(root, p->toRoot(), p->clipRect()));
  visit(o, w, root, inner);
  // Children in tree order, siblings by depth (a stable sort keeps the tree order of equals).
  std::vector<SceneObject*> kids;
  kids.reserve(o.children().size());
  for (auto& c : o.children()) kids.push_back(c.get());
  auto depthOf = [](SceneObject* s) {
    auto* cw = s->getComponent<Widget>();
    return cw ? cw->depth : 0;
  };
  std::stable_sort(kids.begin(), kids.end(), [&](SceneObject* a, SceneObject* b) { return depthOf(a) < depthOf(b); });
  for (SceneObject* c : kids) traverseObject(*c, root, inner, visit);
}

void UISystem::drawPass(DrawList& list, Renderer& renderer) {
  auto visit = [&](SceneObject& o, Widget* w, UIRoot& root, const std::optional<SDL_Rect>& clip) {
    (void)o;
    if (!w) return;
    list.setClip(clip);
    UIDrawContext ctx{list, renderer, root, w->toRoot(), w->finalColor()};
    w->drawWidget(ctx);
  };
  traverse(visit);
  // The last widget's clip would otherwise stay set on the list.
  list.setClip(std::nullopt);
}

// Each later match replaces the earlier one, which leaves the top-most. An object is cut by its
// own panel's clip as well as those above it.
std::optional<UISystem::Target> UISystem::hit(Vec2 screen) {
  std::optional<Target> top;
  auto visit = [&](SceneObject& o, Widget*, UIRoot& root, const std::optional<SDL_Rect>& clip) {
    auto* col = o.getComponent<UICollider>();
    if (!col || !col->enabled() || !inside(clip, screen)) return;
    Affine2 m = toRootOf(o, root);
    // A flattened widget (scaled to nothing) covers no point, though every point maps back to its origin.
    if (m.degenerate()) return;
    if (col->localArea().contains(m.invert(root.fromScreen(screen)))) top = Target{&o, &root, clip};
  };
  traverse(visit);
  return top;
}

SceneObject* UISystem::hitTest(Vec2 screen) {
  auto t = hit(screen);
  return t ? t->object : nullptr;
}

bool UISystem::pointerOverUI() {
  auto* in = Engine::current().findService<Input>();
  return in && hitTest(in->pointerPosition());
}

// References are gathered before any call because a handler may add or remove components; each is
// checked again just before its turn.
template <class F>
void UISystem::forHandlers(SceneObject* o, F&& f) {
  if (!o) return;
  std::vector<Ref<Component>> comps;
  for (auto& c : o->components()) comps.emplace_back(c.get());
  for (auto& r : comps)
    if (Component* c = r.get(); c && c->isActiveAndEnabled())
      if (auto* h = dynamic_cast<UIPointerHandler*>(c)) f(*h);
}

void UISystem::beginFrame() {
  dispatchPointer();
  dispatchShortcuts();
}

Vec2 UISystem::tapPoint(SceneObject& o, UIRoot& root) {
  auto* col = o.getComponent<UICollider>();
  return root.toScreen(toRootOf(o, root).apply(col ? col->localArea().center() : Vec2{}));
}

void UISystem::dispatchShortcuts() {
  auto* in = Engine::current().findService<Input>();
  if (!in) return;
  // Runs before the early return, so keys are let go in frames without a new press.
  dispatchReleasedShortcuts(*in);
  if (!in->anyKeyPressed()) return;
  // Targets are collected first and called after the walk, since handlers may change the tree
  // being walked.
  std::vector<HeldShortcut> chosen;
  auto visit = [&](SceneObject& o, Widget*, UIRoot& root, const std::optional<SDL_Rect>&) {
    auto* shortcut = o.getComponent<KeyShortcut>();
    if (!shortcut) return;
    KeyCode key = Input::keyCode(shortcut->key);
    if (!in->keyPressed(key)) return;
    Vec2 p = tapPoint(o, root);
    if (hitTest(p) != &o) return;
    // Later in drawing order is higher on screen, so the last one a tap reaches wins.
    std::erase_if(chosen, [key](const HeldShortcut& c) { return c.key == key; });
    chosen.push_back({key, &o, p});
  };
  traverse(visit);
  for (HeldShortcut& c : chosen) {
    UIPointer ev{c.at, {}};
    forHandlers(c.object.get(), [&](UIPointerHandler& h) { h.onUIPress(true, ev); });
    heldShortcuts_.push_back(std::move(c));
  }
  // A key let go in the frame it went down taps at once.
  dispatchReleasedShortcuts(*in);
}

// A key held on a widget is let go as a press of the pointer is, then taps it.
void UISystem::dispatchReleasedShortcuts(Input& in) {
  // The index stays put after an erase, as the next entry slides into its place. An entry whose
  // object is gone is dropped without calls.
  for (size_t i = 0; i < heldShortcuts_.size();) {
    HeldShortcut& h = heldShortcuts_[i];
    if (in.keyHeld(h.key) && h.object) {
      ++i;
      continue;
    }
    if (SceneObject* o = h.object.get()) {
      UIPointer ev{h.at, {}};
      forHandlers(o, [&](UIPointerHandler& handler) { handler.onUIPress(false, ev); });
      forHandlers(o, [&](UIPointerHandler& handler) { handler.onUIClick(ev); });
    }
    heldShortcuts_.erase(heldShortcuts_.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

// Follows one press from start to release. Wheel turns are handled apart from it and need no
// button down. Within a frame the order is press, drag start, drag, then release, so a press and
// release in the same frame can still give a click.
void UISystem::dispatchPointer() {
  auto* in = Engine::current().findService<Input>();
  if (!in) return;
  Vec2 p = in->pointerPosition();
  if (Vec2 w = in->wheel(); w.sqrLength() > 0) {
    auto t = hit(p);
    bool used = false;
    for (SceneObject* o = t ? t->object : nullptr; o && !used; o = o->parent())
      forHandlers(o, [&](UIPointerHandler& h) { used = used || h.onUIScroll(w); });
  }
  if (in->pointerPressed()) {
    auto t = hit(p);
    pressed_ = t ? t->object : nullptr;
    pressRoot_ = t ? t->root : nullptr;
    pressActive_ = true;
    pressOnNothing_ = !t;
    dragging_ = clickCancelled_ = false;
    dragHandler_ = nullptr;
    pressStart_ = lastPointer_ = p;
    if (t)
      forHandlers(t->object, [&](UIPointerHandler& h) { h.onUIPress(true, {p, {}}); });
    else
      screenPressed.raise(p);
  }
  if (!pressActive_) return;
  float scale = pressRoot_ ? pressRoot_->scale() : 1.0f;
  Vec2 d = p - lastPointer_;
  // Screen y runs down and design y up, hence the sign: at scale 1.5, a move of (30, 15) pixels
  // becomes (20, -10) units.
  UIPointer ev{p, {d.x / scale, -d.y / scale}};
  // The distance is in screen pixels and measured from the press, not from the last frame, so slow
  // drags count too.
  if (!dragging_ && (p - pressStart_).length() > dragThreshold) {
    dragging_ = true;
    // The nearest object, from the pressed one up, with a handler that takes drags.
    for (SceneObject* o = pressed_.get(); o && !dragHandler_; o = o->parent())
      for (auto& c : o->components())
        if (auto* h = dynamic_cast<UIPointerHandler*>(c.get()); h && c->isActiveAndEnabled() && h->wantsDrag()) {
          dragHandler_ = c.get();
          break;
        }
    // An ancestor taking the drag, such as a scroll view around a button, ends the press and rules
    // out the click. An object that takes its own drag stays pressed and can still be clicked on
    // release.
    if (dragHandler_ && &dragHandler_->object() != pressed_.get()) {
      clickCancelled_ = true;
      forHandlers(pressed_.get(), [&](UIPointerHandler& h) { h.onUIPress(false, ev); });
    }
    if (auto* h = dynamic_cast<UIPointerHandler*>(dragHandler_.get())) h->onUIDragStart(ev);
  }
  if (dragging_ && d.sqrLength() > 0)
    if (auto* h = dynamic_cast<UIPointerHandler*>(dragHandler_.get())) h->onUIDrag(ev);
  lastPointer_ = p;
  if (in->pointerReleased()) {
    pressActive_ = false;
    if (auto* h = dynamic_cast<UIPointerHandler*>(dragHandler_.get())) h->onUIDragEnd(ev);
    if (pressed_ && !clickCancelled_) {
      SceneObject* target = pressed_.get();
      forHandlers(target, [&](UIPointerHandler& h) { h.onUIPress(false, ev); });
      // Hit tested again, so sliding off the object or having something cover it means no click.
      if (hitTest(p) == target) forHandlers(target, [&](UIPointerHandler& h) { h.onUIClick(ev); });
    } else if (pressOnNothing_ && !dragging_) {
      screenTapped.raise(p);
    }
    pressed_ = nullptr;
    dragHandler_ = nullptr;
  }
}

}  // namespace tumble
