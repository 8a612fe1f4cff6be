// Cost of a 1280 × 720 frame drawn by the software renderer (headless): 2,000 sprites of a few
// shapes, 500 particles and 50 labels; and how many texts SDL_ttf renders in a steady frame
// (the goal is none: every label's texture is reused while its text stays the same). The headline
// frame has every sprite turned, as bodies are; the upright variant shows the cost when SDL can
// blit unturned quads as rectangles.
#include <benchmark/benchmark.h>

#include "common/Headlines.h"

#include <cstdio>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIRoot.h"

namespace {

using namespace tumble;

constexpr int kSprites = 2000, kParticles = 500, kLabels = 50;

struct Scene720p {
  Engine engine;
  explicit Scene720p(bool turned) {
    RendererConfig c;
    c.width = 1280;
    c.height = 720;
    engine.service<Renderer>().open(c);
    auto& lib = engine.service<Renderer>().sprites();
    const ShapeKind kinds[] = {ShapeKind::Circle, ShapeKind::RoundedRectangle, ShapeKind::Capsule,
                               ShapeKind::Rectangle};
    for (int i = 0; i < 4; ++i) {
      ShapeDef s;
      s.kind = kinds[i];
      s.width = 48;
      s.height = i == 2 ? 24 : 48;
      s.outlineWidth = 2;
      lib.define("bench" + std::to_string(i), s, {72, {0.5f, 0.5f}, {}});
    }
    SceneObject::create("Camera").addComponent<Camera>().size = 5;
    Random rnd(3);
    for (int i = 0; i < kSprites; ++i) {
      auto& o = SceneObject::create("Sprite");
      o.transform().setPosition({rnd.range(-8.5f, 8.5f), rnd.range(-4.8f, 4.8f), 0});
      float angle = rnd.range(0.0f, 360.0f);
      if (turned) o.transform().setLocalEulerAngles({0, 0, angle});
      auto& r = o.addComponent<SpriteRenderer>();
      r.setSprite("bench" + std::to_string(i % 4));
      r.color = Color(rnd.value(), rnd.value(), rnd.value(), 0.9f);
      r.sortingOrder = i % 7;
    }
    auto& fx = SceneObject::create("Particles").addComponent<ParticleSystem>();
    fx.settings.rate = 0;
    fx.settings.maxParticles = kParticles;
    fx.settings.lifetimeMin = fx.settings.lifetimeMax = 1e6f;
    fx.settings.speedMin = 0.1f;
    fx.settings.speedMax = 0.5f;
    fx.settings.spread = 360;
    fx.settings.emitRadius = 4;
    fx.settings.startSize = fx.settings.endSize = 0.25f;
    fx.sortingOrder = 10;
    fx.emit(kParticles);
    auto& ui = SceneObject::create("UI").addComponent<UIRoot>();
    for (int i = 0; i < kLabels; ++i) {
      auto& o = SceneObject::create("Label", &ui.transform());
      o.transform().setLocalPosition({-600.0f + (i % 5) * 250, 330.0f - (i / 5) * 66, 0});
      auto& l = o.addComponent<Label>();
      l.pivot = {0, 1};
      l.fontSize = 22;
      l.setText("Label " + std::to_string(i) + ": 得分 " + std::to_string(1000 * i));
    }
    engine.runFrames(3);  // the first frames make the textures
  }
};

uint64_t gSteadyRenders = 0;

void frames(benchmark::State& state, bool turned) {
  // One engine at a time: each benchmark makes its scene and drops it at the end.
  auto scene = std::make_unique<Scene720p>(turned);
  auto& texts = scene->engine.service<Renderer>().texts();
  uint64_t before = texts.renders();
  int64_t count = 0;
  for (auto _ : state) {
    scene->engine.runFrames(1);
    ++count;
  }
  uint64_t steady = count ? (texts.renders() - before) / static_cast<uint64_t>(count) : 0;
  if (turned) gSteadyRenders = steady;
  state.counters["draw_calls"] = scene->engine.service<Renderer>().lastFrame().drawCalls;
  state.counters["ttf_renders_per_frame"] = static_cast<double>(steady);
}

void BM_Frame720p(benchmark::State& state) { frames(state, true); }
void BM_Frame720pUpright(benchmark::State& state) { frames(state, false); }

BENCHMARK(BM_Frame720p)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_Frame720pUpright)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
  return tumble::bench::runWithHeadlines(argc, argv, [](const tumble::bench::Results& r) {
    std::printf("render.frame_720p: %.2f ms\n", r.time("BM_Frame720p"));
    std::printf("render.ttf_renders_steady: %llu\n", static_cast<unsigned long long>(gSteadyRenders));
  });
}
