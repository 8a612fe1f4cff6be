/*
 * Checks a typed key-value store from memory to file and back. Values are set and read through
 * memory; opening a folder loads its file in place of what memory held, and from then on a changed
 * value is committed by its own call or, inside `together`, once the outermost block returns. The
 * tests of the file write through one store and read through another on the same folder, so what
 * they compare came from the file and not from the writer's memory. The remaining tests cover the
 * default folder, which depends on the process environment, and the text forms of values.
 */
#include "engine/platform/Prefs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>

#include "TempDir.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace tumble::test {
namespace {

// The shared store is the engine's own service, so the engine is created first and must outlive
// the reference taken here. With no file open, sets, deletes and lookups all work on memory alone.
TEST(PrefsTest, BeforeOpenTheEngineStoreHoldsTypedValuesInMemory) {
  Engine engine;
  Prefs& prefs = Prefs::shared();
  EXPECT_EQ(&prefs, &engine.service<Prefs>());
  EXPECT_FALSE(prefs.isOpen());

  // A missing key gives the caller's default, or 0 when none is passed. Reading with a default
  // does not store it, which is why the key is still absent after these calls.
  EXPECT_EQ(prefs.getInt("Coin"), 0);
  EXPECT_EQ(prefs.getInt("Coin", 20000), 20000);
  EXPECT_EQ(prefs.getString("ShopItemOwned", "LEVEL0-DOLL0"), "LEVEL0-DOLL0");
  EXPECT_FALSE(prefs.hasKey("Coin"));

  prefs.setInt("Coin", 250);
  prefs.setFloat("TimeShowAds", 30.5f);
  prefs.setString("lang", "zh");
  EXPECT_EQ(prefs.getInt("Coin", 20000), 250);
  EXPECT_EQ(prefs.getFloat("TimeShowAds", 45), 30.5f);
  EXPECT_EQ(prefs.getString("lang"), "zh");
  EXPECT_TRUE(prefs.hasKey("lang"));

  EXPECT_TRUE(prefs.deleteKey("lang"));
  EXPECT_FALSE(prefs.hasKey("lang"));
  // Deleting a key that was never set counts as success, so callers need not test for it first.
  EXPECT_TRUE(prefs.deleteKey("never there"));
  prefs.deleteAll();
  EXPECT_EQ(prefs.size(), 0u);
  EXPECT_EQ(prefs.getInt("Coin", 7), 7);
}

// Getters do not convert: the string "12" read as an int gives -1 here, not 12, and the int 5 read
// as a float gives the default too.
TEST(PrefsTest, AValueReadAsAnotherTypeReturnsTheDefault) {
  Prefs prefs;
  prefs.setInt("i", 5);
  prefs.setFloat("f", 2.5f);
  prefs.setString("s", "12");
  EXPECT_EQ(prefs.getFloat("i", -1), -1);
  EXPECT_EQ(prefs.getString("i", "d"), "d");
  EXPECT_EQ(prefs.getInt("f", -1), -1);
  EXPECT_EQ(prefs.getString("f", "d"), "d");
  EXPECT_EQ(prefs.getInt("s", -1), -1);
  EXPECT_EQ(prefs.getFloat("s", -1), -1);
  // Setting another type replaces the value and its type.
  prefs.setInt("s", 3);
  EXPECT_EQ(prefs.getInt("s"), 3);
  EXPECT_EQ(prefs.getString("s", "gone"), "gone");
}

// `name` only labels a failure, since some keys and values are unprintable or a megabyte long.
struct RoundTrip {
  const char* name;
  std::string key;
  PrefValue value;
};

// Keys must differ from one another, because the test compares the number of rows in the file with
// the length of this list. The strings with a NUL byte are built with an explicit length of 3;
// without it "a\0b" would end at the NUL and become "a".
std::vector<RoundTrip> roundTrips() {
  return {
      {"quotes and SQL in the key and value", "it's \"a\" key'); DROP TABLE prefs;--",
       std::string("value with 'single' and \"double\" quotes; DELETE FROM prefs;")},
      {"Chinese key and text", "语言", std::string("恭喜获得10000金币")},
      {"one megabyte string", "big", std::string(1 << 20, 'x') + "end"},
      {"empty string", "empty", std::string()},
      {"empty key", "", 42},
      {"key with a NUL byte", std::string("a\0b", 3), std::string("c\0d", 3)},
      {"tab and newline", "multi\tline\nkey", std::string("line one\nline two\t.")},
      {"largest int", "max", std::numeric_limits<int32_t>::max()},
      {"smallest int", "min", std::numeric_limits<int32_t>::min()},
      {"float with no exact decimal", "tenth", 0.1f},
      {"negative zero", "negzero", -0.0f},
      {"infinity", "inf", std::numeric_limits<float>::infinity()},
      {"smallest subnormal", "tiny", std::numeric_limits<float>::denorm_min()},
      {"not a number", "nan", std::numeric_limits<float>::quiet_NaN()},
  };
}

// Plain equality is wrong for two of the floats: a NaN never equals itself, and -0.0 equals 0.0,
// so a lost sign would go unnoticed.
bool sameValue(const PrefValue& a, const PrefValue& b) {
  // Must come first: `std::get<float>(b)` below throws if `b` holds another type.
  if (a.index() != b.index()) return false;
  if (const auto* fa = std::get_if<float>(&a)) {
    float fb = std::get<float>(b);
    if (std::isnan(*fa)) return std::isnan(fb);
    return std::signbit(*fa) == std::signbit(fb) && *fa == fb;
  }
  return a == b;
}

TEST(PrefsTest, ValuesRoundTripThroughTheFileWithTheirTypes) {
  TempDir dir;
  {
    Prefs prefs;
    ASSERT_TRUE(prefs.open(dir.path()));
    EXPECT_EQ(prefs.filePath(), dir.path() / "prefs.db");
    for (const RoundTrip& c : roundTrips()) EXPECT_TRUE(prefs.set(c.key, c.value)) << c.name;
  }
  Prefs reopened;
  ASSERT_TRUE(reopened.open(dir.path()));
  EXPECT_EQ(reopened.size(), roundTrips().size());
  for (const RoundTrip& c : roundTrips()) {
    // `find` tells a missing key (null) from a stored value, where a getter would hide the loss
    // behind its default.
    const PrefValue* v = reopened.find(c.key);
    ASSERT_NE(v, nullptr) << c.name;
    EXPECT_TRUE(sameValue(*v, c.value)) << c.name << ": read back " << formatPrefValue(*v);
  }
}

TEST(PrefsTest, ReplacedTypesDeletionsAndResetsPersist) {
  TempDir dir;
  {
    Prefs prefs;
    ASSERT_TRUE(prefs.open(dir.path()));
    prefs.setString("Coin", "lots");
    // The int takes over the row of the string, so after reopening the string getter falls back to
    // its default.
    prefs.setInt("Coin", 500);
    prefs.setInt("Sound", 1);
    prefs.setInt("music", 0);
    prefs.deleteKey("Sound");
  }
  {
    Prefs prefs;
    ASSERT_TRUE(prefs.open(dir.path()));
    EXPECT_EQ(prefs.getInt("Coin"), 500);
    EXPECT_EQ(prefs.getString("Coin", "none"), "none");
    EXPECT_FALSE(prefs.hasKey("Sound"));
    EXPECT_TRUE(prefs.hasKey("music"));
    EXPECT_TRUE(prefs.deleteAll());
    prefs.setInt("after", 1);
    EXPECT_TRUE(prefs.save());
  }
  Prefs prefs;
  ASSERT_TRUE(prefs.open(dir.path()));
  ASSERT_EQ(prefs.entries().size(), 1u);
  EXPECT_EQ(prefs.entries()[0].key, "after");
}

// Set as b, a, c and listed as a, b, c: the order is that of the keys, not of the calls.
TEST(PrefsTest, EntriesListEveryKeyInOrderWithItsType) {
  Prefs prefs;
  prefs.setString("b", "text");
  prefs.setFloat("a", 1.5f);
  prefs.setInt("c", -3);
  std::vector<PrefEntry> all = prefs.entries();
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0].key, "a");
  EXPECT_EQ(prefTypeOf(all[0].value), PrefType::Float);
  EXPECT_EQ(all[1].key, "b");
  EXPECT_EQ(prefTypeOf(all[1].value), PrefType::String);
  EXPECT_EQ(all[2].key, "c");
  EXPECT_EQ(formatPrefValue(all[2].value), "-3");
}

