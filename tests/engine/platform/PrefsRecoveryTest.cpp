// Damaged preference files, made the way disks and crashes damage them (random bytes in a page, a
// file cut short, a damaged first page), give back every row that is still whole in them.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <random>
#include <set>
#include <sstream>

#include "TempDir.h"
#include "engine/core/Log.h"
#include "engine/platform/PrefRows.h"
#include "engine/platform/Prefs.h"
#include "tests/ChildRun.h"

namespace tumble::test {
namespace {

namespace fs = std::filesystem;

constexpr size_t kPageBytes = 4096;
constexpr int kRows = 3000;
constexpr int32_t kCoin = 123456;

// What the store under test holds: Coin first, then ints, floats and strings, and a few strings too
// long for one page (their rows go on overflow pages).
std::map<std::string, PrefValue> storeContent() {
  std::map<std::string, PrefValue> rows;
  rows["Coin"] = PrefValue(kCoin);
  for (int i = 0; i < kRows; ++i) {
    std::string key = "UnlockMission:LEVEL:" + std::to_string(i);
    if (i % 500 == 7)
      rows[key] = PrefValue(std::string(9000 + i, static_cast<char>('a' + i % 26)));
    else if (i % 3 == 0)
      rows[key] = PrefValue(static_cast<int32_t>(i * 7));
    else if (i % 3 == 1)
      rows[key] = PrefValue(static_cast<float>(i) * 0.5f);
    else
      rows[key] = PrefValue("0:" + std::to_string(i));
  }
  return rows;
}

// A sound store of `storeContent` in `dir`, its journal folded into the file.
void writeStore(const fs::path& dir) {
  Prefs prefs;
  ASSERT_TRUE(prefs.open(dir));
  std::map<std::string, PrefValue> rows = storeContent();
  prefs.together([&] {
    prefs.set("Coin", rows["Coin"]);
    for (auto& [key, value] : rows)
      if (key != "Coin") prefs.set(key, value);
  });
}

// How many rows of the sound file `file` keep all their pages within its first `pages` pages, as
// SQLite's own page statistics tell it.
int wholeRowsWithin(const fs::path& file, uint64_t pages) {
  SqliteDatabase db;
  EXPECT_EQ(db.open(file, SqliteDatabase::Mode::ReadOnly), 0);
  SqliteStatement rows = db.prepare("SELECT path, pageno, pagetype, ncell FROM dbstat WHERE name = 'prefs'");
  EXPECT_TRUE(rows.valid()) << db.errorMessage();
  int cells = 0;
  std::set<std::string> cut;  // cells with an overflow page past the end
  while (rows.step() == 100 /* SQLITE_ROW */) {
    std::string path(rows.columnText(0));
    auto page = static_cast<uint64_t>(rows.columnInt(1));
    std::string type(rows.columnText(2));
    if (type == "leaf" && page <= pages) cells += static_cast<int>(rows.columnInt(3));
    // An overflow page's path is its leaf's path, the cell's number, '+' and its place in the chain.
    if (type == "overflow" && page > pages) cut.insert(path.substr(0, path.find('+')));
  }
  return cells - static_cast<int>(cut.size());
}

struct StoreDamage {
  std::string name;
  std::function<void(std::string& bytes, std::mt19937& random)> apply;
  // The rows that stay whole, from the sound file.
  std::function<int(const fs::path& sound)> whole;
};

std::vector<StoreDamage> storeDamages() {
  auto all = [](const fs::path&) { return kRows + 1; };
  std::vector<StoreDamage> out;
  // Page 2 is the root of the table: above every leaf, it holds no row of its own.
  for (int n = 0; n < 40; ++n)
    out.push_back({"random bytes in page 2, #" + std::to_string(n),
                   [](std::string& bytes, std::mt19937& random) {
                     int changes = std::uniform_int_distribution<int>(1, 16)(random);
                     for (int i = 0; i < changes; ++i)
                       bytes[kPageBytes + std::uniform_int_distribution<size_t>(0, kPageBytes - 1)(random)] =
                           static_cast<char>(std::uniform_int_distribution<int>(0, 255)(random));
                   },
                   all});
  out.push_back({"cut to 90%", [](std::string& bytes, std::mt19937&) { bytes.resize(bytes.size() * 9 / 10); },
                 [](const fs::path& sound) { return wholeRowsWithin(sound, fs::file_size(sound) * 9 / 10 / kPageBytes); }});
  out.push_back({"random bytes in page 1",
                 [](std::string& bytes, std::mt19937& random) {
                   for (int i = 0; i < 40; ++i)
                     bytes[std::uniform_int_distribution<size_t>(0, kPageBytes - 1)(random)] =
                         static_cast<char>(std::uniform_int_distribution<int>(0, 255)(random));
                 },
                 all});
  out.push_back({"page 1 wiped", [](std::string& bytes, std::mt19937&) { std::fill_n(bytes.begin(), kPageBytes, '\0'); },
                 all});
  return out;
}

// The entries that the store was not given with that value ("" when none): nothing may be made up
// from damaged bytes.
std::string madeUpEntries(const std::vector<PrefEntry>& entries) {
  static const std::map<std::string, PrefValue> stored = storeContent();
  std::string out;
  for (const PrefEntry& e : entries) {
    auto it = stored.find(e.key);
    if (it == stored.end() || formatPrefValue(e.value) != formatPrefValue(it->second))
      out += fmt::format(" {}", e.key.substr(0, 40));
  }
  return out;
}

// Runs `body` in a child process whose memory is limited, so that a reader that grows without
// bound fails at once instead of taking the machine's memory; returns what it wrote to the pipe.
// The sanitizer's shadow memory does not fit a limit: there the child runs without one.
std::string inLimitedChild(const std::function<std::string()>& body) {
  ChildEnd end = runInChild(
      [] {
#if !defined(__SANITIZE_ADDRESS__)
        rlimit lim{rlim_t{1} << 30, rlim_t{1} << 30};
        setrlimit(RLIMIT_AS, &lim);
#endif
        log::setStderr(false);
      },
      body);
  if (!end.exitedCleanly()) end.out += " (the reader crashed)";
  return end.out;
}

class PrefsRecoveryTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    sound_ = new TempDir;
    writeStore(sound_->path());
    ASSERT_EQ(wholeRowsWithin(*sound_ / "prefs.db", 1u << 20), kRows + 1);
    SqliteDatabase db;
    ASSERT_EQ(db.open(*sound_ / "prefs.db", SqliteDatabase::Mode::ReadOnly), 0);
    ASSERT_EQ(db.queryText("SELECT pagetype FROM dbstat WHERE name = 'prefs' AND pageno = 2"), "internal");
  }
  static void TearDownTestSuite() {
    delete sound_;
    sound_ = nullptr;
  }
  static fs::path soundFile() { return *sound_ / "prefs.db"; }

