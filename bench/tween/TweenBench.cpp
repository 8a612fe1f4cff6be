// Cost of tweens: a frame with 2,000 running (eased, curved and ping-ponging alike), and making
// 2,000 set-up tweens at once, as a screen full of widgets opening does.
#include <benchmark/benchmark.h>

#include "common/Headlines.h"

#include <cstdio>
#include <string>

#include "engine/core/Engine.h"
#include "engine/tween/TweenService.h"

namespace {

using namespace tumble;

constexpr int kTweens = 2000;

// Starts kTweens tweens that write through raw pointers into values, so the vector needs at least
// that many elements and must not be resized while they run. Lengths cycle from 1 to 7 seconds and
// styles by i % 3: tween 9 lasts 3 seconds and follows the curve.
void makeTweens(std::vector<float>& values) {
  auto curve = AnimationCurve({{0, 0, 0, 2}, {0.6f, 1.1f, 0, 0}, {1, 1, 0, 0}});
  for (int i = 0; i < kTweens; ++i) {
    float* v = &values[static_cast<size_t>(i)];
    auto h = tweenValue(0.0f, 1.0f, 1.0f + i % 7, [v](float x) { *v = x; });
    if (i % 3 == 0) h.setCurve(curve);
    if (i % 3 == 1) h.setEase(Ease::OutBack).setLoop(TweenLoop::PingPong);
    if (i % 3 == 2) h.setEase(Ease::InOutSine).setRealTime().setLoop(TweenLoop::Restart);
  }
}

void BM_Frame2000Tweens(benchmark::State& state) {
  Engine engine;
  std::vector<float> values(kTweens);
  makeTweens(values);
  // An untimed frame keeps first-frame work out of the measurement.
  engine.runFrames(1);
  for (auto _ : state) engine.runFrames(1);
  benchmark::DoNotOptimize(values.data());
}
BENCHMARK(BM_Frame2000Tweens)->Unit(benchmark::kMicrosecond);

void BM_Make2000Tweens(benchmark::State& state) {
  Engine engine;
  std::vector<float> values(kTweens);
  for (auto _ : state) {
    makeTweens(values);
    // The batch is cancelled and a frame run with the clock stopped, so creation alone is timed
    // and the batches do not pile up.
    state.PauseTiming();
    TweenService::current().cancelAll();
    engine.runFrames(1);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_Make2000Tweens)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return tumble::bench::runWithHeadlines(argc, argv, [](const tumble::bench::Results& r) {
    std::printf("tween.frame_2000_tweens: %.1f us\n", r.time("BM_Frame2000Tweens"));
    std::printf("tween.make_2000_tweens: %.1f us\n", r.time("BM_Make2000Tweens"));
  });
}
