// The saved progress against a second game on the same folder and a disk that can't take it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "RunTumble.h"
#include "engine/platform/DataFolderLock.h"
#include "engine/platform/SqliteDatabase.h"

namespace tumble::test {
namespace {

// Files may not grow past `blocks` of 512 bytes, as on a full disk; a write past it fails.
std::string diskFullAfter(int blocks) { return "trap '' XFSZ; ulimit -f " + std::to_string(blocks) + ";"; }

// The test process takes the lock itself and runs the game as a child process, so two separate
// processes compete for one data folder.
TEST(SavedProgressTest, ASecondGameOnTheSameProgressRefusesToStartAndPrefsWarns) {
  TempDir data("locked");
  ASSERT_EQ(runTumble("prefs set Coin 100 --data-dir " + data.arg()).exitCode, 0);
  DataFolderLock runningGame;
  std::string why;
  ASSERT_EQ(runningGame.acquire(data.path, why), DataFolderLock::Result::Held) << why;

  Result play = runTumble("play --headless --runs 1 --data-dir " + data.arg(), true);
  EXPECT_EQ(play.exitCode, 1);
  // The process named is the lock's holder, here the test itself, hence getpid().
  EXPECT_NE(play.out.find("another game is running on this saved progress: process " + std::to_string(getpid())),
            std::string::npos)
      << play.out;

  // Unlike play, prefs set goes ahead under a held lock: it exits with 0 and adds a warning, which
  // reaches `out` because standard error is merged in.
  Result set = runTumble("prefs set Coin 200 --data-dir " + data.arg(), true);
  EXPECT_EQ(set.exitCode, 0);
  EXPECT_NE(set.out.find("it will not see this change"), std::string::npos) << set.out;
  // Standard error is merged here too, so the exact match proves both that the 200 was written
  // despite the lock and that no warning came with it.
  Result get = runTumble("prefs get Coin --data-dir " + data.arg(), true);
  EXPECT_EQ(get.out, "200\n") << "reading warns of nothing";

  // The same command now starts, which ties the refusal to the lock being held and not to a lock
  // file left in the folder.
  runningGame.release();
  EXPECT_EQ(runTumble("play --headless --runs 1 --data-dir " + data.arg()).exitCode, 0);
}

TEST(SavedProgressTest, ALockThatCannotBeTakenRefusesTheStartAndTheCoinsStay) {
  namespace fs = std::filesystem;
  struct Case {
    const char* name;
    // Puts the obstacle at `lock`; that name must be vacant, since creating a link over an
    // existing entry throws.
    std::function<void(const fs::path& root, const fs::path& lock)> make;
    const char* says;
  };
  // The third link leads to a lock that is really held, yet the expected words are still "is a
  // link": the link itself is refused, whatever state its target is in.
  const std::vector<Case> cases = {
      {"a folder", [](const fs::path&, const fs::path& lock) { fs::create_directory(lock); }, "is a folder"},
      {"a dangling link", [](const fs::path& root, const fs::path& lock) { fs::create_symlink(root / "gone", lock); },
       "is a link"},
      {"a link to the lock of a folder a game runs on",
       [](const fs::path& root, const fs::path& lock) { fs::create_symlink(root / "other" / "tumble.lock", lock); },
       "is a link"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets its own root, with the data folder one level down so that link targets can
    // lie beside it, outside the saved progress.
    TempDir root("lock");
    fs::path data = root.path / "data";
    ASSERT_EQ(runTumble("prefs set Coin 100 --data-dir " + shellQuoted(data)).exitCode, 0);
    fs::create_directory(root.path / "other");
    // Held until the end of this pass, so the lock in "other" is taken while the game looks at the
    // link.
    DataFolderLock otherGame;
    std::string why;
    ASSERT_EQ(otherGame.acquire(root.path / "other", why), DataFolderLock::Result::Held) << why;
    fs::path lock = data / "tumble.lock";
    // Clears a lock file the prefs command may have left; removing an absent file is no error.
    fs::remove(lock);
    c.make(root.path, lock);

    Result play = runTumble("play --headless --runs 1 --data-dir " + shellQuoted(data), true);
    EXPECT_EQ(play.exitCode, 1) << play.out;
    EXPECT_NE(play.out.find("tumble: cannot lock the saved progress in " + data.string() + ": " + lock.string() + " " +
                            c.says + ", not a lock file"),
              std::string::npos)
        << play.out;
    EXPECT_EQ(play.out.find("total"), std::string::npos) << "no run is played: " << play.out;
    // Reading still works with the obstacle in place, and shows the balance from before the
    // refused start.
    EXPECT_EQ(runTumble("prefs get Coin --data-dir " + shellQuoted(data)).out, "100\n");
  }
}

TEST(SavedProgressTest, ADamagedStoreIsRecoveredAtStartAndTheTerminalSaysSo) {
  TempDir data("damaged");
  {
    // The inner scope destroys the connection before the file is read and rewritten as plain bytes
    // below.
    SqliteDatabase db;
    ASSERT_EQ(db.open(data.path / "prefs.db"), 0);
    ASSERT_EQ(db.exec("CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value)"), 0);
    ASSERT_EQ(db.exec("INSERT INTO prefs VALUES ('Coin', 'int', 4321)"), 0);
    // Counts i from 0 to 1999, which is 2000 rows; with Coin that makes the 2001 entries the
    // recovery message must report.
    ASSERT_EQ(db.exec("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 1999) "
                      "INSERT INTO prefs SELECT 'UnlockMission:LEVEL:' || i, 'int', i FROM n"),
              0);
  }
  // The table's root page, above every row, overwritten.
  std::string bytes = readFile(data.path / "prefs.db");
  ASSERT_GT(bytes.size(), 3u * 4096);
  // Changes every fifth byte of the second 4096-byte page and leaves the first, with the file
  // header and schema, intact. The first value is 4096 * 31, whose low byte is 0, so the page no
  // longer begins with a valid b-tree page type.
  for (size_t i = 4096; i < 2 * 4096; i += 5) bytes[i] = static_cast<char>(i * 31);
  std::ofstream(data.path / "prefs.db", std::ios::binary | std::ios::trunc) << bytes;

  Result play = runTumble("play --headless --runs 1 --json --data-dir " + data.arg(), true);
  EXPECT_EQ(play.exitCode, 0) << play.out;
  EXPECT_NE(play.out.find("tumble: the saved progress in " + data.path.string() +
                          " was damaged; 2001 entries could still be read and were saved in a fresh store; the "
                          "damaged file is kept as " +
                          (data.path / "prefs.db.broken-").string()),
            std::string::npos)
      << play.out;
  // Messages and the JSON line share `out`, so the object is found by its opening key and cut at
  // the end of its line.
  size_t json = play.out.find("{\"run\"");
  ASSERT_NE(json, std::string::npos) << play.out;
  int coins = nlohmann::json::parse(play.out.substr(json, play.out.find('\n', json) - json))["coins"].get<int>();
  // The recovered balance plus this run's pay: were the run to earn 142, the store would hold
  // 4463. A fresh start from the default balance would fail here.
  EXPECT_EQ(runTumble("prefs get Coin --data-dir " + data.arg()).out, std::to_string(4321 + coins) + "\n");
  EXPECT_EQ(runTumble("prefs get UnlockMission:LEVEL:1999 --data-dir " + data.arg()).out, "1999\n");
  Result again = runTumble("play --headless --runs 1 --data-dir " + data.arg(), true);
  EXPECT_EQ(again.out.find("damaged"), std::string::npos) << "the fresh store is sound: " << again.out;
}

TEST(SavedProgressTest, AFullDiskAtStartPlaysOnTheSavedProgressAndSaysItIsNotSaved) {
  TempDir data("fullstart");
  // The inner quotes keep the value's leading space through the shell. Two thousand million for
  // level 0 is meant to be out of a run's reach, so newBest is false below if the stored score was
  // loaded.
  ASSERT_EQ(runTumble("prefs set BestScore --string ' 0:2000000000' --data-dir " + data.arg()).exitCode, 0);
  ASSERT_EQ(runTumble("prefs set Coin 5000 --data-dir " + data.arg()).exitCode, 0);
  // One block is 512 bytes, less than a single database page. The limit covers files and not the
  // pipe that carries the output, and it ends with this command's shell, so the later prefs call
  // is unaffected.
  Result play = runTumble("play --headless --runs 1 --json --verbose --data-dir " + data.arg(), true, diskFullAfter(1));
  EXPECT_EQ(play.exitCode, 3) << play.out;
  EXPECT_NE(play.out.find("loaded 2 entries of saved progress, but progress will not be saved"), std::string::npos)
      << play.out;
  EXPECT_NE(play.out.find("so this session's progress will not be saved"), std::string::npos)
      << "told on the terminal as well as in the log: " << play.out;
  size_t json = play.out.find("{\"run\"");
  ASSERT_NE(json, std::string::npos) << play.out;
  nlohmann::json run = nlohmann::json::parse(play.out.substr(json, play.out.find('\n', json) - json));
  EXPECT_EQ(run["newBest"], false) << "the stored best score counts";
  // The run must earn something, or the unchanged 5000 below would not show that its coins went
  // unsaved.
  EXPECT_GT(run["coins"].get<int>(), 0);
  EXPECT_NE(play.out.find("saves of the progress did not reach the disk"), std::string::npos) << play.out;
  EXPECT_EQ(runTumble("prefs get Coin --data-dir " + data.arg()).out, "5000\n");
}

// The limit applies to each file separately: 72 blocks are 36864 bytes, enough for the 32768 of
// shared memory. With 4096-byte pages a write-ahead journal takes 4120 bytes a page, so eight fit
// and the ninth fails.
TEST(SavedProgressTest, ADiskThatFillsDuringASessionGivesTheExitCodeOfLostSaves) {
  TempDir data("fullplay");
  // The journal's shared memory (32 KiB) fits; the journal soon does not.
  Result play = runTumble("play --headless --runs 3 --json --verbose --data-dir " + data.arg(), true, diskFullAfter(72));
  EXPECT_EQ(play.exitCode, 3) << play.out;
  EXPECT_NE(play.out.find("prefs: cannot save"), std::string::npos) << play.out;
  // The system's text for a write past the file size limit; the ignored signal lets that write
  // return an error instead of killing the game.
  EXPECT_NE(play.out.find("File too large"), std::string::npos) << play.out;
}

}  // namespace
}  // namespace tumble::test