TEST(PrefsTest, OpenReplacesWhatMemoryHeldWithTheFile) {
  TempDir dir;
  {
    Prefs writer;
    ASSERT_TRUE(writer.open(dir.path()));
    writer.setInt("Coin", 9);
  }
  Prefs prefs;
  prefs.setInt("Coin", 1);
  // A key the file lacks, to show that opening replaces memory rather than merging the two: "Coin"
  // changes from 1 to 9 and this one disappears.
  prefs.setInt("scratch", 1);
  ASSERT_TRUE(prefs.open(dir.path()));
  EXPECT_EQ(prefs.getInt("Coin"), 9);
  EXPECT_FALSE(prefs.hasKey("scratch"));
  // After close, writes stay in memory and do not reach the file.
  prefs.close();
  EXPECT_FALSE(prefs.isOpen());
  prefs.setInt("Coin", 2);
  EXPECT_EQ(prefs.getInt("Coin"), 2);
  Prefs again;
  ASSERT_TRUE(again.open(dir.path()));
  EXPECT_EQ(again.getInt("Coin"), 9);
}

TEST(PrefsTest, TwoConnectionsToOneFileSeeEachOthersWritesOnReopen) {
  // The `tumble prefs` command may write while the game holds the file open.
  TempDir dir;
  Prefs game;
  ASSERT_TRUE(game.open(dir.path()));
  game.setInt("Coin", 10);
  Prefs command;
  ASSERT_TRUE(command.open(dir.path()));
  EXPECT_EQ(command.getInt("Coin"), 10);
  EXPECT_TRUE(command.setInt("Coin", 99));
  // The game's memory still says Coin is 10 at this point. Its write must touch the "Sound" row
  // alone; writing everything it holds would undo the command's 99.
  EXPECT_TRUE(game.setInt("Sound", 0));
  // Opening a store that is already open reads the file again, which is how the game gets to see
  // the other connection's write.
  ASSERT_TRUE(game.open(dir.path()));
  EXPECT_EQ(game.getInt("Coin"), 99);
  EXPECT_EQ(game.getInt("Sound", 1), 0);
}

