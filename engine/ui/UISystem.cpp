/*
 * Runs the widget trees of all roots through one shared traversal, which lays widgets out, narrows
 * the clip and fixes the order. Gathering the cover, drawing, hit testing, shortcuts and focus
 * search are visitors of it, so what is drawn last is also what a tap finds first. At the start of
 * a frame the pointer is handled, then the focus, then the shortcuts, which skip a key the focus
 * took. For rendering, coverAhead must run before drawPass: it leaves the dim and the hidden
 * rectangles in members that drawPass uses and then clears.
 */
#include "engine/ui/UISystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/KeyShortcut.h"
#include "engine/ui/Panel.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UICollider.h"
#include "engine/ui/UIDrawContext.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/Widget.h"

namespace tumble {

namespace {

// No value means unclipped, so regions that don't meet give an empty rectangle instead: `inside`
// then rejects every point, where nullopt would accept them all.
std::optional<SDL_Rect> intersect(const std::optional<SDL_Rect>& a, const SDL_Rect& b) {
  if (!a) return b;
  SDL_Rect out;
  if (!SDL_IntersectRect(&*a, &b, &out)) return SDL_Rect{0, 0, 0, 0};
  return out;
}

// The upright box around the four mapped corners, so a turned rectangle gets a larger one. Edges
// are rounded rather than the size: 10.4 to 20.6 gives x 10 and width 11, and rectangles that
// share an edge still meet.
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
  int x0 = static_cast<int>(std::lround(minX)), y0 = static_cast<int>(std::lround(minY));
  return {x0, y0, static_cast<int>(std::lround(maxX)) - x0, static_cast<int>(std::lround(maxY)) - y0};
}

// Right and bottom edges are outside: x 10 with width 5 takes 10 up to just under 15, so adjoining
// regions never both claim a point.
bool inside(const std::optional<SDL_Rect>& clip, Vec2 p) {
  return !clip || (p.x >= clip->x && p.x < clip->x + clip->w && p.y >= clip->y && p.y < clip->y + clip->h);
}

/// The object's local space to its root's design space.
Affine2 toRootOf(SceneObject& o, UIRoot& root) {
  if (auto* w = o.getComponent<Widget>()) return w->toRoot();
  // Without a widget the mapping is rebuilt from three points: where the origin lands, and where
  // the two unit points land relative to it, which are the axes.
  Vec3 a = root.transform().inverseTransformPoint(o.transform().transformPoint({0, 0, 0}));
  Vec3 b = root.transform().inverseTransformPoint(o.transform().transformPoint({1, 0, 0}));
  Vec3 c = root.transform().inverseTransformPoint(o.transform().transformPoint({0, 1, 0}));
  return {a.xy(), (b - a).xy(), (c - a).xy()};
}

}  // namespace

UISystem::UISystem() { Engine::current().service<Renderer>().addPass(*this); }

// The renderer is looked up without being required here, since it may already be gone when the
// services shut down.
UISystem::~UISystem() {
  if (auto* r = Engine::current().findService<Renderer>()) r->removePass(*this);
}

void UISystem::addRoot(UIRoot& r) {
  roots_.push_back(&r);
  // Lower orders come first, so they are drawn below and lose hits to later roots. Equal orders
  // keep the order they were added in. `order` is read just here, so a later change to it counts
  // from the next addRoot.
  std::stable_sort(roots_.begin(), roots_.end(), [](UIRoot* a, UIRoot* b) { return a->order < b->order; });
}

void UISystem::removeRoot(UIRoot& r) { std::erase(roots_, &r); }

template <class Visit>
void UISystem::traverse(Visit&& visit) {
  // Iterates over a copy, so adding or removing a root during a visit does not invalidate the
  // loop.
  for (UIRoot* r : std::vector<UIRoot*>(roots_)) traverseObject(r->object(), *r, std::nullopt, visit);
}