  static TempDir* sound_;
};

TempDir* PrefsRecoveryTest::sound_ = nullptr;

TEST_F(PrefsRecoveryTest, TheGameKeepsEveryWholeRowOfADamagedStoreAndTheDamagedFile) {
  const std::string sound = readFile(soundFile());
  std::mt19937 random(20240611);
  for (const StoreDamage& d : storeDamages()) {
    SCOPED_TRACE(d.name);
    std::string damaged = sound;
    d.apply(damaged, random);
    const int whole = d.whole(soundFile());
    TempDir dir;
    writeFile(dir / "prefs.db", damaged);
    std::string report = inLimitedChild([&] {
      LogCapture log;
      Prefs prefs;
      bool opened = prefs.open(dir.path());
      std::vector<PrefEntry> entries = prefs.entries();
      std::string out = std::to_string(opened) + " " + std::to_string(entries.size()) + " " +
                        std::to_string(prefs.getInt("Coin")) + " " + std::to_string(log.lines().size()) + "|";
      if (prefs.repair()) out += std::to_string(prefs.repair()->recovered) + " " + prefs.repair()->movedTo.string();
      out += "|" + (log.lines().empty() ? std::string() : log.lines()[0]);
      return out + "|made up:" + madeUpEntries(entries) + ".";
    });
    std::istringstream in(report);
    int opened = 0, entries = 0, coin = 0, lines = 0;
    in >> opened >> entries >> coin >> lines;
    ASSERT_EQ(opened, 1) << report;
    EXPECT_GE(entries, whole) << "every whole row is kept: " << report;
    EXPECT_EQ(coin, kCoin) << report;
    EXPECT_NE(report.find("|made up:."), std::string::npos) << report;
    if (lines == 0) {
      // Bytes of the page's free space: nothing that SQLite reads changed.
      EXPECT_EQ(entries, kRows + 1) << report;
      EXPECT_TRUE(report.starts_with("1 " + std::to_string(entries) + " " + std::to_string(kCoin) + " 0||")) << report;
      continue;
    }
    EXPECT_EQ(lines, 1) << report;
    EXPECT_NE(report.find(fmt::format("|{} {}", entries, (dir / "prefs.db.broken-").string())), std::string::npos)
        << report;
    EXPECT_NE(report.find("recovered " + std::to_string(entries) + " entries into a fresh store"), std::string::npos)
        << report;

    size_t aside = report.find((dir / "prefs.db.broken-").string());
    ASSERT_NE(aside, std::string::npos);
    fs::path kept = report.substr(aside, report.find('|', aside) - aside);
    EXPECT_TRUE(readFile(kept) == damaged) << "the damaged file is kept as it was";
    Prefs reopened;
    LogCapture log;
    ASSERT_TRUE(reopened.open(dir.path()));
    EXPECT_TRUE(log.lines().empty()) << "the fresh store is sound: " << log.lines()[0];
    EXPECT_EQ(static_cast<int>(reopened.size()), entries);
  }
}

