/*
 * Drives the frame and the life of components. tick() advances the clocks, then leads through
 * services, starts, fixed steps, updates, routines and drawing, and leaves deletions to
 * endOfFrame(). A component goes from awake through enable to start, and its flags awoken_, on_
 * and started_ record how far it got. Handlers may create, disable or destroy things along the
 * way, so the pending lists hold Refs, are moved out before they are walked, and have their
 * entries checked again before use.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <cassert>
#include <chrono>

#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace tumble {

namespace {
Engine* gCurrent = nullptr;
// Sums of frame times drift by a few ulps; 60 frames of 1/60 s must hold 50 steps of 0.02 s.
constexpr double kStepEpsilon = 1e-9;

// Walks a copy: a service's step may create another service (the first sound played from a
// tween's callback), which changes the list. The new one takes its first step next time.
template <class F>
void eachService(const std::vector<EngineService*>& order, F&& f) {
  const std::vector<EngineService*> services = order;
  for (EngineService* s : services) f(*s);
}
}  // namespace

Engine::Engine(EngineConfig config) : config_(std::move(config)), scenes_(*this), templates_(*this) {
  assert(!gCurrent && "only one Engine may exist at a time");
  gCurrent = this;
  if (!config_.clock) {
    config_.clock = [] {
      using namespace std::chrono;
      return duration<double>(steady_clock::now().time_since_epoch()).count();
    };
  }
}

Engine::~Engine() {
  tearingDown_ = true;
  scenes_.unloadAll();
  routines_.clear();
  // Services go in reverse order of creation: later ones may use earlier ones.
  for (auto it = serviceOrder_.rbegin(); it != serviceOrder_.rend(); ++it) {
    for (auto s = services_.begin(); s != services_.end(); ++s)
      if (s->second.get() == *it) {
        services_.erase(s);
        break;
      }
  }
  gCurrent = nullptr;
}

Engine& Engine::current() {
  assert(gCurrent && "no Engine exists");
  return *gCurrent;
}

Engine* Engine::currentOrNull() { return gCurrent; }

void Engine::addService(std::type_index type, std::unique_ptr<EngineService> svc) {
  assert(!services_.count(type) && "a service of this type exists already");
  serviceOrder_.push_back(svc.get());
  services_.emplace(type, std::move(svc));
  // Stable, so equal orders keep their creation order: services created with orders 0, 10, 0 run
  // as first, third, second. The destructor walks this same list backwards.
  std::stable_sort(serviceOrder_.begin(), serviceOrder_.end(),
                   [](EngineService* a, EngineService* b) { return a->order() < b->order(); });
}

template <class F>
void Engine::forEachFrameBehaviour(F&& f) {
  // Behaviours enabled during this pass get their first call next frame.
  size_t n = frameBehaviours_.size();
  // Goes by index because registerFrameCalls may grow the vector during the pass, which would
  // invalidate iterators. A behaviour that unregisters leaves a null, so nobody else is skipped.
  for (size_t i = 0; i < n; ++i)
    if (Behaviour* b = frameBehaviours_[i]) f(*b);
}

void Engine::frame() {
  if (config_.fixedFrameTime > 0) {
    tick(config_.fixedFrameTime);
    return;
  }
  double now = config_.clock();
  // lastClock_ starts at -1, so the first clocked frame has length 0 instead of the clock's whole
  // reading.
  double dt = lastClock_ < 0 ? 0.0 : now - lastClock_;
  lastClock_ = now;
  tick(dt);
}

void Engine::runFrames(int count) {
  double dt = config_.fixedFrameTime > 0 ? config_.fixedFrameTime : 1.0 / 60.0;
  for (int i = 0; i < count; ++i) tick(dt);
}

void Engine::tick(double realSeconds) {
  TimeState& t = time_;
  ++t.frameCount;
  // With a maximum of 0.1, say, a hitch of 3 s counts as 0.1 s in both clocks, and a clock running
  // backwards counts as 0.
  double real = std::clamp(realSeconds, 0.0, t.maximumDeltaTime);
  t.unscaledDeltaTime = real;
  t.unscaledTime += real;
  t.deltaTime = real * t.timeScale;
  t.time += t.deltaTime;
  t.phase = FramePhase::Start;

  eachService(serviceOrder_, [](EngineService& s) { s.beginFrame(); });

  runStarts();
  t.phase = FramePhase::Steps;
  // Runs as many steps as fit into the game time so far. With steps of 0.02 and frames of 1/60 at
  // timeScale 1, frame 1 (0.0167) runs none, frames 2 (0.0333) and 3 (0.05) run one each, and 0.01
  // is carried over.
  while (t.fixedTime + t.fixedDeltaTime <= t.time + kStepEpsilon && t.fixedDeltaTime > 0) {
    t.fixedTime += t.fixedDeltaTime;
    ++t.fixedStepCount;
    t.inFixedStep = true;
    forEachFrameBehaviour([](Behaviour& b) { b.fixedUpdate(); });
    eachService(serviceOrder_, [&t](EngineService& s) { s.fixedStep(t.fixedDeltaTime); });
    routines_.afterFixedStep();
    t.inFixedStep = false;
  }
  // A step that did not fit stays owed to the next frame; never let game time run ahead of it
  // by more than the cap (after a long pause the backlog would otherwise replay at once).
  if (t.time - t.fixedTime > t.maximumDeltaTime) t.fixedTime = t.time - t.maximumDeltaTime;

  t.phase = FramePhase::Update;
  // Catches components enabled during the steps, so their start() still precedes their first
  // update().
  runStarts();
  forEachFrameBehaviour([](Behaviour& b) { b.update(); });
  routines_.afterUpdate();
  forEachFrameBehaviour([](Behaviour& b) { b.lateUpdate(); });
  eachService(serviceOrder_, [](EngineService& s) { s.draw(); });
  // What the end of the frame does (destructions, a scene load) comes after everything of it.
  t.phase = FramePhase::BetweenFrames;
  endOfFrame();
}

void Engine::runStarts() {
  while (!pendingStart_.empty()) {
    auto list = std::move(pendingStart_);
    pendingStart_.clear();
    for (auto& r : list) {
      Component* c = r.get();
      // A component switched off before its start is dropped here; enableComponent queues it again
      // later, as started_ is still false. Checking started_ also covers one queued twice.
      if (!c || c->started_ || !c->on_ || c->isDestroyRequested()) continue;
      c->started_ = true;
      c->start();
    }
  }
}

void Engine::endCreation() {
  assert(creationDepth_ > 0);
  // Creations nest, and only the outermost end does the work. The depth is already 0 when the
  // handlers below run, so what they attach is awakened at once unless they open a creation of
  // their own.
  if (--creationDepth_ > 0) return;
  // Every component of the new tree exists now: run the creation steps, then enable.
  auto list = std::move(pendingAwake_);
  pendingAwake_.clear();
  for (auto& r : list) {
    Component* c = r.get();
    // Components of inactive objects are left out; objectActivationChanged awakens them when they
    // are switched on.
    if (!c || c->awoken_ || !c->object().activeInHierarchy()) continue;
    c->awoken_ = true;
    c->awake();
  }
  // A second pass, so onEnable() can count on the awake() of the batch's other active components.
  // Conditions are read afresh because awake() may have changed them.
  for (auto& r : list) {
    Component* c = r.get();
    if (c && c->awoken_ && c->enabled_ && !c->on_ && c->object().activeInHierarchy() && !c->isDestroyRequested())
      enableComponent(*c);
  }
}

void Engine::componentAttached(Component& c) {
  if (!c.object().activeInHierarchy()) return;  // the creation step waits for activation
  if (inCreation()) {
    pendingAwake_.emplace_back(&c);
    return;
  }
  awakeAndEnable(c);
}

void Engine::awakeAndEnable(Component& c) {
  // awake() may get its own component deleted; keep is then null and c must not be touched.
  Ref<Component> keep(&c);
  if (!c.awoken_) {
    c.awoken_ = true;
    c.awake();
  }
  if (keep && c.enabled_ && !c.on_ && c.object().activeInHierarchy() && !c.isDestroyRequested())
    enableComponent(c);
}

void Engine::enableComponent(Component& c) {
  // Set before the handlers run, so a nested request to enable finds on_ true and does not repeat
  // them.
  c.on_ = true;
  c.engineEnable();
  c.onEnable();
  if (!c.started_) pendingStart_.emplace_back(&c);
}

void Engine::disableComponent(Component& c) {
  c.on_ = false;
  c.onDisable();
  c.engineDisable();
}

void Engine::componentEnabledChanged(Component& c) {
  if (c.enabled_ && !c.on_)
    enableComponent(c);
  else if (!c.enabled_ && c.on_)
    disableComponent(c);
}

void Engine::objectActivationChanged(SceneObject& o, bool nowActive) {
  // Children that are inactive themselves do not change state.
  if (!o.activeSelf()) {
    // Switching off must go on from here: activeSelf() is then false for the very object that was
    // switched off.
    if (nowActive) return;
  }
  // Collected first because the handlers may add or remove components, which would upset a walk
  // over the live list.
  std::vector<Ref<Component>> comps;
  for (auto& c : o.components()) comps.emplace_back(c.get());
  for (auto& r : comps) {
    Component* c = r.get();
    if (!c) continue;
    if (nowActive) {
      if (inCreation() && !c->awoken_)
        pendingAwake_.emplace_back(c);
      else
        awakeAndEnable(*c);
    } else if (c->on_) {
      disableComponent(*c);
    }
  }
  std::vector<Ref<SceneObject>> kids;
  for (auto& k : o.children())
    if (k->activeSelf()) kids.emplace_back(k.get());
  for (auto& k : kids)
    if (k && k->activeInHierarchy() == nowActive) objectActivationChanged(*k, nowActive);
}

void Engine::registerFrameCalls(Behaviour& b) {
  if (b.frameSlot_ != SIZE_MAX) return;
  b.frameSlot_ = frameBehaviours_.size();
  frameBehaviours_.push_back(&b);
}

void Engine::unregisterFrameCalls(Behaviour& b) {
  if (b.frameSlot_ == SIZE_MAX) return;
  // Emptied, not erased: the frameSlot_ of other behaviours and a pass under way rely on fixed
  // positions. endOfFrame() closes the gaps.
  frameBehaviours_[b.frameSlot_] = nullptr;
  b.frameSlot_ = SIZE_MAX;
  ++frameHoles_;
}

void Engine::destroy(SceneObject& object, float delay) {
  if (object.destroyRequested_) return;
  // A delayed request leaves the flag unset, so an object due in 5 s can still be destroyed
  // sooner; the leftover entry then finds a null Ref and is passed over.
  if (delay <= 0) object.destroyRequested_ = true;
  destroyQueue_.push_back({Ref<Object>(&object), time_.time + std::max(0.0f, delay)});
}

void Engine::destroy(Component& component) {
  if (component.destroyRequested_) return;
  component.destroyRequested_ = true;
  destroyQueue_.push_back({Ref<Object>(&component), time_.time});
}

// Children go before their parent. Within an object, the components are disabled before the first
// onDestroy(), which only those that had awake() receive.
void Engine::teardownTree(SceneObject& o) {
  for (auto& c : o.children()) teardownTree(*c);
  for (auto& c : o.components())
    if (c->on_) disableComponent(*c);
  for (auto& c : o.components())
    if (c->awoken_) {
      c->awoken_ = false;
      c->onDestroy();
    }
  // Comes after the handlers, so routines and delayed calls they started on this object's
  // behaviours are stopped too.
  for (auto& c : o.components())
    if (auto* b = dynamic_cast<Behaviour*>(c.get())) {
      unregisterFrameCalls(*b);
      routines_.stopAll(b);
      routines_.cancelInvoke(b, nullptr);
    }
}

void Engine::destroyImmediate(SceneObject& object) {
  object.destroyRequested_ = true;
  teardownTree(object);
  // Deleting the owner pointer deletes the subtree.
  std::unique_ptr<SceneObject> owned = object.detach();
}

void Engine::removeComponent(Component& c) {
  if (c.on_) disableComponent(c);
  if (c.awoken_) {
    c.awoken_ = false;
    c.onDestroy();
  }
  auto& list = c.object().components_;
  auto it = std::find_if(list.begin(), list.end(), [&c](auto& u) { return u.get() == &c; });
  if (it != list.end()) {
    // Moved out before the erase, so the component's destructor runs when the list is whole again.
    // c is gone after this block.
    std::unique_ptr<Component> owned = std::move(*it);
    list.erase(it);
  }
}

// Roots are all torn down before any is freed, so a handler in one can still reach objects in the
// others.
void Engine::deleteScene(Scene& scene) {
  eachService(serviceOrder_, [&scene](EngineService& s) { s.sceneUnloading(scene); });
  for (auto& r : scene.roots_) {
    r->destroyRequested_ = true;
    teardownTree(*r);
  }
  scene.roots_.clear();
}

void Engine::dontDestroyOnLoad(SceneObject& object) {
  SceneObject* root = &object;
  while (root->parent()) root = root->parent();
  Scene* home = root->scene();
  if (home == &scenes_.persistent()) return;
  std::unique_ptr<SceneObject> owned = home->releaseRoot(*root);
  scenes_.persistent().adoptRoot(std::move(owned));
}

void Engine::endOfFrame() {
  // Destruction may destroy more (onDestroy handlers); go on until nothing due is left.
  for (;;) {
    auto queue = std::move(destroyQueue_);
    destroyQueue_.clear();
    // Entries not yet due go back into the queue without counting as work, or one waiting entry
    // would keep the loop running forever.
    bool didAny = false;
    for (auto& p : queue) {
      Object* target = p.target.get();
      if (!target) continue;
      if (p.at > time_.time + kStepEpsilon) {
        destroyQueue_.push_back(std::move(p));
        continue;
      }
      didAny = true;
      if (auto* o = dynamic_cast<SceneObject*>(target))
        destroyImmediate(*o);
      else if (auto* c = dynamic_cast<Component*>(target))
        removeComponent(*c);
    }
    if (!didAny) break;
  }
  // Closing gaps walks the whole list, so it waits for enough holes: of 100 slots, 25 may stay
  // empty and the 26th triggers it. No pass is running here, so positions may change.
  if (frameHoles_ > frameBehaviours_.size() / 4 || frameHoles_ > 64) {
    std::erase(frameBehaviours_, nullptr);
    for (size_t i = 0; i < frameBehaviours_.size(); ++i) frameBehaviours_[i]->frameSlot_ = i;
    frameHoles_ = 0;
  }
  scenes_.endOfFrame();
  eachService(serviceOrder_, [](EngineService& s) { s.endFrame(); });
}

}  // namespace tumble
