// The doll's own cost: a frame of a tumbling doll (its physics step and its watch over itself),
// the ground search of one step, and how much faster than real time a whole run plays.
#include <benchmark/benchmark.h>

#include "common/Headlines.h"

#include <chrono>
#include <filesystem>
#include <cstdio>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/ragdoll/Doll.h"
#include "game/ragdoll/DollPart.h"
#include "game/ragdoll/DollTemplates.h"
#include "game/ragdoll/Ground.h"
#include "game/run/GameController.h"

using namespace tumble;

namespace {

/// A flat ground, a controller in SIMULATING and a doll launched at full power over the ground.
struct LaunchedDoll {
  Engine engine{EngineConfig{1.0 / 60.0, {}}};
  Doll* doll = nullptr;
  GameController* gc = nullptr;

  LaunchedDoll() {
    log::setStderr(false);
    Physics::setGravity({0, -20, 0});
    Time::setFixedDeltaTime(1.0 / 60.0);
    // bench/ragdoll/ -> the source tree's content folder.
    registerDollTemplates(engine, std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "content");
    SceneObject& ground = SceneObject::create("Ground");
    ground.transform().setPosition({100, -5, 0});
    ground.addComponent<BoxCollider>(Vec3{400, 10, 4});
    ground.addComponent<Ground>();
    gc = &SceneObject::create("GameController").addComponent<GameController>();
    SceneObject* o = engine.templates().instantiate("doll0", {0, 8, 0});
    doll = o->getComponent<Doll>();
    doll->loadPose("NoVehicle", 0);
    engine.runFrames(1);
    doll->StartSimulate(1, nullptr);
    gc->State(GAMESTATE::SIMULATING);
  }
};

void BM_TumblingDollFrame(benchmark::State& state) {
  LaunchedDoll run;
  run.engine.runFrames(30);  // in the air and tumbling
  int frames = 0;
  for (auto _ : state) {
    run.engine.runFrames(1);
    // Relaunch now and then so the doll keeps moving rather than lying still.
    if (++frames % 240 == 0) run.doll->hip->rigidbody->addForce({0, 400, 0}, ForceMode::Impulse);
  }
}

void BM_GroundSearch(benchmark::State& state) {
  LaunchedDoll run;
  run.engine.runFrames(20);
  std::vector<GroundDetector*> list;
  for (auto _ : state) {
    list.clear();
    benchmark::DoNotOptimize(run.doll->hip->CheckForGrounded(list));
  }
}

BENCHMARK(BM_TumblingDollFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GroundSearch)->Unit(benchmark::kNanosecond);

/// Game seconds per real second of a whole run, from the launch until the doll has lain still.
double realtimeFactor() {
  LaunchedDoll run;
  auto start = std::chrono::steady_clock::now();
  int frames = 0;
  while (frames < 60 * 30) {
    run.engine.runFrames(1);
    ++frames;
  }
  double real = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return frames / 60.0 / real;
}

}  // namespace

int main(int argc, char** argv) {
  return tumble::bench::runWithHeadlines(argc, argv, [](const tumble::bench::Results& r) {
    std::printf("ragdoll.frame_tumbling_doll: %.1f us\n", r.time("BM_TumblingDollFrame"));
    std::printf("ragdoll.ground_search: %.0f ns\n", r.time("BM_GroundSearch"));
    std::printf("ragdoll.realtime_factor.run: %.0f\n", realtimeFactor());
  });
}
