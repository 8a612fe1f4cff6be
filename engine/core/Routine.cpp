/*
 * Links nested routines through `parent` and keeps `leaf` at the innermost one, so resuming the
 * leaf continues the whole chain.
 */
#include "engine/core/Routine.h"

#include <cassert>

#include "engine/core/Engine.h"

namespace tumble {

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
  promise_type& p = h.promise();
  // A finished nested routine hands control straight to its parent within the same resume; a root
  // returns to whoever resumed it, with `done()` now true.
  if (p.parent) {
    p.context->leaf = p.parent;
    return p.parent;
  }
  return std::noop_coroutine();
}

std::coroutine_handle<> Routine::await_suspend(Handle awaiting) noexcept {
  RoutineContext* ctx = awaiting.promise().context;
  assert(ctx && "a Routine can only be awaited inside a started routine");
  handle_.promise().parent = awaiting;
  handle_.promise().context = ctx;
  ctx->leaf = handle_;
  return handle_;
}

void detail::WaitAwaiter::await_suspend(Routine::Handle h) noexcept {
  RoutineContext* ctx = h.promise().context;
  assert(ctx && "waits are only for started routines");
  const TimeState& t = Engine::current().time();
  ctx->wait = kind;
  ctx->setOnFrame = t.frameCount;
  ctx->setOnFixedStep = t.fixedStepCount;
  // The deadline is absolute: 2 s awaited at time 5 gives 7.
  ctx->until = kind == WaitKind::RealSeconds ? t.unscaledTime + seconds : t.time + seconds;
  ctx->condition = std::move(condition);
}

}  // namespace tumble
