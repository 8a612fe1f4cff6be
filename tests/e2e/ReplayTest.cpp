#include <gtest/gtest.h>

#include <functional>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "RunTumble.h"
#include "game/replay/ReplayRecord.h"

namespace tumble::test {
namespace {

nlohmann::json lastLine(const std::string& out) {
  std::istringstream in(out);
  std::string line, last;
  while (std::getline(in, line))
    if (!line.empty()) last = line;
  return nlohmann::json::parse(last);
}

// The run's own figures, without what the command was asked (run number, seed).
nlohmann::json tallyOf(const nlohmann::json& run) {
  nlohmann::json t = run;
  t.erase("run");
  t.erase("seed");
  return t;
}

// Every level, with no vehicle and with a vehicle; the second run of a scene is recorded, so the
// record carries the first run's restart and the replay plays the scene from its start.
struct ReplayCase {
  int level;
  int vehicle;
};

void PrintTo(const ReplayCase& c, std::ostream* os) { *os << "level " << c.level << ", vehicle " << c.vehicle; }

class ReplayEveryLevel : public ::testing::TestWithParam<ReplayCase> {};

TEST_P(ReplayEveryLevel, ARecordedRunReplayedHeadlessGivesTheIdenticalTally) {
  const ReplayCase c = GetParam();
  TempDir data("replay-level");
  std::filesystem::path file = data.path / "run.replay";
  Result play = runTumble("play --headless --runs 2 --power 0.8 --json --level " + std::to_string(c.level) +
                          " --vehicle " + std::to_string(c.vehicle) + " --record " + shellQuoted(file) +
                          " --data-dir " + data.arg());
  ASSERT_EQ(play.exitCode, 0) << play.out;
  Result replay = runTumble("replay " + shellQuoted(file) + " --headless --json --data-dir " + data.arg(), true);
  ASSERT_EQ(replay.exitCode, 0) << replay.out;
  EXPECT_EQ(tallyOf(lastLine(replay.out)), tallyOf(lastLine(play.out)));
}

INSTANTIATE_TEST_SUITE_P(Levels, ReplayEveryLevel,
                         ::testing::Values(ReplayCase{0, -1}, ReplayCase{0, 2}, ReplayCase{1, -1}, ReplayCase{1, 6},
                                           ReplayCase{2, -1}, ReplayCase{2, 10}, ReplayCase{3, -1}, ReplayCase{3, 3},
                                           ReplayCase{4, -1}, ReplayCase{4, 0}, ReplayCase{5, -1}, ReplayCase{5, 4},
                                           ReplayCase{6, -1}, ReplayCase{6, 7}, ReplayCase{7, -1}, ReplayCase{7, 1},
                                           ReplayCase{8, -1}, ReplayCase{8, 8}, ReplayCase{9, -1}, ReplayCase{9, 5},
                                           ReplayCase{10, -1}, ReplayCase{10, 9}, ReplayCase{11, -1},
                                           ReplayCase{11, 6}),
                         [](const auto& info) {
                           return "level" + std::to_string(info.param.level) +
                                  (info.param.vehicle < 0 ? std::string("Alone")
                                                          : "Vehicle" + std::to_string(info.param.vehicle));
                         });

class ReplayFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Result play = runTumble("play --headless --record " + shellQuoted(file) + " --data-dir " + data.arg());
    ASSERT_EQ(play.exitCode, 0) << play.out;
    record = nlohmann::ordered_json::parse(readFile(file));
  }
  // Writes `j` beside the recording, its check made anew when `reseal`.
  std::filesystem::path write(nlohmann::ordered_json j, bool reseal, const char* name) {
    if (reseal) {
      // A tool that knows the check can seal an edit.
      j.erase("check");
      j["check"] = replayCheck(j.dump());
    }
    std::filesystem::path p = data.path / name;
    std::ofstream(p) << j.dump();
    return p;
  }
  Result replay(const std::filesystem::path& p) {
    return runTumble("replay " + shellQuoted(p) + " --headless --json --data-dir " + data.arg(), true);
  }
  TempDir data{"replay-file"};
  std::filesystem::path file = data.path / "run.replay";
  nlohmann::ordered_json record;
};

TEST(ReplaySeedTest, TheReplaysLineNamesTheSeedTheRunWasPlayedWith) {
  // The record restores the generator's state; the seed it names is the session's, whatever seed
  // the replay command itself is given.
  TempDir data("replay-seed");
  std::filesystem::path file = data.path / "run.replay";
  Result play = runTumble("play --headless --json --seed 11 --record " + shellQuoted(file) + " --data-dir " + data.arg());
  ASSERT_EQ(play.exitCode, 0) << play.out;
  EXPECT_EQ(lastLine(play.out)["seed"], 11);
  Result replay =
      runTumble("replay " + shellQuoted(file) + " --headless --json --seed 3 --data-dir " + data.arg(), true);
  ASSERT_EQ(replay.exitCode, 0) << replay.out;
  EXPECT_EQ(lastLine(replay.out)["seed"], 11) << replay.out;
  EXPECT_EQ(tallyOf(lastLine(replay.out)), tallyOf(lastLine(play.out)));
}

