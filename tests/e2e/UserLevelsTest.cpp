// Levels of one's own through the real executable: a level file played headless gives a tally, a
// broken one is refused with every problem and its JSON path, and a broken file in the data
// folder's levels/ never stops the game.
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "RunTumble.h"

namespace tumble::test {
namespace {

// The path is joined from two string literals at compile time, so the test reads the example in
// the source tree, and that tree must be present when the test runs.
const std::filesystem::path kExample = TUMBLE_SOURCE_DIR "/docs/examples/big_drop.json";

TEST(UserLevels, TheDocumentedExampleChecksCleanAndPlaysHeadlessToATally) {
  TempDir data("user-level-play");
  Result check = runTumble("check-content --level-file " + shellQuoted(kExample), true);
  EXPECT_EQ(check.exitCode, 0) << check.out;
  EXPECT_NE(check.out.find("a playable level"), std::string::npos) << check.out;

  // Vehicle and seed are fixed here because the run is repeated below and its score compared with
  // this one.
  Result play = runTumble("play --headless --json --vehicle 3 --seed 4 --level-file " + shellQuoted(kExample) +
                          " --data-dir " + data.arg());
  ASSERT_EQ(play.exitCode, 0) << play.out;
  nlohmann::json run = nlohmann::json::parse(play.out);
  // A missing total reads as null, which get refuses by throwing, so a run without a tally fails
  // here rather than counting as zero.
  EXPECT_GT(run["score"]["total"].get<int64_t>(), 0);
  EXPECT_EQ(run["endedBy"], "count");
  EXPECT_EQ(run["vehicle"], 3);
  // The second run reuses the data folder, so whatever the first one left there must not alter the
  // score either.
  Result again = runTumble("play --headless --json --vehicle 3 --seed 4 --level-file " + shellQuoted(kExample) +
                           " --data-dir " + data.arg());
  EXPECT_EQ(nlohmann::json::parse(again.out)["score"], run["score"]) << "the same file, seed and choice: the same run";
}

// One damaged file and the line it must produce. The line is searched for as a substring, so an
// entry may stop early: "/hazards/0/type" pins the path and leaves the wording free.
struct BrokenLevel {
  const char* name;
  std::string text;  // empty: the file is not written (missing)
  const char* expected;  // the reported line after "FILE: "
};

// The required members without their braces or a trailing comma. A case opens the object, adds
// this, then continues with ", " and its own fault, so that fault is the only one in the file. The
// bad-mission case spells out its own head because its fault lies inside the mission.
const char* kGoodHead = R"("vehicleSpawn": [0, 13.5], "noVehicleSpawn": [2, 14], "xBound": [0, 10], "yBound": [0, 1],
  "mission": {"type": "None", "amount": 0, "requireTime": 1, "unlockType": "COIN", "unlockSID": 0})";

TEST(UserLevels, EveryBrokenFileIsReportedWithItsPathAndNeitherCheckedCleanNorPlayed) {
  const BrokenLevel cases[] = {
      {"missing", "", "/: the file is missing"},
      {"not-json", "{\"terrain\": [", "/: not valid JSON at line 1"},
      {"not-an-object", "[1, 2]", "/: expected an object"},
      {"unknown-key", std::string("{") + kGoodHead + R"(, "terrain": [], "gravity": 3})", "/gravity: unknown key"},
      {"bad-piece", std::string("{") + kGoodHead + R"(, "terrain": [{"box": {"center": [0, 0], "size": [0, 1]}}]})",
       "/terrain/0/box/size: a box needs a positive width and height"},
      {"bad-hazard", std::string("{") + kGoodHead + R"(, "terrain": [], "hazards": [{"type": "laser", "at": [0, 0]}]})",
       "/hazards/0/type"},
      {"bad-mission", R"({"vehicleSpawn": [0, 1], "noVehicleSpawn": [0, 1], "xBound": [0, 1], "yBound": [0, 1],
        "mission": {"type": "Score", "amount": -5, "requireTime": 1, "unlockType": "COIN", "unlockSID": 0}, "terrain": []})",
       "/mission/amount"},
  };
  TempDir data("user-level-broken");
  for (const BrokenLevel& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::path file = data.path / (std::string(c.name) + ".json");
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // program is started. For the missing case no file of that name exists.
    if (!c.text.empty()) std::ofstream(file) << c.text;
    Result check = runTumble("check-content --level-file " + shellQuoted(file), true);
    EXPECT_EQ(check.exitCode, 1);
    EXPECT_NE(check.out.find(file.string() + ": " + c.expected), std::string::npos) << check.out;
    // Playing must refuse the file with the same line and exit code as the check, so the two
    // commands cannot drift apart.
    Result play = runTumble("play --headless --level-file " + shellQuoted(file) + " --data-dir " + data.arg(), true);
    EXPECT_EQ(play.exitCode, 1);
    EXPECT_NE(play.out.find(file.string() + ": " + c.expected), std::string::npos) << play.out;
    EXPECT_EQ(play.out.find("total"), std::string::npos) << "nothing is played";
  }
}

TEST(UserLevels, ABrokenFileInTheLevelsFolderIsLeftOutWithOneLogLineAndTheGameStillStarts) {
  TempDir data("user-level-folder");
  std::filesystem::create_directories(data.path / "levels");
  std::ofstream(data.path / "levels" / "wobbly.json") << "{\"terrain\": 3";
  // A good level lies beside the broken one, so the folder holds both kinds when the game reads
  // it.
  std::filesystem::copy_file(kExample, data.path / "levels" / "big_drop.json");
  Result play = runTumble("play --headless --json --level 0 --data-dir " + data.arg());
  EXPECT_EQ(play.exitCode, 0);
  EXPECT_NE(play.out.find("\"total\""), std::string::npos);
  std::string log = readFile(data.path / "tumble.log");
  size_t first = log.find("wobbly.json");
  ASSERT_NE(first, std::string::npos) << log;
  // The second search starts at the end of the line holding the first mention, so a name repeated
  // within that line is allowed and one on a later line fails.
  EXPECT_EQ(log.find("wobbly.json", log.find('\n', first)), std::string::npos) << "one line: " << log;
  EXPECT_NE(log.find("left out of the level list"), std::string::npos);
}

}  // namespace
}  // namespace tumble::test