TEST(PrefsTest, WritesMadeTogetherReachTheFileAsOneWhenTheyReturn) {
  TempDir dir;
  Prefs game;
  ASSERT_TRUE(game.open(dir.path()));
  game.together([&] {
    game.setInt("runs", 1);
    // The end of an inner block commits nothing. The reader below opens after it has returned and
    // still finds the file without the outer block's write.
    game.together([&] { game.setString("best", "3205"); });
    EXPECT_EQ(game.getInt("runs"), 1) << "memory has them at once";
    Prefs reader;
    ASSERT_TRUE(reader.openForReading(dir.path()));
    EXPECT_FALSE(reader.hasKey("runs")) << "the file has them only at the end";
  });
  Prefs reader;
  ASSERT_TRUE(reader.openForReading(dir.path()));
  EXPECT_EQ(reader.getInt("runs"), 1);
  EXPECT_EQ(reader.getString("best"), "3205");
  EXPECT_EQ(game.unsavedWrites(), 0);
  // Without a file the writes simply run.
  Prefs memory;
  memory.together([&] { memory.setInt("runs", 2); });
  EXPECT_EQ(memory.getInt("runs"), 2);
}

TEST(PrefsTest, EachCommitIsOneSyncAndAValueTheFileHoldsAlreadyMakesNone) {
  TempDir dir;
  Prefs game;
  ASSERT_TRUE(game.open(dir.path()));
  // Later counts are relative to this one, so syncs made by opening do not matter.
  const int before = game.syncs();
  game.setInt("Coin", 120);
  game.setInt("LEVEL0", 1);
  EXPECT_EQ(game.syncs(), before + 2) << "a write outside `together` commits by itself";
  game.setInt("LEVEL0", 1);
  game.setString("lang", "zh");
  game.setString("lang", "zh");
  EXPECT_EQ(game.syncs(), before + 3) << "the same value again writes nothing";
  // The type is part of the comparison: int 1 is stored, so float 1 is a change and costs the
  // fourth sync.
  game.setFloat("LEVEL0", 1);
  EXPECT_EQ(game.syncs(), before + 4) << "the same number as another type is a new value";
  game.together([&] {
    for (int i = 0; i < 12; ++i) game.setInt("Achievement_" + std::to_string(i), i + 1);
  });
  // "Coin" is 120 already, so this block has nothing to commit and the count stays at five.
  game.together([&] { game.setInt("Coin", 120); });
  EXPECT_EQ(game.syncs(), before + 5) << "a dozen writes together are one commit; one that writes nothing is none";
  Prefs reader;
  ASSERT_TRUE(reader.openForReading(dir.path()));
  EXPECT_EQ(reader.getInt("Coin"), 120);
  EXPECT_EQ(reader.getFloat("LEVEL0"), 1.0f);
  EXPECT_EQ(reader.getInt("Achievement_11"), 12);
}