template <class Visit>
void UISystem::traverseObject(SceneObject& o, UIRoot& root, const std::optional<SDL_Rect>& clip, Visit& visit) {
  // An inactive or dying object takes its whole subtree out of drawing, hits, shortcuts and focus.
  if (!o.activeSelf() || o.isDestroyRequested()) return;
  Widget* w = o.getComponent<Widget>();
  // A disabled widget is passed on as null and does not clip, but its object and its children are
  // still visited.
  if (w && !w->enabled()) w = nullptr;
  // Laid out before its clip region is read and before the children are visited, so both see this
  // frame's rectangle.
  if (w) w->layout();
  std::optional<SDL_Rect> inner = clip;
  if (auto* p = dynamic_cast<Panel*>(w); p && p->clipping)
    inner = intersect(clip, screenRect(root, p->toRoot(), p->clipRect()));
  // The visitor gets the clip already narrowed by the object's own panel, so a clipping panel
  // limits itself as well as its children.
  visit(o, w, root, inner);
  // Children in tree order, siblings by depth (a stable sort keeps the tree order of equals).
  std::vector<SceneObject*> kids;
  kids.reserve(o.children().size());
  for (auto& c : o.children()) kids.push_back(c.get());
  // An object without a widget sorts as depth 0, while a disabled widget still counts with its
  // own. Depths 0, 5, 0 are visited first, third, second.
  auto depthOf = [](SceneObject* s) {
    auto* cw = s->getComponent<Widget>();
    return cw ? cw->depth : 0;
  };
  std::stable_sort(kids.begin(), kids.end(), [&](SceneObject* a, SceneObject* b) { return depthOf(a) < depthOf(b); });
  for (SceneObject* c : kids) traverseObject(*c, root, inner, visit);
}

