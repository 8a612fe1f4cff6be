// Saving a clip: the game's frames go on while the maker works on its thread, a toast says where
// the clip went or why it was not made, names never replace an earlier clip, and a game that
// closes stops the maker.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <thread>

#include "../../engine/platform/TempDir.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/SystemInfo.h"
#include "engine/ui/Label.h"
#include "game/data/LanguagePack.h"
#include "game/replay/ClipSaver.h"
#include "game/ui/HostOverlay.h"

namespace tumble::test {
namespace {

namespace fs = std::filesystem;

// A maker held until the test lets it go, as a long encode is.
struct HeldMaker {
  std::mutex mutex;
  std::condition_variable changed;
  bool released = false;
  std::string answer;
  std::optional<ClipRequest> asked;

  ClipMaker maker() {
    return [this](const ClipRequest& request, const std::atomic<bool>& cancel) {
      std::unique_lock lock(mutex);
      asked = request;
      changed.wait_for(lock, std::chrono::seconds(30), [&] { return released || cancel.load(); });
      return cancel ? std::string("stopped") : answer;
    };
  }
  void release(std::string with) {
    {
      std::lock_guard lock(mutex);
      released = true;
      answer = std::move(with);
    }
    changed.notify_all();
  }
};

struct ClipSaverTest : ::testing::Test {
  Engine engine;
  TempDir data;
  ReplayRecord run;
  ClipSaver* saver = nullptr;
  std::optional<ClipOutcome> outcome;

  void SetUp() override {
    log::setStderr(false);
    SystemInfo::shared().overrideDate(LocalDate{2027, 1, 5});
    engine.resources().setContentRoot(std::filesystem::path(TUMBLE_SOURCE_DIR) / "content");
    recordLangpack(loadLangpack(engine.resources(), langpackResource("en"), "en"));
    run.level = 3;
    run.tally.total = 1234;
    saver = &ClipSaver::current();
    saver->onDone = [this](const ClipOutcome& o) { outcome = o; };
  }
  void TearDown() override { log::setStderr(true); }

  // Runs frames until the clip has ended, sleeping between them as the window's frames come.
  bool untilDone() {
    for (int i = 0; i < 3000 && !outcome; ++i) {
      engine.runFrames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return outcome.has_value();
  }
  std::string toast() const {
    HostOverlay* o = HostOverlay::instance();
    return o && o->toast && o->toast->activeSelf() && o->toastText ? o->toastText->text() : "(none)";
  }
};

TEST_F(ClipSaverTest, TheGameGoesOnWhileTheClipIsMadeAndThenAToastSaysWhereItWent) {
  HeldMaker held;
  saver->setMaker(held.maker());
  std::string why;
  ASSERT_TRUE(saver->save(run, data / "clips", why)) << why;
  EXPECT_TRUE(saver->busy());
  EXPECT_EQ(toast(), "Saving the clip…");
  // A second clip waits for the first.
  EXPECT_FALSE(saver->save(run, data / "clips", why));
  EXPECT_EQ(why, "a clip is being saved already");

  uint64_t before = engine.time().frameCount;
  engine.runFrames(120);
  EXPECT_EQ(engine.time().frameCount, before + 120) << "frames run while the clip is made";
  EXPECT_FALSE(outcome);
  EXPECT_TRUE(saver->busy());

  held.release("");
  ASSERT_TRUE(untilDone());
  const fs::path expected = data / "clips" / "level-3-1234-2027-01-05.mp4";
  EXPECT_TRUE(outcome->saved);
  EXPECT_EQ(outcome->file, expected);
  ASSERT_TRUE(held.asked);
  EXPECT_EQ(held.asked->out, expected);
  EXPECT_EQ(held.asked->record, run);
  EXPECT_TRUE(fs::is_directory(data / "clips"));
  EXPECT_EQ(toast(), "Clip saved: " + expected.string());
  EXPECT_FALSE(saver->busy());
}

TEST_F(ClipSaverTest, AClipThatCannotBeMadeSaysWhyAndAnotherMayBeTried) {
  HeldMaker held;
  saver->setMaker(held.maker());
  std::string why;
  ASSERT_TRUE(saver->save(run, data / "clips", why)) << why;
  held.release("cannot write the clip: No space left on device");
  ASSERT_TRUE(untilDone());
  EXPECT_FALSE(outcome->saved);
  EXPECT_EQ(toast(), "The clip could not be saved: cannot write the clip: No space left on device");

  // A folder that cannot be made is said at once.
  std::ofstream(data / "file") << "x";
  EXPECT_FALSE(saver->save(run, data / "file" / "clips", why));
  EXPECT_NE(why.find("cannot make the folder"), std::string::npos) << why;
  // Without a maker no clip is offered.
  ClipSaver bare;
  EXPECT_FALSE(bare.save(run, data / "clips", why));
  EXPECT_EQ(why, "this game cannot make clips");
}

TEST_F(ClipSaverTest, AClipNeverTakesTheNameOfAnEarlierOne) {
  fs::path folder = data.path();
  LocalDate day{2027, 1, 5};
  EXPECT_EQ(ClipSaver::clipFileFor(run, day, folder), folder / "level-3-1234-2027-01-05.mp4");
  std::ofstream(folder / "level-3-1234-2027-01-05.mp4") << "earlier";
  fs::create_symlink(folder / "gone", folder / "level-3-1234-2027-01-05-2.mp4");
  EXPECT_EQ(ClipSaver::clipFileFor(run, day, folder), folder / "level-3-1234-2027-01-05-3.mp4")
      << "a link to nothing is a name taken too";
}

TEST_F(ClipSaverTest, AGameThatClosesStopsTheMaker) {
  std::atomic<bool> sawCancel{false};
  std::string why;
  {
    // A saver of its own, gone as the game's goes when the game closes.
    ClipSaver closing;
    closing.setMaker([&](const ClipRequest&, const std::atomic<bool>& cancel) {
      for (int i = 0; i < 3000 && !cancel; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
      sawCancel = cancel.load();
      return std::string("stopped");
    });
    ASSERT_TRUE(closing.save(run, data / "clips", why)) << why;
  }
  EXPECT_TRUE(sawCancel);
}

}  // namespace
}  // namespace tumble::test