TEST(PrefsTest, DefaultDataDirFollowsXdgDataHome) {
  const char* oldXdg = std::getenv("XDG_DATA_HOME");
  // Copied into a string, because the pointer from `getenv` may no longer be valid once `setenv`
  // changes the variable.
  std::string saved = oldXdg ? oldXdg : "";
  setenv("XDG_DATA_HOME", "/srv/data", 1);
  EXPECT_EQ(Prefs::defaultDataDir(), std::filesystem::path("/srv/data/tumble"));
  // A relative path is passed over as if the variable were unset, and the folder under HOME is
  // used.
  setenv("XDG_DATA_HOME", "relative/ignored", 1);
  const char* home = std::getenv("HOME");
  ASSERT_NE(home, nullptr);
  EXPECT_EQ(Prefs::defaultDataDir(), std::filesystem::path(home) / ".local/share/tumble");
  unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(Prefs::defaultDataDir(), std::filesystem::path(home) / ".local/share/tumble");
  // If the variable was not set at the start, the `unsetenv` above has already restored that
  // state.
  if (oldXdg) setenv("XDG_DATA_HOME", saved.c_str(), 1);
}

// The whole text must be a value of the asked type: "12abc" and "1.5x" fail, and so does
// 2147483648, one more than an int32 can hold. Empty text is valid only as a string. Formatting
// gives the short form, so "1e3" comes back as "1000". For refused texts `formatted` is not looked
// at.
TEST(PrefValueTest, TextFormsParseStrictlyAndFormatShortest) {
  struct Case {
    std::string text;
    PrefType type;
    bool ok;
    std::string formatted;
  };
  std::vector<Case> cases = {
      {"42", PrefType::Int, true, "42"},
      {"-2147483648", PrefType::Int, true, "-2147483648"},
      {"2147483648", PrefType::Int, false, ""},
      {"12abc", PrefType::Int, false, ""},
      {"", PrefType::Int, false, ""},
      {"1.5", PrefType::Int, false, ""},
      {"0.1", PrefType::Float, true, "0.1"},
      {"30", PrefType::Float, true, "30"},
      {"1e3", PrefType::Float, true, "1000"},
      {"nan", PrefType::Float, true, "nan"},
      {"-inf", PrefType::Float, true, "-inf"},
      {"1.5x", PrefType::Float, false, ""},
      {"", PrefType::String, true, ""},
      {"anything at all", PrefType::String, true, "anything at all"},
  };
  for (const Case& c : cases) {
    std::optional<PrefValue> v = parsePrefValue(c.text, c.type);
    ASSERT_EQ(v.has_value(), c.ok) << c.text;
    if (v) {
      EXPECT_EQ(prefTypeOf(*v), c.type) << c.text;
      EXPECT_EQ(formatPrefValue(*v), c.formatted) << c.text;
    }
  }
}

}  // namespace
}  // namespace tumble::test
