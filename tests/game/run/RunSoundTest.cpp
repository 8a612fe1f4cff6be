// The sound of whole runs, scripted as headless play drives them and mixed offline through the
// library's loopback device with its output limiter off: the sum stays under -1 dBFS, nothing
// goes silent for long while the doll moves, and no hit sounds like the one before it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipFolder.h"
#include "engine/audio/AudioClipSet.h"
#include "engine/audio/AudioService.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/MixMeasures.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Rigidbody.h"
#include "game/ragdoll/DollPart.h"
#include "game/run/SoundBed.h"
#include "tests/game/vehicles/GameWorld.h"

namespace tumble::test {
namespace {

constexpr int kRenderRate = 48000;
constexpr double kWindow = 0.1;     // seconds of one loudness window
constexpr double kQuietDbfs = -60;  // a window below this is silence
constexpr float kMovingSpeed = 1;   // the hip faster than this: the doll moves

struct RenderedRun {
  std::vector<float> samples;          // stereo, from the launch on
  std::vector<bool> movingWindows;     // one per window of `kWindow`
  std::vector<AudioService::Start> starts;
};

// Launches `vehicle` (-1: none) on `level` and renders everything heard until 3 s after the end.
RenderedRun renderRun(int level, int vehicle, float power, bool soundOn = true) {
  RenderedRun out;
  GameWorld world(level, 1, [soundOn] {
    Engine::current().installService(std::make_unique<AudioService>(AudioService::Loopback{kRenderRate}));
    if (!soundOn) Prefs::shared().setInt("Sound", 0);
  });
  auto& audio = world.engine.service<AudioService>();
  EXPECT_TRUE(audio.hasDevice());
  audio.recordStarts(true);
  if (vehicle >= 0) world.choose(vehicle);
  world.launch(power);
  std::vector<bool> movingFrames;
  int after = 0;
  for (int frame = 0; frame < 100 * 60 && after < 180; ++frame) {
    world.engine.runFrames(1);
    auto part = audio.renderFor(Time::unscaledDeltaTime());
    out.samples.insert(out.samples.end(), part.begin(), part.end());
    Rigidbody* hip = world.doll().hip ? world.doll().hip->getComponent<Rigidbody>() : nullptr;
    movingFrames.push_back(world.gc().State() == GAMESTATE::SIMULATING && hip &&
                           hip->velocity().length() > kMovingSpeed);
    if (world.gc().State() == GAMESTATE::POSTGAME) ++after;
  }
  const size_t framesPerWindow = static_cast<size_t>(kWindow * 60 + 0.5);
  for (size_t w = 0; (w + 1) * framesPerWindow <= movingFrames.size(); ++w)
    out.movingWindows.push_back(movingFrames[w * framesPerWindow + framesPerWindow / 2]);
  out.starts = audio.starts();
  return out;
}

// The hit sounds of the run: each event's plays in order.
std::map<std::string, std::vector<AudioService::Start>> hitsByEvent(const std::vector<AudioService::Start>& starts) {
  std::map<std::string, std::vector<AudioService::Start>> hits;
  for (const auto& s : starts) {
    std::string set = AudioClipSet::setNameOf(s.clip);
    if (set == "HitThud1" || set == "HitThud2" || set == "BoneCrack" || set == "Ouch") hits[set].push_back(s);
  }
  return hits;
}

// Each play rendered alone, at its pitch, through a loopback device of its own.
std::vector<std::vector<float>> renderAlone(const std::vector<AudioService::Start>& plays) {
  Engine engine;
  auto& audio = engine.installService(std::make_unique<AudioService>(AudioService::Loopback{kRenderRate}));
  loadAudioClipFolder(engine.resources(), TUMBLE_BINARY_DIR "/content/sounds");
  auto& source = SceneObject::create("solo").addComponent<AudioSource>();
  std::vector<std::vector<float>> out;
  for (const auto& p : plays) {
    source.setClip(engine.resources().get<AudioClip>(p.clip));
    source.setPitch(p.pitch);
    source.play();
    engine.runFrames(1);
    out.push_back(mix::midOf(audio.renderFor(0.2), 0, static_cast<size_t>(0.2 * kRenderRate)));
    source.stop();
    engine.runFrames(1);
    audio.renderFor(0.05);
  }
  return out;
}

// What lies above 1.5 kHz of a mono sound: two passes of a second-order high-pass.
std::vector<float> brightOf(std::vector<float> s) {
  const double w = 2 * M_PI * 1500 / kRenderRate, alpha = std::sin(w) / (2 * M_SQRT1_2), c = std::cos(w);
  const double a0 = 1 + alpha, b0 = (1 + c) / 2 / a0, b1 = -(1 + c) / a0, a1 = -2 * c / a0, a2 = (1 - alpha) / a0;
  for (int pass = 0; pass < 2; ++pass) {
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    for (float& v : s) {
      double y = b0 * v + b1 * x1 + b0 * x2 - a1 * y1 - a2 * y2;
      x2 = x1;
      x1 = v;
      y2 = y1;
      y1 = y;
      v = static_cast<float>(y);
    }
  }
  return s;
}

struct ScriptedRun {
  const char* name;
  int level, vehicle;
  float power;
  const char* vehicleSound;  // what the vehicle sounds like from its creation on
};

class RunSoundTest : public testing::TestWithParam<ScriptedRun> {};

TEST_P(RunSoundTest, PeaksStayUnderMinusOneDecibelNoLongSilenceAndNoHitRepeats) {
  const ScriptedRun& s = GetParam();
  RenderedRun run = renderRun(s.level, s.vehicle, s.power);
  ASSERT_GT(run.samples.size(), static_cast<size_t>(2 * kRenderRate * 5)) << "at least five seconds of run";

  EXPECT_LT(mix::peakDbfs(run.samples), -1.0) << "the sum before any limiter";
  EXPECT_GT(mix::peakDbfs(run.samples), -20.0) << "and yet the run is heard";

  auto quiet = mix::quietWindows(run.samples, kRenderRate, kWindow, kQuietDbfs);
  EXPECT_GT(std::count(run.movingWindows.begin(), run.movingWindows.end(), true), 20) << "the doll moved";
  EXPECT_LE(mix::longestQuiet(quiet, run.movingWindows, kWindow), 2.0) << "silence while the doll moves";
  std::vector<bool> all(quiet.size(), true);
  EXPECT_LE(mix::longestQuiet(quiet, all, kWindow), 2.0) << "nor on the end screen";

  auto hits = hitsByEvent(run.starts);
  size_t pairs = 0;
  for (const auto& [event, plays] : hits) {
    auto alone = renderAlone(plays);
    for (size_t i = 1; i < alone.size(); ++i, ++pairs) {
      EXPECT_NE(plays[i].clip + std::to_string(plays[i].pitch), plays[i - 1].clip + std::to_string(plays[i - 1].pitch))
          << event << " play " << i;
      EXPECT_LT(mix::likeness(alone[i - 1], alone[i], static_cast<size_t>(0.15 * kRenderRate), kRenderRate * 3 / 1000), 0.95)
          << event << " plays " << i << " and " << i + 1 << " (" << plays[i - 1].clip << ", " << plays[i].clip << ")";
    }
  }
  EXPECT_GE(pairs, 5u) << "the run hits hard enough to be heard again and again";

  // A bone's crack stands out of the mix it sounds in (its thud, the bed, the rest): above
  // 1.5 kHz, where a crack is heard, the mix where it starts matches the crack played alone.
  // Bones that break together crack as one: a crack right after another is heard in it, and the
  // first is matched against the cracks of the group played together.
  auto cracks = hits["BoneCrack"];
  auto alone = renderAlone(cracks);
  const auto window = static_cast<size_t>(0.08 * kRenderRate);
  for (size_t i = 0; i < cracks.size(); ++i) {
    if (i > 0 && cracks[i].seconds - cracks[i - 1].seconds < 0.1) continue;
    std::vector<float> together(alone[i].size(), 0.0f);
    for (size_t j = i; j < cracks.size() && cracks[j].seconds - cracks[i].seconds < 0.1; ++j)
      for (size_t k = 0; k < together.size() && k < alone[j].size(); ++k) together[k] += cracks[j].gain * alone[j][k];
    auto at = static_cast<size_t>(cracks[i].seconds * kRenderRate);
    double match = mix::likeness(brightOf(mix::midOf(run.samples, at, window)), brightOf(together), window,
                                 kRenderRate / 1000);
    EXPECT_GT(match, 0.7) << "crack " << i << " (" << cracks[i].clip << ") at " << cracks[i].seconds << " s";
  }
}

TEST_P(RunSoundTest, TheBedPlaysUnderTheRunFromTheLaunchToTheEndScreen) {
  const ScriptedRun& s = GetParam();
  RenderedRun run = renderRun(s.level, s.vehicle, s.power);
  auto firstStart = [&](const std::string& clip) {
    for (const auto& st : run.starts)
      if (AudioClipSet::setNameOf(st.clip) == clip) return st.seconds;
    return -1.0;
  };
  EXPECT_EQ(firstStart(s.vehicleSound), 0.0) << s.vehicleSound << " from the vehicle's creation";
  EXPECT_NEAR(firstStart("LaunchWhoosh"), 0.0, 0.05) << "a rush of air at the launch";
  EXPECT_GT(firstStart("Wind"), 0.0) << "wind once the doll moves";
  double end = firstStart("EndSting");
  EXPECT_GT(end, 3.0) << "a sting when the run ends";
  EXPECT_LT(end, run.samples.size() / 2.0 / kRenderRate) << "and it is heard on the end screen";
  for (const auto& st : run.starts) {
    if (st.clip == "Wind") EXPECT_EQ(st.bus, AudioBus::Bed) << st.clip;
    if (st.clip == "HitThud1" || st.clip == "BoneCrack") EXPECT_EQ(st.bus, AudioBus::Effect) << st.clip;
  }
}

TEST(SoundBedTest, TheWindRisesWithSpeedIsHalvedOnTheGroundAndStopsWithTheDoll) {
  EXPECT_EQ(SoundBed::windVolume(0.5f, false), 0.0f);
  EXPECT_GT(SoundBed::windVolume(2, false), 0.0f) << "a moving doll always has some air";
  float last = 0;
  for (float speed : {2.0f, 5.0f, 10.0f, 20.0f, 40.0f}) {
    float v = SoundBed::windVolume(speed, false);
    EXPECT_GT(v, last) << speed;
    EXPECT_FLOAT_EQ(SoundBed::windVolume(speed, true), v / 2) << speed;
    last = v;
  }
  EXPECT_FLOAT_EQ(SoundBed::windVolume(80, false), SoundBed::windVolume(40, false)) << "held at its loudest";
  EXPECT_LT(SoundBed::windPitch(5), SoundBed::windPitch(40));
  EXPECT_EQ(SoundBed::ambienceFor(7), "AmbienceWorks");
  EXPECT_EQ(SoundBed::ambienceFor(0), "AmbienceOpen");
  EXPECT_EQ(SoundBed::ambienceFor(-1), "AmbienceOpen") << "a level of one's own";
}

TEST(RunSoundSwitchTest, WithTheSoundSettingOffARunStartsNoSoundAtAll) {
  RenderedRun run = renderRun(8, 10, 1.0f, false);
  EXPECT_TRUE(run.starts.empty()) << run.starts.front().clip << " played";
  EXPECT_LT(mix::peakDbfs(run.samples), -120.0);
}

INSTANTIATE_TEST_SUITE_P(Scripted, RunSoundTest,
                         testing::Values(ScriptedRun{"Level8FireworksMissile", 8, 10, 1.0f, "Fuse"},
                                         ScriptedRun{"Level0FashionCar", 0, 4, 0.9f, "EngineLoop"}),
                         [](const testing::TestParamInfo<ScriptedRun>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tumble::test
