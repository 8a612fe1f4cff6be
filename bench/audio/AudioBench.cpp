// Frame cost of the audio module: 500 sources playing at once (past the device's voices, as a
// level full of arrows and bumpers can be), each changing its pitch every frame as game speed does.
#include <benchmark/benchmark.h>

#include "common/Headlines.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioService.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

namespace {

using namespace tumble;

constexpr int kSources = 500;

void BM_Frame500Sources(benchmark::State& state) {
  Engine engine;
  std::vector<int16_t> tone(22050);
  for (size_t i = 0; i < tone.size(); ++i) tone[i] = static_cast<int16_t>(8000 * std::sin(i * 0.05));
  auto clip = std::make_shared<AudioClip>("tone", 22050, 1, std::move(tone));
  std::vector<AudioSource*> sources;
  for (int i = 0; i < kSources; ++i) {
    auto& s = SceneObject::create("speaker").addComponent<AudioSource>();
    s.setClip(clip);
    s.setLoop(true);
    s.play();
    sources.push_back(&s);
  }
  float pitch = 1;
  for (auto _ : state) {
    pitch = pitch > 2 ? 1 : pitch + 0.01f;
    for (auto* s : sources) s->setPitch(pitch);
    engine.runFrames(1);
  }
  state.counters["sources"] = kSources;
}
BENCHMARK(BM_Frame500Sources)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return tumble::bench::runWithHeadlines(argc, argv, [](const tumble::bench::Results& r) {
    std::printf("audio.frame_500_sources: %.1f us\n", r.time("BM_Frame500Sources"));
  });
}