TEST_F(ReplayFileTest, AFileEditedByHandIsRefusedWithAClearMessageAndPrintsNoTally) {
  nlohmann::ordered_json j = record;
  j["tally"]["total"] = j["tally"]["total"].get<int64_t>() * 10;
  Result r = replay(write(j, false, "edited.replay"));
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.out.find("changed after it was recorded"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("\"score\""), std::string::npos) << "nothing is played wrong";
}

TEST_F(ReplayFileTest, AnEditThatKeepsTheCheckStillCannotPassForTheRun) {
  // Sealed again, a better launch is a run of its own: the replay plays it and finds it is not
  // the recorded one.
  nlohmann::ordered_json j = record;
  for (auto& e : j["events"])
    if (e[2] == "launch") e[3] = 0.3;
  Result r = replay(write(j, true, "resealed.replay"));
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.out.find("does not play as it was recorded"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("\"score\""), std::string::npos);
  // It stops where the scene first stands elsewhere than recorded: within a quarter second of
  // the launch, not at the run's end.
  const std::string by = "went another way by frame ";
  size_t at = r.out.find(by);
  ASSERT_NE(at, std::string::npos) << r.out;
  int frame = std::stoi(r.out.substr(at + by.size()));
  EXPECT_GE(frame, record["launchFrame"].get<int>());
  EXPECT_LE(frame, record["launchFrame"].get<int>() + 15);
}

// Sealed anew, each of these once hung the replay (its physics catching up 10^7 seconds, or 10^8
// frames of a run paused for ever) or filled the memory (5000 restarts at frame 0). Each is
// refused before anything plays.
TEST_F(ReplayFileTest, ACraftedFileBeyondWhatARunRecordsIsRefusedAtOnce) {
  struct Case {
    const char* what;
    std::function<void(nlohmann::ordered_json&)> edit;
    const char* says;
  };
  const Case cases[] = {
      {"a clock ten million seconds on",
       [](auto& j) {
         j["start"]["clock"]["time"] = 1e7;
         j["start"]["clock"]["unscaledTime"] = 1e7;
       },
       "start.clock.time: must be a number from 0 to 1000000, found 10000000.0"},
      {"five thousand restarts in the first frame",
       [](auto& j) {
         nlohmann::ordered_json events = nlohmann::ordered_json::array();
         for (int i = 0; i < 5000; ++i) events.push_back({0, "after", "restart"});
         for (auto& e : j["events"]) events.push_back(e);
         j["events"] = events;
       },
       "events[16]: is one command too many at frame 0: a frame holds at most 16"},
      {"a run paused for ever that ends at frame 10^8",
       [](auto& j) {
         j["events"].push_back({2, "after", "pause"});
         j["endFrame"] = 100000000;
       },
       "endFrame: must be a whole number from -1 to 72000, found 100000000"},
  };
  for (const Case& c : cases) {
    nlohmann::ordered_json j = record;
    c.edit(j);
    Result r = replay(write(j, true, "crafted.replay"));
    EXPECT_EQ(r.exitCode, 2) << c.what;
    EXPECT_NE(r.out.find(c.says), std::string::npos) << c.what << ": " << r.out;
    EXPECT_EQ(r.out.find("\"score\""), std::string::npos) << c.what;
  }
}

TEST_F(ReplayFileTest, AFileOfAnotherVersionIsRefused) {
  struct Case {
    const char* what;
    std::function<void(nlohmann::ordered_json&)> edit;
    const char* says;
  };
  const Case cases[] = {
      {"another build", [](auto& j) { j["build"] = "tumble 0.1.0, content 0000000000000000"; }, "was recorded by tumble 0.1.0"},
      {"another format", [](auto& j) { j["version"] = 9; }, "format version 9"},
  };
  for (const Case& c : cases) {
    nlohmann::ordered_json j = record;
    c.edit(j);
    Result r = replay(write(j, true, "other.replay"));
    EXPECT_EQ(r.exitCode, 2) << c.what;
    EXPECT_NE(r.out.find(c.says), std::string::npos) << c.what << ": " << r.out;
  }
}

