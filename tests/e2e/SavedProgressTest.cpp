// The saved progress against a second game on the same folder and a disk that can't take it.
#include <gtest/gtest.h>

#include <sstream>

#include <nlohmann/json.hpp>

#include "RunTumble.h"
#include "engine/platform/DataFolderLock.h"

namespace tumble::test {
namespace {

// Files may not grow past `blocks` of 512 bytes, as on a full disk; a write past it fails.
std::string diskFullAfter(int blocks) { return "trap '' XFSZ; ulimit -f " + std::to_string(blocks) + ";"; }

// The saved value, the exit codes and the messages all come from separate runs of the game; only
// the lock is taken in the test's own process, which is why the refusal must name getpid().
TEST(SavedProgressTest, ASecondGameOnTheSameProgressRefusesToStartAndPrefsWarns) {
  TempDir data("locked");
  ASSERT_EQ(runTumble("prefs set Coin 100 --data-dir " + data.arg()).exitCode, 0);
  DataFolderLock runningGame;
  std::string why;
  ASSERT_EQ(runningGame.acquire(data.path, why), DataFolderLock::Result::Held) << why;

  Result play = runTumble("play --headless --runs 1 --data-dir " + data.arg(), true);
  EXPECT_EQ(play.exitCode, 1);
  EXPECT_NE(play.out.find("another game is running on this saved progress: process " + std::to_string(getpid())),
            std::string::npos)
      << play.out;

  Result set = runTumble("prefs set Coin 200 --data-dir " + data.arg(), true);
  EXPECT_EQ(set.exitCode, 0);
  EXPECT_NE(set.out.find("it will not see this change"), std::string::npos) << set.out;
  // The change went through in spite of the lock, and comparing the whole output proves that no
  // warning came with it.
  Result get = runTumble("prefs get Coin --data-dir " + data.arg(), true);
  EXPECT_EQ(get.out, "200\n") << "reading warns of nothing";

  // The same play command starts once the lock is let go, so the lock alone stood in its way.
  runningGame.release();
  EXPECT_EQ(runTumble("play --headless --runs 1 --data-dir " + data.arg()).exitCode, 0);
}

TEST(SavedProgressTest, AFullDiskAtStartPlaysOnTheSavedProgressAndSaysItIsNotSaved) {
  TempDir data("fullstart");
  // Both values are stored without a size limit, so only the play command meets the full disk. The
  // best score is set very high, so a false newBest shows that the stored value was read.
  ASSERT_EQ(runTumble("prefs set BestScore --string ' 0:2000000000' --data-dir " + data.arg()).exitCode, 0);
  ASSERT_EQ(runTumble("prefs set Coin 5000 --data-dir " + data.arg()).exitCode, 0);
  Result play = runTumble("play --headless --runs 1 --json --verbose --data-dir " + data.arg(), true, diskFullAfter(1));
  EXPECT_EQ(play.exitCode, 3) << play.out;
  EXPECT_NE(play.out.find("loaded 2 entries of saved progress, but progress will not be saved"), std::string::npos)
      << play.out;
  EXPECT_NE(play.out.find("so this session's progress will not be saved"), std::string::npos)
      << "told on the terminal as well as in the log: " << play.out;
  // Log text surrounds the run's JSON, so the object is cut out up to the end of its line before
  // parsing.
  size_t json = play.out.find("{\"run\"");
  ASSERT_NE(json, std::string::npos) << play.out;
  nlohmann::json run = nlohmann::json::parse(play.out.substr(json, play.out.find('\n', json) - json));
  EXPECT_EQ(run["newBest"], false) << "the stored best score counts";
  EXPECT_GT(run["coins"].get<int>(), 0);
  EXPECT_NE(play.out.find("saves of the progress did not reach the disk"), std::string::npos) << play.out;
  EXPECT_EQ(runTumble("prefs get Coin --data-dir " + data.arg()).out, "5000\n");
}

// 72 blocks of 512 bytes are 36 KiB, 4 KiB more than the shared memory needs. The limit holds for
// each file by itself, not for their sum.
TEST(SavedProgressTest, ADiskThatFillsDuringASessionGivesTheExitCodeOfLostSaves) {
  TempDir data("fullplay");
  // The journal's shared memory (32 KiB) fits; the journal soon does not.
  Result play = runTumble("play --headless --runs 3 --json --verbose --data-dir " + data.arg(), true, diskFullAfter(72));
  EXPECT_EQ(play.exitCode, 3) << play.out;
  EXPECT_NE(play.out.find("prefs: cannot save"), std::string::npos) << play.out;
  // With XFSZ ignored, a write past the limit returns an error instead of ending the process; this
  // is the system's text for it.
  EXPECT_NE(play.out.find("File too large"), std::string::npos) << play.out;
}

}  // namespace
}  // namespace tumble::test
