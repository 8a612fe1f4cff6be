// Records what the engine plays through the library's wave-file backend and measures it. The
// library picks its backend once per process, and tests share a process when the program runs
// alone, so the recording is made by a child run of this program with its own environment.
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioService.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

extern char** environ;

namespace tumble::test {
namespace {

constexpr int kDeviceRate = 48000;
constexpr double kClipSeconds = 0.3;

// Plays one sound and waits, on the real clock, until the library has finished mixing it. The
// frames themselves run at the fixed 1/60 s: the tracked end comes early and must not cut it.
void playToTheEnd(Engine& engine, AudioSource& source) {
  source.play();
  auto& audio = engine.service<AudioService>();
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (audio.voicesInUse() > 0) {
    ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the sound never finished";
    engine.runFrames(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(150));  // silence between the takes
}

// The child's part: three takes of one tone (pitch 1; pitch 0.75; volume 0.5 under a listener
// volume of 0.5), recorded into the file the library configuration names.
TEST(AudioRecordingChild, DISABLED_PlayThreeTakes) {
  Engine engine;
  auto& audio = engine.service<AudioService>();
  ASSERT_TRUE(audio.hasDevice());
  std::vector<int16_t> tone(static_cast<size_t>(kClipSeconds * 22050));
  for (size_t i = 0; i < tone.size(); ++i)
    tone[i] = static_cast<int16_t>(16000 * std::sin(2 * M_PI * 440 * i / 22050.0));
  auto& source = SceneObject::create("speaker").addComponent<AudioSource>();
  source.setClip(std::make_shared<AudioClip>("tone", 22050, 1, std::move(tone)));
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  playToTheEnd(engine, source);
  source.setPitch(0.75f);
  playToTheEnd(engine, source);
  source.setPitch(1);
  source.setVolume(0.5f);
  AudioListener::setVolume(0.5f);
  playToTheEnd(engine, source);
}

struct Take {
  size_t begin, end;  // samples
  int peak;
  double seconds() const { return static_cast<double>(end - begin) / kDeviceRate; }
};

// Runs of samples above a small threshold; gaps shorter than 10 ms belong to the run.
std::vector<Take> findTakes(const std::vector<int16_t>& s) {
  std::vector<Take> takes;
  const size_t maxGap = kDeviceRate / 100;
  size_t last = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    int v = std::abs(static_cast<int>(s[i]));
    if (v < 300) continue;
    if (takes.empty() || i - last > maxGap) takes.push_back({i, i + 1, 0});
    takes.back().end = i + 1;
    takes.back().peak = std::max(takes.back().peak, v);
    last = i;
  }
  return takes;
}

TEST(AudioRecordingTest, AClipAtPitchThreeQuartersLastsFourThirdsAsLong) {
  auto dir = std::filesystem::temp_directory_path() / ("tumble-record-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  auto wav = dir / "out.wav";
  auto conf = dir / "alsoft.conf";
  std::ofstream(conf) << "frequency = " << kDeviceRate << "\nchannels = mono\nsample-type = int16\n"
                      << "[wave]\nfile = " << wav.string() << "\n";

  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    std::string entry = *e;
    if (entry.rfind("ALSOFT_", 0) != 0) env.push_back(entry);
  }
  env.push_back("ALSOFT_DRIVERS=wave");
  env.push_back("ALSOFT_CONF=" + conf.string());
  std::vector<char*> envp;
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  std::string filter = "--gtest_filter=AudioRecordingChild.DISABLED_PlayThreeTakes";
  std::string disabled = "--gtest_also_run_disabled_tests";
  char* argv[] = {self.data(), filter.data(), disabled.data(), nullptr};
  pid_t pid = 0;
  ASSERT_EQ(posix_spawn(&pid, self.c_str(), nullptr, nullptr, argv, envp.data()), 0);
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the recording run failed";

  auto recording = AudioClip::loadWav(wav);
  ASSERT_TRUE(recording) << "no readable recording at " << wav;
  ASSERT_EQ(recording->sampleRate(), kDeviceRate);
  ASSERT_EQ(recording->channels(), 1);
  auto takes = findTakes(recording->samples());
  ASSERT_EQ(takes.size(), 3u);

  EXPECT_NEAR(takes[0].seconds(), kClipSeconds, 0.002);
  EXPECT_NEAR(takes[1].seconds(), kClipSeconds / 0.75, 0.002);
  EXPECT_NEAR(takes[1].seconds() / takes[0].seconds(), 4.0 / 3.0, 0.01);
  EXPECT_NEAR(takes[2].seconds(), kClipSeconds, 0.002);
  EXPECT_NEAR(static_cast<double>(takes[2].peak) / takes[0].peak, 0.25, 0.02) << "source and listener volumes multiply";
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace tumble::test
