// Frame cost of the engine core: 10,000 behaviours with frame callbacks, and 10,000 routines
// waiting frame by frame.
#include <benchmark/benchmark.h>

#include "common/Headlines.h"

#include <cstdio>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace {

using namespace tumble;

class Spinner : public Behaviour {
 public:
  float angle = 0;
  void fixedUpdate() override { angle += 1.0f; }
  void update() override { angle += Time::deltaTime(); }
};

class Waiter : public Behaviour {
 public:
  int resumes = 0;
  Routine loop() {
    for (;;) {
      ++resumes;
      co_await nextFrame();
    }
  }
  void start() override { startRoutine(loop()); }
};

constexpr int kCount = 10000;

// Each benchmark frame is 0.02 s with a 0.02 s step: exactly one fixedUpdate and one update each.
template <class B>
void frameWith(benchmark::State& state) {
  Engine engine(EngineConfig{0.02, {}});
  for (int i = 0; i < kCount; ++i) SceneObject::create("B").addComponent<B>();
  engine.runFrames(2);
  for (auto _ : state) engine.runFrames(1);
  state.counters["objects"] = kCount;
}

void BM_Frame10kBehaviours(benchmark::State& state) { frameWith<Spinner>(state); }
void BM_Frame10kRoutines(benchmark::State& state) { frameWith<Waiter>(state); }

BENCHMARK(BM_Frame10kBehaviours)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Frame10kRoutines)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return tumble::bench::runWithHeadlines(argc, argv, [](const tumble::bench::Results& r) {
    std::printf("core.frame_10k_behaviours: %.1f us\n", r.time("BM_Frame10kBehaviours"));
    std::printf("core.frame_10k_routines: %.1f us\n", r.time("BM_Frame10kRoutines"));
  });
}