TEST_F(PrefsRecoveryTest, ReadingADamagedStoreOnlyShowsTheSameRowsAndLeavesIt) {
  const std::string sound = readFile(soundFile());
  std::mt19937 random(77);
  for (const StoreDamage& d : storeDamages()) {
    SCOPED_TRACE(d.name);
    std::string damaged = sound;
    d.apply(damaged, random);
    TempDir dir;
    writeFile(dir / "prefs.db", damaged);
    std::string report = inLimitedChild([&] {
      Prefs prefs;
      bool read = prefs.openForReading(dir.path());
      return std::to_string(read) + " " + std::to_string(prefs.size()) + " " + std::to_string(prefs.getInt("Coin")) +
             " made up:" + madeUpEntries(prefs.entries()) + ".";
    });
    std::istringstream in(report);
    int read = 0, entries = 0, coin = 0;
    in >> read >> entries >> coin;
    EXPECT_EQ(read, 1) << report;
    EXPECT_GE(entries, d.whole(soundFile())) << report;
    EXPECT_EQ(coin, kCoin) << report;
    EXPECT_NE(report.find(" made up:."), std::string::npos) << report;
    EXPECT_TRUE(readFile(dir / "prefs.db") == damaged);
  }
}

TEST_F(PrefsRecoveryTest, RowsCommittedOnlyToTheJournalAreRecoveredToo) {
  TempDir dir;
  fs::copy_file(soundFile(), dir / "prefs.db");
  Prefs writer;
  ASSERT_TRUE(writer.open(dir.path()));
  ASSERT_TRUE(writer.setInt("Coin", 999));
  ASSERT_TRUE(writer.setString("Late", "after the last fold"));
  // The file and its journal as a crash would leave them, then page 2 damaged.
  TempDir crashed;
  fs::copy_file(dir / "prefs.db", crashed / "prefs.db");
  fs::copy_file(dir / "prefs.db-wal", crashed / "prefs.db-wal");
  writer.close();
  std::string bytes = readFile(crashed / "prefs.db");
  std::fill_n(bytes.begin() + kPageBytes, 64, '\xff');
  writeFile(crashed / "prefs.db", bytes);

  PrefRows rows = recoverPrefRows(crashed / "prefs.db");
  EXPECT_TRUE(rows.damaged);
  EXPECT_FALSE(rows.failed) << rows.why;
  EXPECT_EQ(static_cast<int>(rows.entries.size()), kRows + 2);
  std::map<std::string, std::string> found;
  for (const PrefEntry& e : rows.entries) found[e.key] = formatPrefValue(e.value);
  EXPECT_EQ(found["Coin"], "999");
  EXPECT_EQ(found["Late"], "after the last fold");
  EXPECT_EQ(found["UnlockMission:LEVEL:9"], "63");
}