TEST_F(ReplayFileTest, TheDataFolderKeepsTheLastRunAndEachLevelsBestAndAReplayChangesNoProgress) {
  // The setup's run is level 0's only run so far: it is the last and the best.
  std::filesystem::path last = data.path / "replays" / "last.replay";
  std::filesystem::path best = data.path / "replays" / "level-0.best";
  ASSERT_TRUE(std::filesystem::exists(last));
  ASSERT_TRUE(std::filesystem::exists(best));
  EXPECT_EQ(readFile(last), readFile(file));
  Result coinsBefore = runTumble("prefs get Coin --data-dir " + data.arg());
  Result again = replay(best);
  ASSERT_EQ(again.exitCode, 0) << again.out;
  EXPECT_EQ(runTumble("prefs get Coin --data-dir " + data.arg()).out, coinsBefore.out) << "a replay pays nothing";

  // A weaker run is the last one but leaves the best alone.
  Result weak = runTumble("play --headless --power 0 --json --data-dir " + data.arg());
  ASSERT_EQ(weak.exitCode, 0);
  auto bestTotal = nlohmann::json::parse(readFile(best))["tally"]["total"].get<int64_t>();
  auto lastTotal = nlohmann::json::parse(readFile(last))["tally"]["total"].get<int64_t>();
  EXPECT_EQ(lastTotal, lastLine(weak.out)["score"]["total"].get<int64_t>());
  EXPECT_EQ(bestTotal, record["tally"]["total"].get<int64_t>());
  EXPECT_GE(bestTotal, lastTotal);
}

}  // namespace
}  // namespace tumble::test

namespace tumble::test {
namespace {

TEST(InstantReplayTest, TheEndScreensReplayShowsTheSameRunAgainAndPaysNothingMore) {
  TempDir data("instant-replay");
  std::filesystem::path script = data.path / "input.txt";
  // Charge and launch, let the run end and the tally count up, then the end screen's Replay (P),
  // and watch the replay to its own end screen.
  std::ofstream(script) << "20 key Space\n45 key Space\n800 key P\n";
  std::filesystem::path log = data.path / "game.log";
  Result r = runTumble("play --level 0 --size 320x180 --frames 1500 --screenshot " +
                       shellQuoted(data.path / "end.png") + " --input " + shellQuoted(script) + " --log " +
                       shellQuoted(log) + " --data-dir " + data.arg());
  ASSERT_EQ(r.exitCode, 0) << r.out;
  std::string text = readFile(log);
  EXPECT_NE(text.find("the replay came out as recorded"), std::string::npos) << "the replay played to its end";
  EXPECT_EQ(text.find("did not reproduce"), std::string::npos);
  auto record = nlohmann::json::parse(readFile(data.path / "replays" / "last.replay"));
  EXPECT_EQ(record["run"], 1) << "the replay is no run of its own";
  Result coins = runTumble("prefs get Coin --data-dir " + data.arg());
  EXPECT_EQ(std::stoll(coins.out), 20000 + record["tally"]["coins"].get<int64_t>()) << "the coins were paid once";
}

}  // namespace
}  // namespace tumble::test

