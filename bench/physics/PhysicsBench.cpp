// Physics step cost of our layer against raw Bullet, side by side on the same scenes: the doll
// alone, the doll held on a vehicle, and a busy level. Each benchmark iteration builds its scene
// (not timed) and runs it for a stretch of game time; the figures are microseconds per step. The
// overhead ratio is measured apart, ours and raw taking turns.
#include <benchmark/benchmark.h>

#include "common/Headlines.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>

#include "BenchScenes.h"
#include "OurScene.h"
#include "RawScene.h"

namespace {

using namespace tumble::bench;

constexpr int kStepsPerRun = 600;  // ten seconds of game time

template <class Scene>
void run(benchmark::State& state, SceneDesc (*make)()) {
  SceneDesc desc = make();
  double checksum = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto scene = std::make_unique<Scene>(desc);
    state.ResumeTiming();
    for (int i = 0; i < kStepsPerRun; ++i) scene->step();
    state.PauseTiming();
    checksum += scene->position(0).x;
    scene.reset();
    state.ResumeTiming();
  }
  benchmark::DoNotOptimize(checksum);
}

void BM_DollOurs(benchmark::State& s) { run<OurScene>(s, dollScene); }
void BM_DollRaw(benchmark::State& s) { run<RawScene>(s, dollScene); }
void BM_VehicleOurs(benchmark::State& s) { run<OurScene>(s, vehicleScene); }
void BM_VehicleRaw(benchmark::State& s) { run<RawScene>(s, vehicleScene); }
void BM_BusyOurs(benchmark::State& s) { run<OurScene>(s, busyScene); }
void BM_BusyRaw(benchmark::State& s) { run<RawScene>(s, busyScene); }

// Repeated, and the headlines take each one's fastest repetition: the machine may be busy with
// other work, and the ratio should measure the code, not the neighbours.
BENCHMARK(BM_DollOurs)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(3);
BENCHMARK(BM_DollRaw)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(3);
BENCHMARK(BM_VehicleOurs)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(3);
BENCHMARK(BM_VehicleRaw)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(3);
BENCHMARK(BM_BusyOurs)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(3);
BENCHMARK(BM_BusyRaw)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(3);

template <class Scene>
double secondsFor(const SceneDesc& desc) {
  Scene scene(desc);
  auto t0 = std::chrono::steady_clock::now();
  for (int i = 0; i < kStepsPerRun; ++i) scene.step();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

/// Ours over raw on the busy level, the two run turn about so both meet the same machine load;
/// the fastest of several turns each.
double overheadRatio() {
  SceneDesc desc = busyScene();
  double ours = 1e30, raw = 1e30;
  for (int round = 0; round < 7; ++round) {
    raw = std::min(raw, secondsFor<RawScene>(desc));
    ours = std::min(ours, secondsFor<OurScene>(desc));
  }
  return ours / raw;
}

/// Game seconds simulated per real second over a whole 90 s run of the busy level.
double realtimeFactor() {
  SceneDesc desc = busyScene();
  OurScene scene(desc);
  const int steps = static_cast<int>(90.0f / kStep + 0.5f);
  auto t0 = std::chrono::steady_clock::now();
  for (int i = 0; i < steps; ++i) scene.step();
  double real = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  return 90.0 / real;
}

}  // namespace

int main(int argc, char** argv) {
  return tumble::bench::runWithHeadlines(argc, argv, [](const tumble::bench::Results& r) {
    // Each benchmark iteration is a run of kStepsPerRun steps, timed in milliseconds.
    auto us = [&r](const char* n) { return r.time(n) * 1000.0 / kStepsPerRun; };
    std::printf("physics.step.doll: %.2f us\n", us("BM_DollOurs"));
    std::printf("physics.step.vehicle: %.2f us\n", us("BM_VehicleOurs"));
    std::printf("physics.step.busy: %.2f us\n", us("BM_BusyOurs"));
    std::printf("physics.raw_step.busy: %.2f us\n", us("BM_BusyRaw"));
    std::printf("physics.overhead_ratio.busy: %.3f\n", overheadRatio());
    std::printf("physics.realtime_factor.busy: %.1f\n", realtimeFactor());
  });
}
