/*
 * Puts preference stores through damaged files, foreign databases, unusable folders, full disks,
 * locked files and killed writers, and checks what is kept, what is logged and what reaches the
 * disk. The damage cases come from one table, which is run both through open(), which may move a
 * bad file aside and start a fresh one, and through openForReading(), which must leave it in
 * place. Log output is captured and stderr muted around the calls expected to complain, since most
 * cases demand exactly one line. Faults that need process limits or a sudden death run in a child
 * process, which reports back to the test that checks the result.
 */
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <functional>

#include "TempDir.h"
#include "engine/core/Log.h"
#include "engine/platform/Prefs.h"
#include "tests/ChildRun.h"

namespace tumble::test {
namespace {

namespace fs = std::filesystem;

// Sorted because a directory is listed in no fixed order. A moved database's name is the start of
// its journal's name, which adds "-wal", so the database comes first and front() is the file
// itself.
std::vector<fs::path> brokenFiles(const fs::path& dir) {
  std::vector<fs::path> out;
  for (auto& e : fs::directory_iterator(dir))
    if (e.path().filename().string().starts_with("prefs.db.broken-")) out.push_back(e.path());
  std::sort(out.begin(), out.end());
  return out;
}

// Key i gets one letter a hundred times over: key0 holds a's, key1 b's, key26 a's again. The store
// closes on return, so callers change the file's bytes with no store open on it.
void fillStore(const fs::path& dir, int keys) {
  Prefs prefs;
  ASSERT_TRUE(prefs.open(dir));
  for (int i = 0; i < keys; ++i) prefs.setString("key" + std::to_string(i), std::string(100, 'a' + i % 26));
}

// The value `fillStore` wrote under key i.
std::string filledValue(int i) { return std::string(100, static_cast<char>('a' + i % 26)); }

// Overwrites one leaf page of the prefs table in the middle of the file, so the rows on the other
// pages can still be read. Returns false when the file has no such page.
bool damageOneLeafPage(const fs::path& file) {
  // Must match the page size of the file, as the scan steps from page to page by it and reads the
  // first byte of each as the page's type. The scan starts at the second page because the first
  // one begins with SQLite's file header.
  constexpr size_t kPage = 4096;
  constexpr char kTableLeaf = 0x0d;
  std::string bytes = readFile(file);
  std::vector<size_t> leaves;
  for (size_t at = kPage; at + kPage <= bytes.size(); at += kPage)
    if (bytes[at] == kTableLeaf && bytes.find(std::string(100, 'a'), at) < at + kPage) leaves.push_back(at);
  // With three or more pages to choose from, the middle one has readable neighbours on both sides.
  if (leaves.size() < 3) return false;
  size_t at = leaves[leaves.size() / 2];
  // The pattern starts with 0xa5 at i = 0, so the page's type byte is no longer that of a table
  // leaf.
  for (size_t i = 0; i < kPage; ++i) bytes[at + i] = static_cast<char>(0xa5 ^ (i * 7));
  writeFile(file, bytes);
  return true;
}

// `make` fills an empty folder with one kind of bad prefs.db. `says` is the text the log line must
// hold, and it also tells the tests which outcome to expect: rows recovered from a damaged file,
// or a foreign file refused.
struct Damage {
  const char* name;
  std::function<void(const fs::path& dir)> make;
  const char* says;
};

// The order and the names matter: the stale journal test takes entry 1, and the test of recovered
// rows picks out "one overwritten leaf page" by its name.
std::vector<Damage> damages() {
  return {
      {"a text file", [](const fs::path& dir) { writeFile(dir / "prefs.db", "this is a text file, not a database\n"); },
       "is damaged"},
      {"garbage with a stale journal",
       [](const fs::path& dir) {
         writeFile(dir / "prefs.db", std::string(8192, '\x5a'));
         // The journal's filler byte differs from the database's, so a later test can tell this
         // journal from a new one.
         writeFile(dir / "prefs.db-wal", std::string(4096, '\x11'));
       },
       "is damaged"},
      {"overwritten pages",
       [](const fs::path& dir) {
         fillStore(dir, 300);
         std::string bytes = readFile(dir / "prefs.db");
         // Keeps the loop below inside the string: it writes bytes 4096 to 16383, the second to
         // fourth pages. The first page stays whole, so the file still has a valid SQLite header.
         ASSERT_GT(bytes.size(), 4u * 4096);
         for (size_t i = 4096; i < 4 * 4096; ++i) bytes[i] = static_cast<char>(0xa5 ^ (i * 7));
         writeFile(dir / "prefs.db", bytes);
       },
       "is damaged"},
      {"one overwritten leaf page",
       [](const fs::path& dir) {
         fillStore(dir, 300);
         ASSERT_TRUE(damageOneLeafPage(dir / "prefs.db"));
       },
       "is damaged"},
      {"a truncated header",
       [](const fs::path& dir) {
         fillStore(dir, 3);
         // SQLite's header is 100 bytes long, so 40 bytes cut it off partway.
         writeFile(dir / "prefs.db", readFile(dir / "prefs.db").substr(0, 40));
       },
       "is damaged"},
      {"a database of another shape",
       [](const fs::path& dir) {
         // A sound database that even has a table called prefs, but with other columns: the
         // table's name alone must not make it pass.
         SqliteDatabase db;
         ASSERT_EQ(db.open(dir / "prefs.db"), 0);
         ASSERT_EQ(db.exec("CREATE TABLE prefs (name TEXT, amount INTEGER)"), 0);
       },
       "is not a preference file"},
      {"a database of other tables",
       [](const fs::path& dir) {
         SqliteDatabase db;
         ASSERT_EQ(db.open(dir / "prefs.db"), 0);
         ASSERT_EQ(db.exec("CREATE TABLE photos (name TEXT, taken INTEGER)"), 0);
         ASSERT_EQ(db.exec("INSERT INTO photos VALUES ('beach', 1)"), 0);
       },
       "is not a preference file"},
  };
}

// Every entry `prefs` holds is one that `fillStore` wrote, with its value.
void expectOnlyFilledEntries(const Prefs& prefs) {
  // The number in the key gives the expected value: key12 must hold a hundred m's. A store with no
  // entries passes, which suits damage that leaves nothing to recover.
  for (const PrefEntry& e : prefs.entries()) {
    ASSERT_TRUE(e.key.starts_with("key")) << e.key;
    EXPECT_EQ(formatPrefValue(e.value), filledValue(std::stoi(e.key.substr(3)))) << e.key;
  }
}

TEST(PrefsFaultTest, ADamagedFileGivesItsReadableRowsToAFreshStoreAndIsMovedAside) {
  for (const Damage& d : damages()) {
    SCOPED_TRACE(d.name);
    TempDir dir;
    d.make(dir.path());
    // Read before open(), which moves this file away and puts a fresh one under the same name.
    std::string original = readFile(dir / "prefs.db");
    size_t recovered = 0;
    {
      LogCapture log;
      log::setStderr(false);
      Prefs prefs;
      EXPECT_TRUE(prefs.open(dir.path()));
      log::setStderr(true);
      ASSERT_EQ(log.lines().size(), 1u) << (log.lines().empty() ? "" : log.lines()[0]);
      EXPECT_TRUE(log.contains(d.says)) << log.lines()[0];
      EXPECT_TRUE(log.contains("prefs.db.broken-")) << log.lines()[0];
      recovered = prefs.size();
      if (std::string(d.says) == "is damaged") {
        EXPECT_TRUE(log.contains("recovered " + std::to_string(recovered) + " ")) << log.lines()[0];
      }
      expectOnlyFilledEntries(prefs);
      // A new value on top of the recovered ones shows that the fresh store takes writes; the
      // reopened store looks for it below.
      EXPECT_TRUE(prefs.setInt("Coin", 77));
    }
    if (std::string(d.name) == "one overwritten leaf page") {
      // One lost page costs some of the 300 rows but far from all, so between 201 and 299 must
      // come back.
      EXPECT_GT(recovered, 200u) << "the rows of the other pages are kept";
      EXPECT_LT(recovered, 300u);
    }
    std::vector<fs::path> broken = brokenFiles(dir.path());
    ASSERT_FALSE(broken.empty());
    EXPECT_TRUE(readFile(broken.front()) == original) << "the damaged file is kept as it was";

    LogCapture log;
    // The first store closed with the block above, so these values can only come from the fresh
    // file. Opening it logs nothing, as the damage is dealt with once.
    Prefs reopened;
    EXPECT_TRUE(reopened.open(dir.path()));
    EXPECT_TRUE(log.lines().empty()) << log.lines()[0];
    EXPECT_EQ(reopened.getInt("Coin"), 77);
    EXPECT_EQ(reopened.size(), recovered + 1) << "the recovered rows were saved in the fresh file";
  }
}

TEST(PrefsFaultTest, ReadingADamagedOrForeignFileOnlyChangesNothing) {
  for (const Damage& d : damages()) {
    SCOPED_TRACE(d.name);
    TempDir dir;
    d.make(dir.path());
    std::string original = readFile(dir / "prefs.db");
    std::vector<fs::path> before;
    // Names only, taken before the store is opened, to check afterwards that each of them is still
    // there.
    for (auto& e : fs::directory_iterator(dir.path())) before.push_back(e.path().filename());
    LogCapture log;
    log::setStderr(false);
    Prefs prefs;
    bool read = prefs.openForReading(dir.path());
    log::setStderr(true);
    ASSERT_EQ(log.lines().size(), 1u);
    // A damaged file still counts as read, with whatever rows could be recovered, while a foreign
    // one gives false.
    if (std::string(d.says) == "is damaged") {
      EXPECT_TRUE(read);
      EXPECT_TRUE(log.contains("is damaged")) << log.lines()[0];
      EXPECT_TRUE(log.contains(std::to_string(prefs.size()) + (prefs.size() == 1 ? " entry" : " entries")))
          << log.lines()[0];
      expectOnlyFilledEntries(prefs);
    } else {
      EXPECT_FALSE(read);
      EXPECT_TRUE(log.contains("cannot read")) << log.lines()[0];
    }
    // Holds even where reading succeeded: the entries are in memory and no file stays open for
    // writes.
    EXPECT_FALSE(prefs.isOpen());
    // A reader may add the journal's empty files; it moves and removes nothing.
    for (const fs::path& name : before) EXPECT_TRUE(fs::exists(dir / name.string())) << name;
    EXPECT_TRUE(brokenFiles(dir.path()).empty());
    EXPECT_TRUE(readFile(dir / "prefs.db") == original);
  }
}

TEST(PrefsFaultTest, ReadingOnlyFindsTheSavedValuesAndCreatesNothing) {
  TempDir dir;
  {
    Prefs prefs;
    ASSERT_TRUE(prefs.open(dir / "saved"));
    prefs.setInt("Coin", 250);
  }
  Prefs prefs;
  EXPECT_TRUE(prefs.openForReading(dir / "saved"));
  EXPECT_EQ(prefs.getInt("Coin"), 250);
  // The same object reads a second folder, and its earlier entries go: the size is 0 and not 1. A
  // missing folder counts as an empty store and not as a failure.
  EXPECT_TRUE(prefs.openForReading(dir / "none"));
  EXPECT_EQ(prefs.size(), 0u);
  EXPECT_FALSE(fs::exists(dir / "none"));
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
  // The journal takes the database's new name plus "-wal", so the two still belong together where
  // they were moved.
  fs::path journal = broken[0].string() + "-wal";
  ASSERT_TRUE(fs::exists(journal));
  EXPECT_TRUE(readFile(journal) == std::string(4096, '\x11'));
  // The fresh store has a journal of its own, not the old one.
  EXPECT_TRUE(readFile(dir / "prefs.db-wal") != std::string(4096, '\x11'));
}

TEST(PrefsFaultTest, AnEmptyFileIsAFreshStoreNotADamagedOne) {
  TempDir dir;
  // SQLite takes a file of zero length for a new database, so there is nothing to recover or move
  // aside.
  writeFile(dir / "prefs.db", "");
  LogCapture log;
  Prefs prefs;
  EXPECT_TRUE(prefs.open(dir.path()));
  EXPECT_TRUE(log.lines().empty());
  EXPECT_TRUE(brokenFiles(dir.path()).empty());
}

TEST(PrefsFaultTest, AnUnusableDataFolderGivesOneClearLineAndTheStoreKeepsWorkingInMemory) {
  // `make` returns the data folder to open, which may not exist; `says` tells a folder that can't
  // be created from one that is there but can't be used.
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
  };
  // Permissions stop everyone but root.
  if (geteuid() != 0) {
    // The folder is empty: there are no saved values to load.
    cases.push_back({"it can't be created",
                     [](const TempDir& d) {
                       fs::create_directory(d / "locked");
                       // Without the owner's write permission nothing can be added to the folder,
                       // so making "tumble" inside it fails.
                       fs::permissions(d / "locked", fs::perms::owner_read | fs::perms::owner_exec);
                       return d / "locked" / "tumble";
                     },
                     "cannot create the data folder"});
    cases.push_back({"it can't be written",
                     [](const TempDir& d) {
                       // Here the folder itself exists, so the failure comes later, when the store
                       // needs its file, and the message differs.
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
    // Set before open(), to show that a failed open keeps what memory already holds.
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
    EXPECT_FALSE(prefs.setInt("Coin", 6)) << "the write did not reach the disk";
    EXPECT_EQ(prefs.getInt("Coin"), 6);
    // Only the write after the failed open counts; the value set before it does not.
    EXPECT_EQ(prefs.unsavedWrites(), 1);
  }
}

TEST(PrefsFaultTest, APreferenceFileThatIsNoRegularFileIsRefusedWithOneLine) {
  struct Case {
    const char* name;
    std::function<void(const fs::path& file)> make;
    const char* says;
  };
  // Unlike the data folder's lock, a link is judged by what it points to: the one to /dev/null is
  // reported as a device.
  const std::vector<Case> cases = {
      {"a FIFO", [](const fs::path& f) { ASSERT_EQ(mkfifo(f.c_str(), 0600), 0); }, "is a FIFO"},
      {"a folder", [](const fs::path& f) { fs::create_directories(f); }, "is a folder"},
      {"a link to /dev/null", [](const fs::path& f) { fs::create_symlink("/dev/null", f); }, "is a device"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    c.make(dir / "prefs.db");
    // Both ways of opening must refuse with the same line.
    for (bool reading : {false, true}) {
      Prefs prefs;
      prefs.setInt("Coin", 5);
      LogCapture log;
      log::setStderr(false);
      EXPECT_FALSE(reading ? prefs.openForReading(dir.path()) : prefs.open(dir.path()));
      log::setStderr(true);
      ASSERT_EQ(log.lines().size(), 1u);
      EXPECT_TRUE(log.contains((dir / "prefs.db").string() + " " + c.says + ", not a preference file"))
          << log.lines()[0];
      EXPECT_FALSE(prefs.isOpen());
      // A failed open() makes the later setInt return false, as its value was meant for the disk.
      // After openForReading() no file is expected, so the same call returns true.
      EXPECT_EQ(prefs.setInt("Coin", 6), reading) << "only a store opened for writing misses its file";
      EXPECT_EQ(prefs.getInt("Coin"), 6);
    }
    EXPECT_TRUE(brokenFiles(dir.path()).empty()) << "nothing is moved";
  }
}

// Runs `body` in a child process whose files may not grow past `limit` bytes, as on a full disk,
// and returns what it wrote to the pipe.
std::string withFileSizeLimit(rlim_t limit, const std::function<std::string()>& body) {
  // The limit is set in the child because it holds for a whole process and a lowered hard limit
  // can't be raised again without privilege; the test process keeps its own.
  ChildEnd end = runInChild(
      [limit] {
        signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails with EFBIG instead of killing
        rlimit lim{limit, limit};
        if (setrlimit(RLIMIT_FSIZE, &lim) != 0) _exit(2);
        log::setStderr(false);
      },
      body);
  EXPECT_TRUE(end.exitedCleanly()) << "the child failed";
  return end.out;
}

TEST(PrefsFaultTest, AStoreThatCannotBeWrittenLoadsTheSavedValuesAndRunsReadOnly) {
  TempDir dir;
  {
    Prefs prefs;
    ASSERT_TRUE(prefs.open(dir.path()));
    prefs.setInt("Coin", 5000);
    prefs.setString("BestScore", " 0:5000");
  }
  // The first store is closed by now, so these bytes are the complete saved state to compare with
  // later.
  std::string before = readFile(dir / "prefs.db");
  // No file may grow: the store can't make its journal's shared memory, as on a full disk.
  std::string report = withFileSizeLimit(1, [&] {
    LogCapture log;
    Prefs prefs;
    bool opened = prefs.open(dir.path());
    bool wrote = prefs.setInt("Coin", 6000);
    // Gives the log line itself when there is exactly one, and otherwise the number of lines, so a
    // failed check shows what went wrong.
    std::string line = log.lines().size() == 1 ? log.lines()[0] : std::to_string(log.lines().size()) + " lines";
    return std::to_string(opened) + std::to_string(prefs.isReadOnly()) + std::to_string(wrote) + " " +
           prefs.getString("BestScore") + "|" + std::to_string(prefs.getInt("Coin")) + " " +
           std::to_string(prefs.unsavedWrites()) + " " + line;
  });
  // Read from the left: open returned 0, isReadOnly 1 and setInt 0. Then come a separating space
  // and BestScore with its own leading space, the 6000 held in memory, one unsaved write and the
  // log line.
  EXPECT_TRUE(report.starts_with("010  0:5000|6000 1 prefs: ")) << report;
  EXPECT_NE(report.find("cannot be written"), std::string::npos) << report;
  EXPECT_NE(report.find("File too large"), std::string::npos) << "the system's reason is given: " << report;
  EXPECT_NE(report.find("loaded 2 entries of saved progress, but progress will not be saved"), std::string::npos)
      << report;
  EXPECT_TRUE(readFile(dir / "prefs.db") == before);
  Prefs reopened;
  ASSERT_TRUE(reopened.open(dir.path()));
  // The saved 5000 and not 6000, which never left the child's memory.
  EXPECT_EQ(reopened.getInt("Coin"), 5000);
}

TEST(PrefsFaultTest, WritesThatFailWhenTheDiskFillsAreCounted) {
  TempDir dir;
  // One mebibyte leaves room to create the store and save the first value before the limit drops.
  std::string report = withFileSizeLimit(1 << 20, [&] {
    LogCapture log;
    Prefs prefs;
    if (!prefs.open(dir.path())) return std::string("not opened");
    prefs.setInt("Coin", 1);
    // From now on no file may grow: the next writes find the disk full.
    rlimit lim{0, 0};
    // Reads the current limits first so that the hard one stays as it is; only the soft limit is
    // lowered.
    getrlimit(RLIMIT_FSIZE, &lim);
    lim.rlim_cur = 1;
    setrlimit(RLIMIT_FSIZE, &lim);
    for (int i = 0; i < 50; ++i) prefs.setString("key" + std::to_string(i), std::string(2000, 'x'));
    return std::to_string(prefs.unsavedWrites()) + " " + (log.lines().empty() ? "" : log.lines().back());
  });
  // Each of the 50 failed writes counts once, and Coin, saved before the limit dropped, is not
  // among them.
  EXPECT_TRUE(report.starts_with("50 ")) << report;
  EXPECT_NE(report.find("File too large"), std::string::npos) << report;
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
    // Changes the row behind the store's back, so that the text under Coin no longer reads as a
    // number.
    ASSERT_EQ(db.exec("UPDATE prefs SET value = 'lots' WHERE key = 'Coin'"), 0);
  }
  LogCapture log;
  log::setStderr(false);
  Prefs prefs;
  EXPECT_TRUE(prefs.open(dir.path()));
  log::setStderr(true);
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_TRUE(log.contains("ignoring the unreadable entry 'Coin'")) << log.lines()[0];
  // The entry is left out altogether and not loaded as 0, so callers get their own default for it.
  EXPECT_FALSE(prefs.hasKey("Coin"));
  EXPECT_EQ(prefs.getInt("Sound"), 1);
  // One bad entry doesn't make the file a damaged one, so nothing is moved aside.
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
  // Takes SQLite's write lock at once and keeps it until the ROLLBACK below.
  ASSERT_EQ(other.exec("BEGIN EXCLUSIVE"), 0);
  LogCapture log;
  log::setStderr(false);
  EXPECT_FALSE(prefs.setInt("Coin", 2));
  log::setStderr(true);
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_TRUE(log.contains("prefs: cannot save 'Coin' in")) << log.lines()[0];
  EXPECT_EQ(prefs.getInt("Coin"), 2);
  ASSERT_EQ(other.exec("ROLLBACK"), 0);
  // One failed write doesn't turn the store into a memory-only one: with the lock gone, the next
  // write reaches the file.
  EXPECT_TRUE(prefs.setInt("Coin", 3));
  Prefs reopened;
  ASSERT_TRUE(reopened.open(dir.path()));
  EXPECT_EQ(reopened.getInt("Coin"), 3);
}

// A child process writes keys k0, k1, ... and "last" in a loop and reports each index on a pipe
// once both writes have returned; the parent kills it with SIGKILL mid-loop.
int32_t writeUntilKilled(const fs::path& dir, const std::string& prefix, int32_t killAfter) {
  int fds[2];
  // The caller asks for at least `killAfter`, which is never negative, so -1 fails its check.
  if (pipe(fds) != 0) return -1;
  pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    log::setStderr(false);
    Prefs prefs;
    if (!prefs.open(dir)) _exit(2);
    for (int32_t i = 0; i < 1000000; ++i) {
      // An index goes to the pipe only after both writes have returned true, so whatever the
      // parent reads was already reported as saved.
      if (!prefs.setInt(prefix + std::to_string(i), i) || !prefs.setInt(prefix + "last", i)) _exit(3);
      if (write(fds[1], &i, sizeof i) != sizeof i) _exit(4);
    }
    _exit(0);
  }
  // Without this the parent would hold a write end itself, and read() would block forever if the
  // child ended early instead of returning 0.
  close(fds[1]);
  int32_t last = -1, v = 0;
  while (last < killAfter && read(fds[0], &v, sizeof v) == sizeof v) last = v;
  kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  close(fds[0]);
  // The child's own exits, 2 to 4 for failures and 0 after a full run, would mean that no write
  // was interrupted.
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer ended before it was killed";
  // A lower bound: the child may have saved more, and even reported it, between this read and the
  // kill.
  return last;
}

TEST(PrefsFaultTest, AKilledWriterLosesNoWriteThatReturnedAndTheFileOpensCleanly) {
  TempDir dir;
  // The rounds share one folder, so the later ones write to a store whose earlier writer was
  // killed. The prefix keeps their keys apart.
  for (int32_t killAfter : {0, 10, 40}) {
    std::string prefix = "round" + std::to_string(killAfter) + ".";
    int32_t confirmed = writeUntilKilled(dir.path(), prefix, killAfter);
    ASSERT_GE(confirmed, killAfter);

    LogCapture log;
    Prefs prefs;
    ASSERT_TRUE(prefs.open(dir.path()));
    EXPECT_TRUE(log.lines().empty()) << log.lines()[0];
    int32_t last = prefs.getInt(prefix + "last", -1);
    // May be greater than `confirmed`, as writes can finish before their index is read.
    EXPECT_GE(last, confirmed);
    // The numbered key is written before "last", so a "last" of 12 promises keys 0 to 12. Key 13
    // may be there too, if the kill came between its two writes.
    for (int32_t i = 0; i <= last; ++i) ASSERT_EQ(prefs.getInt(prefix + std::to_string(i), -1), i) << prefix << i;
  }
  EXPECT_TRUE(brokenFiles(dir.path()).empty());
}

}  // namespace
}  // namespace tumble::test