namespace tumble::test {
namespace {

// Journeys as a player walks them, from plain `tumble` on a 640 x 360 window (the design at half
// scale): the start-up scene, the menu's Play at the bottom centre, the level list's first entry
// (level 0) and second (level 1, bought with coins on the first tap, played on the second), the
// launch button right of the power bar, the end screen's Menu. Keys: D restarts, Enter plays again,
// P is the end screen's Replay, which plays the run's whole scene again from its start (the runs
// before it undrawn), so a journey waits that long again for the replay's end.
struct Journey {
  const char* name;
  const char* script;
  int replays;  // end-screen replays the journey watches
  int run;      // which set-up of its scene the last run was
  int level;
  bool ownFirstRun = false;  // the script sets up and launches the first run itself
};

void PrintTo(const Journey& j, std::ostream* os) { *os << j.name; }

constexpr const char* kToLevel0 =
    "10 tap 320 312\n"  // Play: the level list
    "40 tap 132 147\n"; // level 0: it loads behind the covers
constexpr const char* kFirstRun =
    "200 tap 455 326\n"  // Launch: the power bar swings
    "230 tap 455 326\n"; // Launch

const Journey kJourneys[] = {
    {"TheFirstRunFromTheList", "1400 key P\n2900 end\n", 1, 1, 0},
    // The props button, the free explosive crate's offer and its video (watched at once off a
    // store build), Ready, then the launch: the crate is part of the run.
    {"AFreeCrateFromTheVideoOffer",
     "250 tap 48 297\n280 tap 48 297\n310 tap 255 220\n360 tap 320 326\n420 tap 455 326\n450 tap 455 326\n"
     "1700 key P\n3300 end\n",
     1, 1, 0, true},
    {"ARestartWithD", "1400 key D\n1500 tap 455 326\n1530 tap 455 326\n2700 key P\n5600 end\n", 1, 2, 0},
    {"PlayAgainForAThirdRun",
     "1400 key D\n1500 tap 455 326\n1530 tap 455 326\n2700 key Return\n2800 tap 455 326\n2820 tap 455 326\n"
     "4000 key P\n7500 end\n",
     1, 3, 0},
    {"BackToTheMenuAndAnotherLevel",
     "1400 tap 240 294\n1520 tap 320 312\n1560 tap 257 147\n1580 tap 257 147\n1740 tap 455 326\n"
     "1770 tap 455 326\n2950 key P\n4400 end\n",
     1, 1, 1},
    {"PlayAgainAfterAReplay",
     "1400 key P\n2900 key Return\n3000 tap 455 326\n3030 tap 455 326\n4300 key P\n8800 end\n", 2, 2, 0},
};

class MenuJourneyReplay : public ::testing::TestWithParam<Journey> {};

size_t timesIn(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

TEST_P(MenuJourneyReplay, EveryRunStartedFromTheMenuReplaysOnTheEndScreenAndHeadless) {
  const Journey& j = GetParam();
  TempDir data("replay-journey");
  std::ofstream(data.path / "input.txt") << kToLevel0 << (j.ownFirstRun ? "" : kFirstRun) << j.script;
  std::filesystem::path log = data.path / "game.log";
  Result play = runTumble(std::string("--size 640x360") + dailyRewardCollected(data.path) + " --screenshot " +
                          shellQuoted(data.path / "end.png") + " --input " + shellQuoted(data.path / "input.txt") +
                          " --log " + shellQuoted(log) + " --data-dir " + data.arg());
  ASSERT_EQ(play.exitCode, 0) << play.out;
  std::string text = readFile(log);
  size_t cover = text.find("loading"), scene = text.find("scene gameplay");
  ASSERT_NE(scene, std::string::npos) << text;
  EXPECT_LT(cover, scene) << "the run came through the loading covers";
  EXPECT_EQ(timesIn(text, "the replay came out as recorded"), static_cast<size_t>(j.replays)) << text;
  EXPECT_EQ(text.find("did not reproduce"), std::string::npos) << text;

  std::filesystem::path last = data.path / "replays" / "last.replay";
  ASSERT_TRUE(std::filesystem::exists(last));
  auto record = nlohmann::json::parse(readFile(last));
  EXPECT_EQ(record["run"], j.run);
  EXPECT_EQ(record["level"], j.level);
  EXPECT_FALSE(record["trail"].empty());
  Result replay = runTumble("replay " + shellQuoted(last) + " --headless --json --data-dir " + data.arg(), true);
  ASSERT_EQ(replay.exitCode, 0) << replay.out;
  nlohmann::json again = lastLine(replay.out);
  nlohmann::json recorded = record["tally"];
  for (const char* figure : {"total", "damage", "air", "flip", "boneBreak", "vehicle", "dismember"})
    EXPECT_EQ(again["score"][figure], recorded[figure]) << figure;
  EXPECT_EQ(again["coins"], recorded["coins"]);
  EXPECT_GT(recorded["total"].get<int64_t>(), 0) << "a run was played";
  if (std::string(j.name) == "AFreeCrateFromTheVideoOffer") {
    EXPECT_NE(readFile(last).find("\"crate\",0]"), std::string::npos) << "the crate is one of the run's commands";
  }
}

INSTANTIATE_TEST_SUITE_P(FromTheMenu, MenuJourneyReplay, ::testing::ValuesIn(kJourneys),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MenuJourneyCoins, TheFirstRunFromTheListPaysWhatItsReplayShows) {
  TempDir data("replay-journey-coins");
  std::ofstream(data.path / "input.txt") << kToLevel0 << kFirstRun << "1400 key P\n2900 end\n";
  Result play = runTumble(std::string("--size 640x360") + dailyRewardCollected(data.path) + " --screenshot " +
                          shellQuoted(data.path / "end.png") + " --input " + shellQuoted(data.path / "input.txt") +
                          " --data-dir " + data.arg());
  ASSERT_EQ(play.exitCode, 0) << play.out;
  auto record = nlohmann::json::parse(readFile(data.path / "replays" / "last.replay"));
  Result coins = runTumble("prefs get Coin --data-dir " + data.arg());
  EXPECT_EQ(std::stoll(coins.out), 20000 + record["tally"]["coins"].get<int64_t>()) << "paid once, by the run";
  Result best = runTumble("prefs get BestScore --data-dir " + data.arg());
  EXPECT_NE(best.out.find("0:" + std::to_string(record["tally"]["total"].get<int64_t>())), std::string::npos)
      << best.out << ": the level's best is the replayed run's total";
}

}  // namespace
}  // namespace tumble::test