// Finds what this pass will cover before anything is drawn, so that covered drawing can be
// skipped. The dim and the rectangles are kept in members for drawPass as well as reported in
// `cover`.
void UISystem::coverAhead(Renderer& renderer, FrameCover& cover) {
  dim_ = nullptr;
  std::optional<Color> colour;
  std::vector<SDL_Rect> hidden;
  hiddenAfter_.clear();
  int order = 0;
  const float w = static_cast<float>(renderer.width()), h = static_cast<float>(renderer.height());
  auto visit = [&](SceneObject&, Widget* widget, UIRoot& root, const std::optional<SDL_Rect>& clip) {
    // Counts every visited object, before any early return, because drawPass counts the same way
    // and compares the numbers.
    ++order;
    auto* s = dynamic_cast<UISprite*>(widget);
    if (!s || !s->sprite() || s->type == SpriteType::Filled) return;
    Color c = s->finalColor();
    // Unturned.
    Affine2 m = s->toRoot();
    // Off-diagonal parts mean a turned or skewed sprite, whose two opposite corners no longer
    // describe the area it covers.
    if (c.a <= 0 || m.ax.y != 0 || m.ay.x != 0) return;
    UIRect r = s->rect();
    Vec2 a = root.toScreen(m.apply({r.left(), r.bottom()})), b = root.toScreen(m.apply({r.right(), r.top()}));
    if (c.a < 1) {
      // A dim: plain, translucent, over every pixel.
      bool whole = !(clip && (clip->x > 0 || clip->y > 0 || clip->x + clip->w < w || clip->y + clip->h < h)) &&
                   std::min(a.x, b.x) <= 0 && std::min(a.y, b.y) <= 0 && std::max(a.x, b.x) >= w &&
                   std::max(a.y, b.y) >= h;
      if (whole && s->sprite()->plain()) {
        // A later match overwrites an earlier one, so the topmost full-screen dim is kept and
        // lower ones are drawn as ordinary widgets.
        dim_ = s;
        colour = c;
      }
      return;
    }
    // An opaque sprite hides what lies under the part of it inside its borders (all of a simple one).
    if (!s->sprite()->opaqueInside()) return;
    SpriteBorder k = s->type == SpriteType::Sliced ? s->sprite()->options.border : SpriteBorder{};
    // Screen pixels per design unit on each axis; the lower bound on the size avoids dividing by
    // zero for an empty rectangle.
    float sx = std::fabs(b.x - a.x) / std::max(r.w, 1e-3f), sy = std::fabs(b.y - a.y) / std::max(r.h, 1e-3f);
    // Borders that don't fit are shrunk in proportion: 30 + 30 in a width of 40 gives a factor of
    // 2/3, so 20 each and no middle left to hide anything.
    float kx = k.left + k.right > r.w ? r.w / (k.left + k.right) : 1.0f;
    float ky = k.bottom + k.top > r.h ? r.h / (k.bottom + k.top) : 1.0f;
    // Whole pixels inside, a pixel short of each edge.
    int x0 = static_cast<int>(std::ceil(std::min(a.x, b.x) + k.left * kx * sx)) + 1;
    // Edges at 10.3 and 50.7 without borders give x0 = 12 and x1 = 49. Claiming too little merely
    // costs some drawing; claiming too much would leave holes at soft edges.
    int x1 = static_cast<int>(std::floor(std::max(a.x, b.x) - k.right * kx * sx)) - 1;
    // Screen y grows downwards, so the top border belongs to the smaller y.
    int y0 = static_cast<int>(std::ceil(std::min(a.y, b.y) + k.top * ky * sy)) + 1;
    int y1 = static_cast<int>(std::floor(std::max(a.y, b.y) - k.bottom * ky * sy)) - 1;
    SDL_Rect inner{x0, y0, x1 - x0, y1 - y0};
    if (clip && !SDL_IntersectRect(&inner, &*clip, &inner)) return;
    if (inner.w > 0 && inner.h > 0) {
      hidden.push_back(inner);
      // Entries are appended in visiting order, so their numbers rise, which lets drawPass step
      // through them with a single index.
      hiddenAfter_.push_back({order, inner});
    }
  };
  traverse(visit);
  // If `cover` already holds a dim, this one is not taken over: clearing dim_ makes drawPass draw
  // it as a normal widget.
  if (!cover.dim) {
    cover.dim = colour;
  } else {
    dim_ = nullptr;
  }
  cover.hidden.insert(cover.hidden.end(), hidden.begin(), hidden.end());
  // Matches hiddenAfter_ index for index, so the tail from any entry can be handed over as a
  // pointer and a count.
  hiddenRects_.clear();
  for (auto& [at, r] : hiddenAfter_) hiddenRects_.push_back(r);
}

void UISystem::drawPass(DrawList& list, Renderer& renderer) {
  // A widget is visited in the same order as when the cover was gathered; what it draws wholly
  // inside the opaque middle of a sprite drawn after it is left out.
  int order = 0;
  // First entry that belongs to a later object. With entries at 3 and 7, object 3 is checked
  // against the one at 7 alone: a sprite must not hide itself or anything drawn after it.
  size_t next = 0;
  auto visit = [&](SceneObject& o, Widget* w, UIRoot& root, const std::optional<SDL_Rect>& clip) {
    (void)o;
    ++order;
    while (next < hiddenAfter_.size() && hiddenAfter_[next].first <= order) ++next;
    if (!w) return;
    // The list is given a pointer into hiddenRects_, so that vector must not change until the
    // pointer is reset below.
    list.setHiddenAhead(hiddenRects_.data() + next, hiddenRects_.size() - next);
    // The dim itself draws nothing. What came before was drawn through its colour, and ending the
    // tint here keeps what follows at full brightness.
    if (w == dim_) {
      list.setTint(std::nullopt);
      return;
    }
    list.setClip(clip);
    UIDrawContext ctx{list, renderer, root, w->toRoot(), w->finalColor()};
    w->drawWidget(ctx);
  };
  traverse(visit);
  // Reset before hiddenRects_ is cleared, and before the focus ring, which no sprite or panel may
  // cut.
  list.setHiddenAhead(nullptr, 0);
  list.setClip(std::nullopt);
  drawFocus(list);
  dim_ = nullptr;
  hiddenAfter_.clear();
  hiddenRects_.clear();
}

