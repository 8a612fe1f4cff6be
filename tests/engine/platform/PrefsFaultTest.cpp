#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <functional>

#include "TempDir.h"
#include "engine/core/Log.h"
#include "engine/platform/Prefs.h"

namespace tumble::test {
namespace {

namespace fs = std::filesystem;

std::vector<fs::path> brokenFiles(const fs::path& dir) {
  std::vector<fs::path> out;
  for (auto& e : fs::directory_iterator(dir))
    if (e.path().filename().string().starts_with("prefs.db.broken-")) out.push_back(e.path());
  std::sort(out.begin(), out.end());
  return out;
}

void fillStore(const fs::path& dir, int keys) {
  Prefs prefs;
  ASSERT_TRUE(prefs.open(dir));
  for (int i = 0; i < keys; ++i) prefs.setString("key" + std::to_string(i), std::string(100, 'a' + i % 26));
}

struct Damage {
  const char* name;
  std::function<void(const fs::path& dir)> make;
};

std::vector<Damage> damages() {
  return {
      {"a text file", [](const fs::path& dir) { writeFile(dir / "prefs.db", "this is a text file, not a database\n"); }},
      {"garbage with a stale journal",
       [](const fs::path& dir) {
         writeFile(dir / "prefs.db", std::string(8192, '\x5a'));
         writeFile(dir / "prefs.db-wal", std::string(4096, '\x11'));
       }},
      {"overwritten pages",
       [](const fs::path& dir) {
         fillStore(dir, 300);
         std::string bytes = readFile(dir / "prefs.db");
         ASSERT_GT(bytes.size(), 4u * 4096);
         for (size_t i = 4096; i < 4 * 4096; ++i) bytes[i] = static_cast<char>(0xa5 ^ (i * 7));
         writeFile(dir / "prefs.db", bytes);
       }},
      {"a truncated header",
       [](const fs::path& dir) {
         fillStore(dir, 3);
         writeFile(dir / "prefs.db", readFile(dir / "prefs.db").substr(0, 40));
       }},
      {"a database of another shape",
       [](const fs::path& dir) {
         SqliteDatabase db;
         ASSERT_EQ(db.open(dir / "prefs.db"), 0);
         ASSERT_EQ(db.exec("CREATE TABLE prefs (name TEXT, amount INTEGER)"), 0);
       }},
  };
}

TEST(PrefsFaultTest, ADamagedFileIsMovedAsideAndTheStoreStartsEmpty) {
  for (const Damage& d : damages()) {
    SCOPED_TRACE(d.name);
    TempDir dir;
    d.make(dir.path());
    std::string original = readFile(dir / "prefs.db");
    {
      LogCapture log;
      log::setStderr(false);
      Prefs prefs;
      EXPECT_TRUE(prefs.open(dir.path()));
      log::setStderr(true);
      ASSERT_EQ(log.lines().size(), 1u) << (log.lines().empty() ? "" : log.lines()[0]);
      EXPECT_TRUE(log.contains("is damaged")) << log.lines()[0];
      EXPECT_TRUE(log.contains("prefs.db.broken-")) << log.lines()[0];
      EXPECT_EQ(prefs.size(), 0u);
      EXPECT_TRUE(prefs.setInt("Coin", 77));
    }
    std::vector<fs::path> broken = brokenFiles(dir.path());
    ASSERT_FALSE(broken.empty());
    EXPECT_TRUE(readFile(broken.front()) == original) << "the damaged file is kept as it was";

    LogCapture log;
    Prefs reopened;
    EXPECT_TRUE(reopened.open(dir.path()));
    EXPECT_TRUE(log.lines().empty()) << log.lines()[0];
    EXPECT_EQ(reopened.getInt("Coin"), 77);
  }
}

TEST(PrefsFaultTest, AStaleJournalOfADamagedFileMovesAsideWithIt) {
  TempDir dir;
  damages()[1].make(dir.path());
  log::setStderr(false);
  Prefs prefs;
  EXPECT_TRUE(prefs.open(dir.path()));
  log::setStderr(true);
  std::vector<fs::path> broken = brokenFiles(dir.path());
  ASSERT_GE(broken.size(), 2u);
  fs::path journal = broken[0].string() + "-wal";
  ASSERT_TRUE(fs::exists(journal));
  EXPECT_TRUE(readFile(journal) == std::string(4096, '\x11'));
  // The fresh store has a journal of its own, not the old one.
  EXPECT_TRUE(readFile(dir / "prefs.db-wal") != std::string(4096, '\x11'));
}

TEST(PrefsFaultTest, AnEmptyFileIsAFreshStoreNotADamagedOne) {
  TempDir dir;
  writeFile(dir / "prefs.db", "");
  LogCapture log;
  Prefs prefs;
  EXPECT_TRUE(prefs.open(dir.path()));
  EXPECT_TRUE(log.lines().empty());
  EXPECT_TRUE(brokenFiles(dir.path()).empty());
}

TEST(PrefsFaultTest, AnUnusableDataFolderGivesOneClearLineAndTheStoreKeepsWorkingInMemory) {
  struct Case {
    const char* name;
    std::function<fs::path(const TempDir&)> make;
    const char* says;
  };
  std::vector<Case> cases = {
      {"its parent is a file",
       [](const TempDir& d) {
         writeFile(d / "file", "x");
         return d / "file" / "tumble";
       },
       "cannot create the data folder"},
      {"it is a file",
       [](const TempDir& d) {
         writeFile(d / "tumble", "x");
         return d / "tumble";
       },
       "cannot create the data folder"},
      {"the database is a folder",
       [](const TempDir& d) {
         fs::create_directories(d / "tumble" / "prefs.db");
         return d / "tumble";
       },
       "cannot use"},
  };
  // Permissions stop everyone but root.
  if (geteuid() != 0) {
    cases.push_back({"it can't be created",
                     [](const TempDir& d) {
                       fs::create_directory(d / "locked");
                       fs::permissions(d / "locked", fs::perms::owner_read | fs::perms::owner_exec);
                       return d / "locked" / "tumble";
                     },
                     "cannot create the data folder"});
    cases.push_back({"it can't be written",
                     [](const TempDir& d) {
                       fs::create_directory(d / "tumble");
                       fs::permissions(d / "tumble", fs::perms::owner_read | fs::perms::owner_exec);
                       return d / "tumble";
                     },
                     "cannot use"});
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    fs::path dataDir = c.make(dir);
    Prefs prefs;
    prefs.setInt("Coin", 5);
    LogCapture log;
    log::setStderr(false);
    EXPECT_FALSE(prefs.open(dataDir));
    log::setStderr(true);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains(c.says)) << log.lines()[0];
    EXPECT_TRUE(log.contains(dataDir.string())) << log.lines()[0];
    EXPECT_TRUE(log.contains("memory only")) << log.lines()[0];
    EXPECT_FALSE(prefs.isOpen());
    EXPECT_EQ(prefs.getInt("Coin"), 5);
    EXPECT_TRUE(prefs.setInt("Coin", 6));
    EXPECT_EQ(prefs.getInt("Coin"), 6);
  }
}

TEST(PrefsFaultTest, AnUnreadableEntryIsSkippedWithOneLineAndTheRestLoads) {
  TempDir dir;
  {
    Prefs prefs;
    ASSERT_TRUE(prefs.open(dir.path()));
    prefs.setInt("Coin", 300);
    prefs.setInt("Sound", 1);
  }
  {
    SqliteDatabase db;
    ASSERT_EQ(db.open(dir / "prefs.db"), 0);
    ASSERT_EQ(db.exec("UPDATE prefs SET value = 'lots' WHERE key = 'Coin'"), 0);
  }
  LogCapture log;
  log::setStderr(false);
  Prefs prefs;
  EXPECT_TRUE(prefs.open(dir.path()));
  log::setStderr(true);
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_TRUE(log.contains("ignoring the unreadable entry 'Coin'")) << log.lines()[0];
  EXPECT_FALSE(prefs.hasKey("Coin"));
  EXPECT_EQ(prefs.getInt("Sound"), 1);
  EXPECT_TRUE(brokenFiles(dir.path()).empty());
  // Writing the key replaces the bad entry.
  prefs.setInt("Coin", 10);
  Prefs reopened;
  ASSERT_TRUE(reopened.open(dir.path()));
  EXPECT_EQ(reopened.getInt("Coin"), 10);
}

TEST(PrefsFaultTest, AWriteThatCannotReachTheFileSaysSoAndMemoryKeepsTheValue) {
  TempDir dir;
  Prefs prefs;
  ASSERT_TRUE(prefs.open(dir.path()));
  prefs.setInt("Coin", 1);
  // Another program holds the file's write lock longer than the store waits for it.
  SqliteDatabase other;
  ASSERT_EQ(other.open(dir / "prefs.db"), 0);
  ASSERT_EQ(other.exec("BEGIN EXCLUSIVE"), 0);
  LogCapture log;
  log::setStderr(false);
  EXPECT_FALSE(prefs.setInt("Coin", 2));
  log::setStderr(true);
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_TRUE(log.contains("prefs: cannot save 'Coin' in")) << log.lines()[0];
  EXPECT_EQ(prefs.getInt("Coin"), 2);
  ASSERT_EQ(other.exec("ROLLBACK"), 0);
  EXPECT_TRUE(prefs.setInt("Coin", 3));
  Prefs reopened;
  ASSERT_TRUE(reopened.open(dir.path()));
  EXPECT_EQ(reopened.getInt("Coin"), 3);
}

// A child process writes keys k0, k1, ... and "last" in a loop and reports each index on a pipe
// once both writes have returned; the parent kills it with SIGKILL mid-loop.
int32_t writeUntilKilled(const fs::path& dir, const std::string& prefix, int32_t killAfter) {
  int fds[2];
  if (pipe(fds) != 0) return -1;
  pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    log::setStderr(false);
    Prefs prefs;
    if (!prefs.open(dir)) _exit(2);
    for (int32_t i = 0; i < 1000000; ++i) {
      if (!prefs.setInt(prefix + std::to_string(i), i) || !prefs.setInt(prefix + "last", i)) _exit(3);
      if (write(fds[1], &i, sizeof i) != sizeof i) _exit(4);
    }
    _exit(0);
  }
  close(fds[1]);
  int32_t last = -1, v = 0;
  while (last < killAfter && read(fds[0], &v, sizeof v) == sizeof v) last = v;
  kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  close(fds[0]);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer ended before it was killed";
  return last;
}

TEST(PrefsFaultTest, AKilledWriterLosesNoWriteThatReturnedAndTheFileOpensCleanly) {
  TempDir dir;
  for (int32_t killAfter : {0, 10, 40}) {
    std::string prefix = "round" + std::to_string(killAfter) + ".";
    int32_t confirmed = writeUntilKilled(dir.path(), prefix, killAfter);
    ASSERT_GE(confirmed, killAfter);

    LogCapture log;
    Prefs prefs;
    ASSERT_TRUE(prefs.open(dir.path()));
    EXPECT_TRUE(log.lines().empty()) << log.lines()[0];
    int32_t last = prefs.getInt(prefix + "last", -1);
    EXPECT_GE(last, confirmed);
    for (int32_t i = 0; i <= last; ++i) ASSERT_EQ(prefs.getInt(prefix + std::to_string(i), -1), i) << prefix << i;
  }
  EXPECT_TRUE(brokenFiles(dir.path()).empty());
}

}  // namespace
}  // namespace tumble::test
