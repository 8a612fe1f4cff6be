/*
 * Plays generated tones through AudioSource and checks when they start, end and give back their
 * voices. Most checks count engine frames of 1/60 s, so a sound's expected end is worked out from
 * its clip length and pitch rather than by listening to the device. AudioService tells how many
 * voices are taken, and a few tests ask OpenAL directly for the gain or for errors. Each test
 * makes its Engine before the objects that play in it.
 */
#include <AL/al.h>
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioService.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace tumble::test {
namespace {

// A clip of `seconds` of a quiet tone at 22050 Hz.
std::shared_ptr<AudioClip> toneClip(double seconds, const char* name = "tone") {
  // The sample count is cut to a whole number: 1 s gives 22050 samples, 0.05 s gives 1102.
  std::vector<int16_t> s(static_cast<size_t>(seconds * 22050));
  for (size_t i = 0; i < s.size(); ++i) s[i] = static_cast<int16_t>(3000 * std::sin(i * 0.1));
  return std::make_shared<AudioClip>(name, 22050, 1, std::move(s));
}

// Frames of 1/60 s until the source stops, up to `limit`.
int framesUntilSilent(Engine& engine, const AudioSource& source, int limit = 1000) {
  // The frame runs before the check, so the result is the number of frames the sound needed, and
  // at least 1 even for a source that was already silent.
  for (int frame = 1; frame <= limit; ++frame) {
    engine.runFrames(1);
    if (!source.isPlaying()) return frame;
  }
  // No test expects -1, so a sound that never ends fails the comparison instead of hanging the
  // test.
  return -1;
}

TEST(AudioSourceTest, ADeviceOpensWithoutASoundCard) {
  Engine engine;
  auto& audio = engine.service<AudioService>();
  EXPECT_TRUE(audio.hasDevice()) << "tests run on the null backend";
  EXPECT_FALSE(audio.deviceName().empty());
}

TEST(AudioSourceTest, AClipPlaysForItsLengthOverThePitch) {
  struct Case {
    float pitch;
    int frames;  // of 1/60 s for a 1 s clip
  };
  // A 1 s clip lasts 60 frames divided by the pitch: 60 / 0.75 = 80 and 60 / 5 = 12.
  const Case cases[] = {{1, 60}, {0.5f, 120}, {2, 30}, {0.75f, 80}, {5, 12}};
  for (const Case& c : cases) {
    // A new engine for each case lets the voice count below start from none.
    Engine engine;
    auto& source = SceneObject::create("speaker").addComponent<AudioSource>();
    source.setClip(toneClip(1.0));
    source.setPitch(c.pitch);
    source.play();
    EXPECT_TRUE(source.isPlaying());
    EXPECT_EQ(engine.service<AudioService>().voicesInUse(), 1u);
    EXPECT_EQ(framesUntilSilent(engine, source), c.frames) << "pitch " << c.pitch;
    // At the end the position goes back to 0; it does not stay at the clip's length.
    EXPECT_EQ(source.time(), 0.0);
  }
}

TEST(AudioSourceTest, APitchChangedMidPlayCountsFromThenOn) {
  Engine engine;
  auto& source = SceneObject::create().addComponent<AudioSource>();
  source.setClip(toneClip(1.0));
  source.play();
  // 30 frames at pitch 1 use up 0.5 s of the clip. The other 0.5 s at half speed takes 1 s, hence
  // 60 more frames.
  engine.runFrames(30);
  EXPECT_NEAR(source.time(), 0.5, 1e-9);
  source.setPitch(0.5f);  // the other half of the clip now takes a whole second
  EXPECT_EQ(framesUntilSilent(engine, source), 60);
}

TEST(AudioSourceTest, SoundsRunOnRealTimeThroughPauseAndSlowMotion) {
  Engine engine;
  auto& source = SceneObject::create().addComponent<AudioSource>();
  source.setClip(toneClip(0.5));
  // With the game's time stopped the 0.5 s clip must still end after 30 frames, and so it must at
  // a quarter of the speed.
  Time::setTimeScale(0);
  source.play();
  EXPECT_EQ(framesUntilSilent(engine, source), 30);
  Time::setTimeScale(0.25);
  source.play();
  EXPECT_EQ(framesUntilSilent(engine, source), 30);
}

TEST(AudioSourceTest, PitchZeroHoldsTheSoundWhereItIs) {
  Engine engine;
  auto& source = SceneObject::create().addComponent<AudioSource>();
  source.setClip(toneClip(0.5));
  source.play();
  engine.runFrames(15);
  source.setPitch(0);
  // 15 frames brought the sound to 0.25 s. The 600 frames at pitch 0 add nothing to that, yet it
  // still counts as playing, and back at pitch 1 the remaining 0.25 s takes 15 frames.
  engine.runFrames(600);
  EXPECT_TRUE(source.isPlaying());
  EXPECT_NEAR(source.time(), 0.25, 1e-9);
  source.setPitch(-3);
  EXPECT_EQ(source.pitch(), 0) << "negative pitches clamp to 0";
  source.setPitch(1);
  EXPECT_EQ(framesUntilSilent(engine, source), 15);
}

TEST(AudioSourceTest, ALoopPlaysUntilStoppedAndPlayRestartsFromTheBeginning) {
  Engine engine;
  auto& source = SceneObject::create().addComponent<AudioSource>();
  source.setClip(toneClip(0.5));
  source.setLoop(true);
  source.play();
  engine.runFrames(100);
  EXPECT_TRUE(source.isPlaying());
  // 100 frames are about 1.667 s, which is three full turns of 0.5 s and about 0.167 s of the
  // fourth.
  EXPECT_NEAR(source.time(), 100.0 / 60 - 1.5, 1e-6) << "the position wraps round the clip";
  source.play();
  EXPECT_EQ(source.time(), 0.0);
  // The play() above put the position back to 0, so this last turn runs its full 30 frames.
  source.setLoop(false);  // the turn under way is the last
  EXPECT_EQ(framesUntilSilent(engine, source), 30);
  source.setLoop(true);
  source.play();
  source.stop();
  EXPECT_FALSE(source.isPlaying());
}

TEST(AudioSourceTest, OneShotsLayerOverTheClipAndCountAsPlaying) {
  Engine engine;
  auto& source = SceneObject::create().addComponent<AudioSource>();
  source.setClip(toneClip(0.25, "main"));
  source.play();
  source.playOneShot(toneClip(0.5, "shot"));
  source.playOneShot(toneClip(1.0, "long shot"), 0.5f);
  // The clip and the two one-shots take a voice each.
  EXPECT_EQ(engine.service<AudioService>().voicesInUse(), 3u);
  engine.runFrames(20);
  // time() follows the clip alone, so it reads 0 although both one-shots are still under way.
  EXPECT_FALSE(source.time() > 0) << "the clip ended after 15 frames";
  EXPECT_TRUE(source.isPlaying()) << "one-shots still sound";
  source.play();  // restarting the clip leaves the one-shots alone
  // 40 frames have now passed. The shorter one-shot ended at 30 and the restarted clip at 20 + 15
  // = 35, so only the long one-shot sounds, with 60 - 40 = 20 frames to go.
  engine.runFrames(20);
  EXPECT_TRUE(source.isPlaying());
  EXPECT_EQ(framesUntilSilent(engine, source), 20) << "the longest one-shot ends after 60 frames";
  source.playOneShot(toneClip(1.0));
  source.stop();
  EXPECT_FALSE(source.isPlaying()) << "stop ends one-shots too";
}

TEST(AudioSourceTest, ChangingTheClipStopsTheOldOne) {
  Engine engine;
  auto& source = SceneObject::create().addComponent<AudioSource>();
  source.setClip(toneClip(1.0));
  source.play();
  source.setClip(toneClip(1.0, "other"));
  EXPECT_FALSE(source.isPlaying());
  source.play();
  EXPECT_TRUE(source.isPlaying());
  // Taking the clip away is allowed, and play() then does nothing.
  source.setClip(nullptr);
  source.play();
  EXPECT_FALSE(source.isPlaying()) << "no clip, no sound";
}

TEST(AudioSourceTest, DisablingDeactivatingOrDestroyingStopsTheSound) {
  Engine engine;
  auto& speaker = SceneObject::create("speaker");
  auto& source = speaker.addComponent<AudioSource>();
  source.setClip(toneClip(1.0));
  source.play();
  source.setEnabled(false);
  EXPECT_FALSE(source.isPlaying());
  source.setEnabled(true);
  source.play();
  speaker.setActive(false);
  EXPECT_FALSE(source.isPlaying());
  {
    LogCapture log;
    // An inactive object refuses to play, and the log line names the object so the caller can be
    // found.
    source.play();
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(log.contains("inactive object 'speaker'"));
  }
  speaker.setActive(true);
  source.play();
  source.playOneShot(toneClip(0.5));
  auto& audio = engine.service<AudioService>();
  EXPECT_EQ(audio.voicesInUse(), 2u);
  destroy(speaker);
  // The voices are counted at the service after a frame has run, since the source belongs to the
  // object being destroyed.
  engine.runFrames(1);
  EXPECT_EQ(audio.voicesInUse(), 0u);
}

TEST(AudioSourceTest, VolumesAreClampedAndTheListenerVolumeReachesTheDevice) {
  Engine engine;
  auto& source = SceneObject::create().addComponent<AudioSource>();
  source.setVolume(1.5f);
  EXPECT_EQ(source.volume(), 1);
  source.setVolume(-1);
  EXPECT_EQ(source.volume(), 0);
  source.setVolume(0.1f);
  EXPECT_FLOAT_EQ(source.volume(), 0.1f);

  EXPECT_EQ(AudioListener::volume(), 1);
  AudioListener::setVolume(0);
  // OpenAL gains are never negative, so if the query failed to write a value, the -1 would show.
  ALfloat gain = -1;
  alGetListenerf(AL_GAIN, &gain);
  EXPECT_EQ(gain, 0);
  // The getter and the device must both end at the clamped 1.
  AudioListener::setVolume(3);
  EXPECT_EQ(AudioListener::volume(), 1);
  alGetListenerf(AL_GAIN, &gain);
  EXPECT_EQ(gain, 1);
}

TEST(AudioSourceTest, WithoutADeviceSourcesKeepTheirStateSilently) {
  Engine engine;
  LogCapture log;
  // The service is installed before any source exists, so this source plays through the one
  // without a device. The capture has to be in place earlier still, as the message comes while the
  // service is set up.
  auto& audio = engine.installService(std::make_unique<AudioService>("no such device"));
  EXPECT_FALSE(audio.hasDevice());
  EXPECT_TRUE(log.contains("no output device 'no such device'"));
  auto& source = SceneObject::create().addComponent<AudioSource>();
  source.setClip(toneClip(0.5));
  source.setPitch(2);
  source.play();
  EXPECT_EQ(audio.voicesInUse(), 0u);
  // 0.5 s at pitch 2 is 0.25 s, or 15 frames: the end is tracked even though no voice was ever
  // taken.
  EXPECT_EQ(framesUntilSilent(engine, source), 15);
  AudioListener::setVolume(0.5f);
  EXPECT_EQ(AudioListener::volume(), 0.5f);
}

TEST(AudioSourceTest, ManySoundsAtOnceBeyondTheVoicesStayTrackedAndTheVoicesComeBack) {
  Engine engine;
  auto& audio = engine.service<AudioService>();
  auto clip = toneClip(0.1);
  std::vector<AudioSource*> sources;
  LogCapture log;
  // The last ten sources find no voice free. They still report that they play, and stopping them
  // must not upset the voice count.
  for (size_t i = 0; i < AudioService::kMaxVoices + 10; ++i) {
    auto& s = SceneObject::create().addComponent<AudioSource>();
    s.setClip(clip);
    s.play();
    sources.push_back(&s);
  }
  EXPECT_EQ(audio.voicesInUse(), AudioService::kMaxVoices);
  EXPECT_EQ(log.lines().size(), 1u) << "the shortage is logged once";
  for (auto* s : sources) EXPECT_TRUE(s->isPlaying());
  for (auto* s : sources) s->stop();
  EXPECT_EQ(audio.voicesInUse(), 0u);
  sources.front()->play();
  EXPECT_EQ(audio.voicesInUse(), 1u) << "a freed voice is used again";
}

TEST(AudioSourceTest, AClipDeletedAfterPlayingReleasesItsDeviceCopy) {
  Engine engine;
  auto& source = SceneObject::create().addComponent<AudioSource>();
  {
    auto clip = toneClip(0.05);
    source.setClip(clip);
    source.play();
  }
  // Five frames are about 0.083 s, enough for the 0.05 s clip to end.
  engine.runFrames(5);
  EXPECT_FALSE(source.isPlaying());
  source.setClip(nullptr);  // the last holder lets go: the buffer goes with it
  // OpenAL refuses to delete a buffer that is still attached to a source and records an error, so
  // a clean result here means the buffer was detached first.
  EXPECT_EQ(alGetError(), AL_NO_ERROR);
  source.setClip(toneClip(0.05));
  source.play();
  EXPECT_EQ(alGetError(), AL_NO_ERROR);
}

// Another module's frame step (a tween finishing, say) may be what plays the game's first sound,
// and so creates the audio service while the engine walks its services.
struct FirstSoundOnFrame : EngineService {
  AudioSource* source = nullptr;
  void beginFrame() override {
    // The source is started again in any frame whose step finds it silent. The pointer stays null
    // until the test sets it, and the step does nothing before that.
    if (source && !source->isPlaying()) source->play();
  }
};

struct LaterService : EngineService {
  int frames = 0;
  void beginFrame() override { ++frames; }
  // The test needs this service to take its step after the one that starts the sound, and the high
  // order puts it there.
  int order() const override { return 200; }
};

TEST(AudioSourceTest, TheFirstSoundMayStartInsideAnotherServicesFrameStep) {
  Engine engine;
  auto& trigger = engine.service<FirstSoundOnFrame>();
  auto& later = engine.service<LaterService>();
  auto& source = SceneObject::create().addComponent<AudioSource>();
  source.setClip(toneClip(0.5));
  trigger.source = &source;
  engine.runFrames(1);
  EXPECT_TRUE(source.isPlaying());
  EXPECT_NE(engine.findService<AudioService>(), nullptr);
  // Exactly one step: the walk neither skipped this service nor went over it twice when the audio
  // service joined.
  EXPECT_EQ(later.frames, 1) << "the services after it still take their step";
  engine.runFrames(29);
  EXPECT_TRUE(source.isPlaying()) << "restarted each time it ends";
}

// A vehicle's creation step starts its engine sound on a source of the same template.
struct StartsEngineOnCreation : Behaviour {
  void awake() override {
    // The result is used unchecked, so the object needs its AudioSource before this step runs.
    auto* source = getComponent<AudioSource>();
    source->setLoop(true);
    source->play();
  }
};

TEST(AudioSourceTest, ASiblingsCreationStepMayStartTheSound) {
  Engine engine;
  engine.beginCreation();
  auto& vehicle = SceneObject::create("vehicle");
  auto& source = vehicle.addComponent<AudioSource>();
  // The clip is set before the behaviour is added, so it is in place whenever awake() runs.
  source.setClip(toneClip(0.5));
  vehicle.addComponent<StartsEngineOnCreation>();
  engine.endCreation();
  // No frame has run yet, so the sound was started by the creation step itself.
  EXPECT_TRUE(source.isPlaying());
  // 120 frames are four turns of the 0.5 s clip.
  engine.runFrames(120);
  EXPECT_TRUE(source.isPlaying()) << "the loop goes on";
}

}  // namespace
}  // namespace tumble::test