// Goes through every object and lets later matches overwrite earlier ones, so the last in drawing
// order wins. It needs a collider but no widget.
std::optional<UISystem::Target> UISystem::hit(Vec2 screen) {
  std::optional<Target> top;
  auto visit = [&](SceneObject& o, Widget*, UIRoot& root, const std::optional<SDL_Rect>& clip) {
    auto* col = o.getComponent<UICollider>();
    if (!col || !col->enabled() || !inside(clip, screen)) return;
    Affine2 m = toRootOf(o, root);
    // A flattened widget (scaled to nothing) covers no point, though every point maps back to its origin.
    if (m.degenerate()) return;
    // The point is taken into the object's local space rather than the area to the screen, so
    // turned and scaled colliders are tested exactly.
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

template <class F>
void UISystem::forHandlers(SceneObject* o, F&& f) {
  if (!o) return;
  // A handler may disable or remove components of the object, so references are gathered first and
  // each is checked again just before its call.
  std::vector<Ref<Component>> comps;
  for (auto& c : o->components()) comps.emplace_back(c.get());
  for (auto& r : comps)
    if (Component* c = r.get(); c && c->isActiveAndEnabled())
      if (auto* h = dynamic_cast<UIPointerHandler*>(c)) f(*h);
}

void UISystem::beginFrame() {
  dispatchPointer();
  auto* in = Engine::current().findService<Input>();
  dispatchShortcuts(in ? dispatchFocus(*in) : 0);
}

// An object without a collider uses its local origin.
Vec2 UISystem::tapPoint(SceneObject& o, UIRoot& root) {
  auto* col = o.getComponent<UICollider>();
  return root.toScreen(toRootOf(o, root).apply(col ? col->localArea().center() : Vec2{}));
}

void UISystem::dispatchShortcuts(KeyCode focusTook) {
  auto* in = Engine::current().findService<Input>();
  if (!in) return;
  // Comes before the early return below, since a key can come up in a frame in which none goes
  // down.
  dispatchReleasedShortcuts(*in);
  if (!in->anyKeyPressed()) return;
  std::vector<HeldShortcut> chosen;
  auto visit = [&](SceneObject& o, Widget*, UIRoot& root, const std::optional<SDL_Rect>&) {
    auto* shortcut = o.getComponent<KeyShortcut>();
    if (!shortcut) return;
    KeyCode key = Input::keyCode(shortcut->key);
    if (!in->keyPressed(key) || key == focusTook) return;
    Vec2 p = tapPoint(o, root);
    // The shortcut works only if a tap at its centre would reach this very object, so one covered
    // by a dialog or clipped away stays silent.
    if (hitTest(p) != &o) return;
    // Later in drawing order is higher on screen, so the last one a tap reaches wins.
    std::erase_if(chosen, [key](const HeldShortcut& c) { return c.key == key; });
    chosen.push_back({key, &o, p});
  };
  traverse(visit);
  // Space or Enter that no shortcut takes shows the focus, so a pad's A on a menu finds its way.
  bool activation = in->keyPressed(SDLK_SPACE) || in->keyPressed(SDLK_RETURN);
  bool taken = std::any_of(chosen.begin(), chosen.end(),
                           [](const HeldShortcut& c) { return c.key == SDLK_SPACE || c.key == SDLK_RETURN; });
  // This press just shows the focus; dispatchFocus has already run, so it takes another press to
  // activate the button.
  if (activation && !taken && !focusShown_ && focusTook == 0) showFocus(nullptr);
  // Handlers are called after the traversal has ended, so they can change the tree without
  // disturbing it.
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
  // The index moves on only past keys still held. Erasing brings the next entry to the same index,
  // and an entry whose object has gone is dropped without any call.
  for (size_t i = 0; i < heldShortcuts_.size();) {
    HeldShortcut& h = heldShortcuts_[i];
    if (in.keyHeld(h.key) && h.object) {
      ++i;
      continue;
    }
    if (SceneObject* o = h.object.get()) {
      UIPointer ev{h.at, {}};
      // All handlers see the release before any sees the click, the same order as in
      // dispatchPointer.
      forHandlers(o, [&](UIPointerHandler& handler) { handler.onUIPress(false, ev); });
      forHandlers(o, [&](UIPointerHandler& handler) { handler.onUIClick(ev); });
    }
    heldShortcuts_.erase(heldShortcuts_.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

// Follows one press from down to up. Press, drag and release are checked in turn within one call,
// so a press and release in the same frame still make a tap.
void UISystem::dispatchPointer() {
  auto* in = Engine::current().findService<Input>();
  if (!in) return;
  Vec2 p = in->pointerPosition();
  // The wheel goes to the object under the pointer and then up its parents until a handler reports
  // that it used it.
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
    // Kept apart from pressed_, which is null for a press on nothing and may become null when the
    // object is destroyed mid-press.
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
  // Movement is given in design units with y up: at scale 2, 10 pixels right and 6 down become (5,
  // -3).
  UIPointer ev{p, {d.x / scale, -d.y / scale}};
  if (!dragging_ && (p - pressStart_).length() > dragThreshold) {
    dragging_ = true;
    // The nearest object, from the pressed one up, with a handler that takes drags.
    for (SceneObject* o = pressed_.get(); o && !dragHandler_; o = o->parent())
      for (auto& c : o->components())
        if (auto* h = dynamic_cast<UIPointerHandler*>(c.get()); h && c->isActiveAndEnabled() && h->wantsDrag()) {
          dragHandler_ = c.get();
          break;
        }
    // When an ancestor takes the drag, the pressed object is let go without a click. If it takes
    // the drag itself, it can still be clicked on release.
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
      // Sliding off the object before letting go gives the release but no click.
      if (hitTest(p) == target) forHandlers(target, [&](UIPointerHandler& h) { h.onUIClick(ev); });
    } else if (pressOnNothing_ && !dragging_) {
      screenTapped.raise(p);
    }
    pressed_ = nullptr;
    dragHandler_ = nullptr;
  }
}

}  // namespace tumble

namespace tumble {

namespace {

// Frames an arrow key or Tab is held before the focus moves on by itself, and between moves then.
constexpr int kNavRepeatDelay = 24, kNavRepeatEvery = 6;

/// The scroll view that `o` scrolls in, if any.
ScrollView* scrollViewAbove(SceneObject& o) {
  // Starts at the parent, so a scroll view is never its own; disabled views are passed over.
  for (SceneObject* a = o.parent(); a; a = a->parent())
    if (auto* s = a->getComponent<ScrollView>(); s && s->isActiveAndEnabled()) return s;
  return nullptr;
}

// An object counts as under itself, and null is under nothing.
bool isUnder(const SceneObject* o, const SceneObject* above) {
  for (; o; o = o->parent())
    if (o == above) return true;
  return false;
}

}  // namespace

std::vector<FocusTarget> UISystem::focusTargets() {
  SceneObject* scope = focusScope ? focusScope() : nullptr;
  std::vector<FocusTarget> out;
  auto visit = [&](SceneObject& o, Widget*, UIRoot& root, const std::optional<SDL_Rect>&) {
    auto* b = o.getComponent<Button>();
    if (!b || !b->isEnabled() || !b->interactable || (scope && !isUnder(&o, scope))) return;
    Affine2 m = toRootOf(o, root);
    if (m.degenerate()) return;
    // Runs a full traversal of its own for each candidate, so the cost grows with buttons times
    // objects.
    SceneObject* reached = hitTest(tapPoint(o, root));
    if (reached != &o) {
      // Scrolled out of its view: it counts while a tap reaches the view itself.
      ScrollView* view = scrollViewAbove(o);
      if (!view) return;
      auto* viewRoot = view->object().getComponent<Widget>() ? view->object().getComponent<Widget>()->root() : nullptr;
      if (!viewRoot || !isUnder(hitTest(tapPoint(view->object(), *viewRoot)), &view->object())) return;
    }
    SDL_Rect r = screenRect(root, m, o.getComponent<UICollider>()->localArea());
    out.push_back({&o, SDL_FRect{float(r.x), float(r.y), float(r.w), float(r.h)}});
  };
  traverse(visit);
  sortInTabOrder(out);
  return out;
}

// Null means choose one. If there is no target either, the focus counts as shown but empty, and
// the next dispatchFocus hides it.
void UISystem::showFocus(SceneObject* o) {
  focusShown_ = true;
  if (!o) {
    // The button nearest the middle of the screen: the main choice of most screens.
    std::vector<FocusTarget> targets = focusTargets();
    Vec2 middle = Engine::current().service<Renderer>().screenSize() * 0.5f;
    // Its starting value is never compared, since the first target is taken while `o` is still
    // null.
    float best = 0;
    for (const FocusTarget& t : targets)
      if (float d = (t.center() - middle).sqrLength(); !o || d < best) {
        o = t.object;
        best = d;
      }
  }
  focused_ = o;
  if (o) scrollIntoView(*o);
}

void UISystem::scrollIntoView(SceneObject& o) {
  ScrollView* view = scrollViewAbove(o);
  auto* panel = view ? view->object().getComponent<Panel>() : nullptr;
  auto* w = o.getComponent<Widget>();
  if (!panel || !w) return;
  UIRect region = panel->clipRect();
  Affine2 toPanel = panel->toRoot(), toItem = w->toRoot();
  // The item's rectangle in the panel's local space (both are unturned and unscaled within a view).
  Vec2 lo = toItem.apply({w->rect().left(), w->rect().bottom()}) - toPanel.origin;
  Vec2 hi = toItem.apply({w->rect().right(), w->rect().top()}) - toPanel.origin;
  // With the region's bottom at -100 and the item's at -130, move.y is 30. An item larger than the
  // region is aligned by its bottom or left edge if it sticks out there.
  Vec2 move;
  if (lo.y < region.bottom()) move.y = region.bottom() - lo.y;
  else if (hi.y > region.top()) move.y = region.top() - hi.y;
  if (lo.x < region.left()) move.x = region.left() - lo.x;
  else if (hi.x > region.right()) move.x = region.right() - hi.x;
  if (move.sqrLength() > 0) view->moveBy(move);
}

KeyCode UISystem::navigationKey(Input& in) {
  // A fresh press replaces the held key and restarts the count; of several in one frame, the first
  // in this list wins.
  for (KeyCode k : {SDLK_TAB, SDLK_UP, SDLK_DOWN, SDLK_LEFT, SDLK_RIGHT})
    if (in.keyPressed(k)) {
      navHeld_ = k;
      navHeldFrames_ = 0;
      return k;
    }
  if (navHeld_ == 0 || !in.keyHeld(navHeld_)) {
    navHeld_ = 0;
    return 0;
  }
  ++navHeldFrames_;
  // A held key fires again at frames 24, 30, 36 and so on after the press.
  bool repeat = navHeldFrames_ >= kNavRepeatDelay && (navHeldFrames_ - kNavRepeatDelay) % kNavRepeatEvery == 0;
  return repeat ? navHeld_ : 0;
}

KeyCode UISystem::dispatchFocus(Input& in) {
  if (in.pointerPressed()) focusShown_ = false;
  KeyCode nav = navigationKey(in);
  // Leaves early because collecting the targets is costly and nothing would use them.
  if (!focusShown_ && nav == 0) return 0;
  std::vector<FocusTarget> targets = focusTargets();
  auto at = std::find_if(targets.begin(), targets.end(), [&](const FocusTarget& t) { return t.object == focused_.get(); });
  if (focusShown_ && at == targets.end()) {
    // The focused button went (a panel closed or opened over it): the focus goes on to the new
    // screen's main choice, or hides with the scene that held it.
    if (!focused_) {
      focusShown_ = false;
      if (nav == 0) return 0;
    } else {
      showFocus(nullptr);
      // The choice may have scrolled a view, so the targets are collected again, and `at` must
      // point into the new list.
      targets = focusTargets();
      at = std::find_if(targets.begin(), targets.end(), [&](const FocusTarget& t) { return t.object == focused_.get(); });
    }
  }
  if (nav != 0) {
    // With no focus on show, the first key only brings it up, without moving on from it.
    if (!focusShown_ || at == targets.end()) {
      showFocus(nullptr);
    } else if (nav == SDLK_TAB) {
      bool back = in.keyHeld(SDLK_LSHIFT) || in.keyHeld(SDLK_RSHIFT);
      size_t i = static_cast<size_t>(at - targets.begin()), n = targets.size();
      // Wraps at both ends: from 0 of 5, going back gives (0 + 4) % 5 = 4.
      showFocus(targets[back ? (i + n - 1) % n : (i + 1) % n].object);
    } else {
      Vec2 d = nav == SDLK_UP ? Vec2{0, -1} : nav == SDLK_DOWN ? Vec2{0, 1} : nav == SDLK_LEFT ? Vec2{-1, 0} : Vec2{1, 0};
      if (auto next = nearestInDirection(targets, *at, d)) showFocus(targets[*next].object);
    }
    // Reported even if there was no button that way, so a shortcut on the same key does not fire.
    return nav;
  }
  SceneObject* f = focused_.get();
  if (!f) return 0;
  for (KeyCode key : {SDLK_SPACE, SDLK_RETURN, SDLK_KP_ENTER})
    if (in.keyPressed(key)) {
      // Pressed as a shortcut presses its widget: down now, a tap when the key comes up.
      Vec2 p{at->center()};
      UIPointer ev{p, {}};
      forHandlers(f, [&](UIPointerHandler& h) { h.onUIPress(true, ev); });
      // dispatchReleasedShortcuts later sends the release and the click; it runs right after this
      // in beginFrame, so a key already up taps in the same frame.
      heldShortcuts_.push_back({key, f, p});
      return key;
    }
  return 0;
}

void UISystem::drawFocus(DrawList& list) {
  SceneObject* f = focused();
  auto* w = f ? f->getComponent<Widget>() : nullptr;
  UIRoot* root = w ? w->root() : nullptr;
  auto* col = f ? f->getComponent<UICollider>() : nullptr;
  if (!root || !col) return;
  SDL_Rect r = screenRect(*root, toRootOf(*f, *root), col->localArea());
  // A bright ring between two dark ones, a few pixels off the button: seen on any colour behind it
  // and on any button, at any size of the window.
  float t = std::max(3.0f, std::round(4 * root->scale()));
  float gap = std::max(2.0f, std::round(3 * root->scale()));
  const Color dark{0.06f, 0.06f, 0.08f, 0.95f}, bright{1.0f, 0.84f, 0.12f, 1};
  // `out` is the distance from the button to the ring's outer edge. The side bars leave out the
  // corners, which would otherwise be blended twice in the translucent dark.
  auto ring = [&](float out, float width, const Color& c) {
    float x = r.x - out, y = r.y - out, wd = r.w + 2 * out, ht = r.h + 2 * out;
    list.rect(nullptr, x, y, wd, width, {}, {1, 1}, c);
    list.rect(nullptr, x, y + ht - width, wd, width, {}, {1, 1}, c);
    list.rect(nullptr, x, y + width, width, ht - 2 * width, {}, {1, 1}, c);
    list.rect(nullptr, x + wd - width, y + width, width, ht - 2 * width, {}, {1, 1}, c);
  };
  // At scale 1 t is 4 and gap is 3, so the rings span 9 to 7, 7 to 3 and 3 to 1 pixels from the
  // button.
  ring(gap + t + 2, 2, dark);
  ring(gap + t, t, bright);
  ring(gap, 2, dark);
}

}  // namespace tumble
