/*
 * Runs coroutines and delayed calls for their owners. `start` runs a routine to its first wait;
 * the two frame points then compare stored waits with the engine's clock and counters and resume
 * what is due. Stopping or cancelling marks an item dead, and `compact` erases dead items once
 * `running_` is back to 0, so the index loops keep their positions while user code starts or stops
 * things.
 */
#include "engine/core/RoutineScheduler.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace tumble {

namespace {
// Sums of frame times drift by a few ulps; a wait of 1 s must end on the 60th frame of 1/60 s.
constexpr double kTimeEpsilon = 1e-7;
}  // namespace

RoutineScheduler::~RoutineScheduler() { clear(); }

void RoutineScheduler::clear() {
  // A coroutine handle owns nothing, so frames are destroyed by hand. Entries go at once, so call
  // this only outside the resume loops.
  for (auto& e : entries_)
    if (e->root) e->root.destroy();
  entries_.clear();
  invocations_.clear();
}

RoutineId RoutineScheduler::start(Behaviour* owner, Routine routine) {
  if (!routine.valid()) return 0;
  auto e = std::make_unique<Entry>();
  e->id = ++nextId_;
  e->owner = owner;
  e->root = routine.release();
  e->context = std::make_unique<RoutineContext>();
  e->context->leaf = e->root;
  e->root.promise().context = e->context.get();
  Entry& ref = *e;
  // Stored before its first run, so the routine can already be found and stopped while it
  // executes.
  entries_.push_back(std::move(e));
  ++running_;
  resume(ref);
  --running_;
  // Gives 0 when the routine ended in its first run. Read before `compact`, which may free the
  // entry.
  RoutineId id = ref.alive ? ref.id : 0;
  compact();
  return id;
}

void RoutineScheduler::resume(Entry& e) {
  e.context->wait = WaitKind::None;
  e.context->condition = nullptr;
  e.executing = true;
  e.context->leaf.resume();
  e.executing = false;
  if (e.root.done()) e.alive = false;
  // A routine that stopped itself was only marked, since destroying a coroutine that is not
  // suspended is undefined; its frame goes here, once control is back.
  if (!e.alive && e.root) {
    e.root.destroy();
    e.root = {};
  }
}

void RoutineScheduler::stop(RoutineId id) {
  for (auto& e : entries_)
    if (e->id == id && e->alive) {
      e->alive = false;
      if (!e->executing) {
        e->root.destroy();
        e->root = {};
      }
    }
  compact();
}

void RoutineScheduler::stopAll(const Behaviour* owner) {
  for (auto& e : entries_)
    if (e->owner == owner && e->alive) {
      e->alive = false;
      if (!e->executing) {
        e->root.destroy();
        e->root = {};
      }
    }
  compact();
}

bool RoutineScheduler::isRunning(RoutineId id) const {
  return id != 0 && std::any_of(entries_.begin(), entries_.end(), [&](auto& e) { return e->id == id && e->alive; });
}

size_t RoutineScheduler::runningCount() const {
  return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(), [](auto& e) { return e->alive; }));
}

void RoutineScheduler::invoke(Behaviour* owner, MethodKey key, std::function<void()> call, double delay,
                              double repeatRate) {
  const TimeState& t = Engine::current().time();
  invocations_.push_back({owner, key, std::move(call), t.time + delay, repeatRate, true});
}

void RoutineScheduler::cancelInvoke(const Behaviour* owner, const MethodKey* key) {
  for (auto& inv : invocations_)
    if (inv.owner == owner && (!key || inv.key == *key)) inv.alive = false;
  compact();
}

bool RoutineScheduler::isInvoking(const Behaviour* owner, const MethodKey* key) const {
  return std::any_of(invocations_.begin(), invocations_.end(),
                     [&](const Invocation& i) { return i.alive && i.owner == owner && (!key || i.key == *key); });
}

void RoutineScheduler::afterFixedStep() {
  const TimeState& t = Engine::current().time();
  ++running_;
  size_t n = entries_.size();
  for (size_t i = 0; i < n; ++i) {
    Entry& e = *entries_[i];
    if (e.alive && e.context->wait == WaitKind::NextFixedStep && t.fixedStepCount > e.context->setOnFixedStep)
      resume(e);
  }
  --running_;
  compact();
}

void RoutineScheduler::afterUpdate() {
  const TimeState& t = Engine::current().time();
  ++running_;
  // Routines started during the loop have already run to their first wait and are left for the
  // next pass.
  size_t n = entries_.size();
  for (size_t i = 0; i < n; ++i) {
    Entry& e = *entries_[i];
    if (!e.alive) continue;
    const RoutineContext& c = *e.context;
    // Even a wait of 0 s set in frame 10 resumes in frame 11 at the earliest.
    if (t.frameCount <= c.setOnFrame) continue;
    bool ready = false;
    switch (c.wait) {
      case WaitKind::GameSeconds: ready = t.time + kTimeEpsilon >= c.until; break;
      case WaitKind::RealSeconds: ready = t.unscaledTime + kTimeEpsilon >= c.until; break;
      case WaitKind::NextFrame: ready = true; break;
      case WaitKind::Until: ready = !c.condition || c.condition(); break;
      case WaitKind::NextFixedStep:
      case WaitKind::None: break;
    }
    // The condition itself may have stopped the routine.
    if (ready && e.alive) resume(e);
  }
  size_t m = invocations_.size();
  for (size_t i = 0; i < m; ++i) {
    if (!invocations_[i].alive || t.time + kTimeEpsilon < invocations_[i].due) continue;
    auto call = invocations_[i].call;  // the vector may grow during the call
    // Rescheduled before the call, so the call can cancel itself. It steps from the due time and
    // runs once per pass: due 2 with rate 0.5, first reached at 3.2, runs then and catches up on
    // 2.5 and 3 in the next two passes.
    if (invocations_[i].repeatRate > 0)
      invocations_[i].due += invocations_[i].repeatRate;
    else
      invocations_[i].alive = false;
    call();
  }
  --running_;
  compact();
}

void RoutineScheduler::compact() {
  if (running_ > 0) return;
  std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) { return !e->alive && !e->executing; });
  std::erase_if(invocations_, [](const Invocation& i) { return !i.alive; });
}

}  // namespace tumble
