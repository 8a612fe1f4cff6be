// Frame cost of the audio module: 500 sources playing at once (past the device's voices, as a
// level full of arrows and bumpers can be), each changing its pitch every frame as game speed does.
#include <benchmark/benchmark.h>

#include "common/Headlines.h"
#include "RunMix.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioService.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/MixMeasures.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

namespace {

using namespace tumble;

constexpr int kSources = 500;

void BM_Frame500Sources(benchmark::State& state) {
  Engine engine;
  // One second of sound at 22050 samples per second, a single clip shared by all the sources. They
  // loop it, so they do not run out however many frames the benchmark takes.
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
    // Climbs from 1 to just past 2 in steps of 0.01 and starts again, so a source is never handed
    // the pitch it already has.
    pitch = pitch > 2 ? 1 : pitch + 0.01f;
    for (auto* s : sources) s->setPitch(pitch);
    engine.runFrames(1);
  }
  state.counters["sources"] = kSources;
}
BENCHMARK(BM_Frame500Sources)->Unit(benchmark::kMicrosecond);

// The mixer's share of a busy frame: 40 voices sounding (hits, a blast, two beds), five of them
// starting, admitted and the beds fitted around them.
void BM_MixerBusyFrame(benchmark::State& state) {
  std::vector<std::shared_ptr<AudioClip>> clips;
  for (int i = 0; i < 12; ++i) {
    // The twelve clips run from 0.25 s to 1.35 s in steps of 0.1 s, so hits started together do
    // not all have the same length.
    std::vector<int16_t> hit(static_cast<size_t>(22050 * (0.25 + 0.1 * i)));
    for (size_t k = 0; k < hit.size(); ++k)
      hit[k] = static_cast<int16_t>(20000 * std::exp(-static_cast<double>(k) / 2000) * std::sin(k * 0.07));
    clips.push_back(std::make_shared<AudioClip>("Hit." + std::to_string(i + 2), 22050, 1, std::move(hit)));
  }
  Mixer mixer;
  uint32_t id = 1;
  // The beds take ids 1 and 2 and leave `id` at 3, from where the loop below goes on counting, so
  // no two voices share an id.
  for (; id <= 2; ++id) {
    Mixer::Voice bed{clips[id], 0.3f, 1, 0, true, AudioBus::Bed, 0};
    mixer.start(id, bed);
  }
  for (auto _ : state) {
    for (int k = 0; k < 5; ++k, ++id) mixer.start(id, Mixer::Voice{clips[id % clips.size()], 0.8f, 1, 0.3f, false, AudioBus::Effect, 0});
    benchmark::DoNotOptimize(mixer.admitStarts());
    mixer.advance(1 / 60.0);
    // `id` grows by 5 per iteration from 3 and first passes 42 in the eighth, at 43, which removes
    // voice 3. The beds, 1 and 2, are therefore never removed here.
    if (id > 42) mixer.remove(id - 40);
  }
}
BENCHMARK(BM_MixerBusyFrame)->Unit(benchmark::kMicrosecond);

// Prints the worst figures over the scripted runs: the highest peak and the longest silence while
// the doll was moving.
void printRunMix() {
  double peak = -1000, silence = 0;
  for (const auto& [level, vehicle, power] : tumble::bench::kScriptedRuns) {
    tumble::bench::MixedRun run = tumble::bench::mixRun(level, vehicle, power);
    // mixRun gives no samples when the level is missing or never becomes ready. Such a run is left
    // out, and if all are, the peak prints as its starting value, -1000.
    if (run.samples.empty()) continue;
    peak = std::max(peak, mix::peakDbfs(run.samples));
    auto quiet = mix::quietWindows(run.samples, tumble::bench::kMixRate, tumble::bench::kMixWindow, tumble::bench::kQuietDbfs);
    silence = std::max(silence, mix::longestQuiet(quiet, run.movingWindows, tumble::bench::kMixWindow));
  }
  std::printf("audio.peak_dbfs_run: %.2f dBFS\n", peak);
  std::printf("audio.longest_silence_in_flight_s: %.2f s\n", silence);
}

}  // namespace

int main(int argc, char** argv) {
  return tumble::bench::runWithHeadlines(argc, argv, [](const tumble::bench::Results& r) {
    std::printf("audio.frame_500_sources: %.1f us\n", r.time("BM_Frame500Sources"));
    std::printf("audio.mixer_busy_frame: %.1f us\n", r.time("BM_MixerBusyFrame"));
    // Plays whole runs of the game, so it comes after the benchmarks have been timed.
    printRunMix();
  });
}