TEST(PrefsRecoveryRootTest, TheDamageThatSentTheReaderRoundInCirclesIsReadInBoundedMemory) {
  // 2,600 missions after Coin, as the game's schema stores them; then in page 2, the root of the
  // table, the pointer to its last cell and one of its dividing keys changed. SQLite's walk then
  // comes round to the same rows again and again.
  TempDir dir;
  {
    SqliteDatabase db;
    ASSERT_EQ(db.open(dir / "prefs.db"), 0);
    ASSERT_EQ(db.exec("CREATE TABLE IF NOT EXISTS prefs ( key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL CHECK "
                      "(type IN ('int', 'float', 'string')), value)"),
              0);
    ASSERT_EQ(db.exec("BEGIN; INSERT INTO prefs VALUES ('Coin', 'int', 123456); "
                      "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 2599) "
                      "INSERT INTO prefs SELECT 'UnlockMission:VEHICLE:' || i, 'string', '0:' || (i * 7) FROM n; "
                      "COMMIT"),
              0);
  }
  std::string bytes = readFile(dir / "prefs.db");
  ASSERT_GT(bytes.size(), 2 * kPageBytes);
  bytes[kPageBytes + 71] = static_cast<char>(152);
  bytes[kPageBytes + 3963] = static_cast<char>(246);
  writeFile(dir / "prefs.db", bytes);

  for (bool reading : {true, false}) {
    SCOPED_TRACE(reading ? "prefs list" : "the game");
    std::string report = inLimitedChild([&] {
      Prefs prefs;
      bool ok = reading ? prefs.openForReading(dir.path()) : prefs.open(dir.path());
      return std::to_string(ok) + " " + std::to_string(prefs.size()) + " " + std::to_string(prefs.getInt("Coin")) + " " +
             prefs.getString("UnlockMission:VEHICLE:2599");
    });
    EXPECT_EQ(report, "1 2601 123456 0:18193");
  }
}

TEST(PrefsRecoveryBytesTest, AnyBytesGiveRowsOrNoneAndNeverAFault) {
  // A small store, then random damage anywhere in it, in its journal, or nothing that is a store.
  TempDir dir;
  {
    Prefs prefs;
    ASSERT_TRUE(prefs.open(dir.path()));
    prefs.setInt("Coin", 5);
    prefs.setString("Long", std::string(20000, 'z'));
    for (int i = 0; i < 200; ++i) prefs.setInt(fmt::format("k{}", i), i);
  }
  const std::string sound = readFile(dir / "prefs.db");
  std::mt19937 random(4242);
  for (int round = 0; round < 300; ++round) {
    std::string bytes = sound;
    int changes = std::uniform_int_distribution<int>(1, 64)(random);
    for (int i = 0; i < changes; ++i)
      bytes[std::uniform_int_distribution<size_t>(0, bytes.size() - 1)(random)] =
          static_cast<char>(std::uniform_int_distribution<int>(0, 255)(random));
    if (round % 5 == 0) bytes.resize(std::uniform_int_distribution<size_t>(0, bytes.size())(random));
    std::string journal = round % 7 == 0 ? bytes.substr(0, std::min<size_t>(bytes.size(), 9000)) : std::string();
    PrefRows rows = recoverPrefRowsFromBytes(bytes, journal);
    EXPECT_FALSE(rows.failed) << round << ": " << rows.why;
    EXPECT_LE(rows.entries.size(), 202u + 64u) << round;
  }
  for (const std::string& bytes : {std::string(), std::string("SQLite format 3"), std::string(100000, '\x0d')}) {
    PrefRows rows = recoverPrefRowsFromBytes(bytes);
    EXPECT_FALSE(rows.failed);
    EXPECT_TRUE(rows.entries.empty());
  }
}

TEST(PrefsRecoveryBytesTest, AFileThatIsNoRegularFileIsNotRead) {
  TempDir dir;
  fs::create_directory(dir / "prefs.db");
  PrefRows rows = recoverPrefRows(dir / "prefs.db");
  EXPECT_TRUE(rows.failed);
  EXPECT_NE(rows.why.find("not a regular file"), std::string::npos) << rows.why;
}

}  // namespace
}  // namespace tumble::test
