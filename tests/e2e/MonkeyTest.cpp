// The monkey through the executable: a few thousand frames of the whole game with the checks that
// hold on today's game; each start of its play comes out the same from its script through
// `tumble --screenshot --input`; a fault it finds (captions planted too tall for their cards)
// comes with a script that finds it again; a start that cannot run is a fault of its own.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>

#include <nlohmann/json.hpp>

#include "tests/e2e/RunTumble.h"

namespace tumble::test {
namespace {

namespace fs = std::filesystem;

std::string finalLine(const std::string& out) {
  std::string text = out;
  while (!text.empty() && text.back() == '\n') text.pop_back();
  size_t nl = text.rfind('\n');
  return nl == std::string::npos ? text : text.substr(nl + 1);
}

std::string bytesOf(const fs::path& file) { return readFile(file); }

TEST(Monkey, PlaysThreeThousandFramesOfTheWholeGameWithTheChecksThatHoldToday) {
  TempDir dir("monkey-play");
  // The checks today's game passes (at the smallest size the texts must fit, the end screen's run
  // replayed); the others find faults still open: texts fixed in code in one language and a grant
  // toast's unfilled plural text, grants the log does not tell of.
  Result r = runTumble("monkey --seed 10 --frames 3000 --size 800x480 --checks crash,modal,text-fit,coins,replay --out " +
                       shellQuoted(dir.path / "out"));
  EXPECT_EQ(r.exitCode, 0) << r.out;
  std::smatch m;
  std::string last = finalLine(r.out);
  ASSERT_TRUE(std::regex_match(last, m, std::regex(R"(monkey: 3000 frames, (\d+) screens, 0 faults)"))) << r.out;
  // The start-up scene and the menu at least (this seed goes on into runs and their end screens).
  EXPECT_GE(std::stoi(m[1]), 5) << r.out;
}

TEST(Monkey, EachStartComesOutTheSameFromItsScriptThroughTheScreenshotCommand) {
  TempDir dir("monkey-again");
  fs::path out = dir.path / "out";
  Result r = runTumble("monkey --seed 7 --frames 1800 --size 800x480 --checks crash --out " + shellQuoted(out));
  ASSERT_EQ(r.exitCode, 0) << r.out;
  int starts = 0;
  while (fs::exists(out / ("start-" + std::to_string(starts + 1)))) ++starts;
  ASSERT_GE(starts, 2) << "the play is cut into starts";
  // The last start's again.sh plays every start from its script, in order, on a fresh data folder,
  // through `tumble --screenshot --input`, each saving its last frame beside the monkey's.
  fs::path last = out / ("start-" + std::to_string(starts));
  Result again = runTumbleWith("", "/dev/null", "sh " + shellQuoted(last / "again.sh") + " >/dev/null; exit $?; ");
  ASSERT_EQ(again.exitCode, 0);
  for (int n = 1; n <= starts; ++n) {
    SCOPED_TRACE("start " + std::to_string(n));
    fs::path start = out / ("start-" + std::to_string(n));
    ASSERT_TRUE(fs::exists(start / "again.png"));
    EXPECT_EQ(bytesOf(start / "again.png"), bytesOf(start / "last.png")) << "the script played another game";
  }
}

TEST(Monkey, AFaultComesWithItsFrameAndAScriptThatFindsItAgain) {
  TempDir dir("monkey-fault");
  fs::path content = dir.path / "content";
  fs::copy(fs::path(TUMBLE_SOURCE_DIR) / "content", content, fs::copy_options::recursive);
  // The daily reward's day captions, which show on a first start's first frames, made three lines
  // tall in every language: they run down under the coin drawn below them.
  for (const char* code : {"en", "ru", "de", "es", "it", "zh"}) {
    fs::path pack = content / "lang" / (std::string(code) + ".json");
    nlohmann::json j = nlohmann::json::parse(readFile(pack));
    j["today"] = "Today\nthe first\nday";
    j["day"] = "Day\nof the\nweek";
    std::ofstream(pack) << j.dump(2);
  }
  fs::path out = dir.path / "out";
  Result r = runTumble("monkey --seed 2 --frames 300 --channel overseas --size 1280x720 --checks text-fit --verify"
                       " --content " + shellQuoted(content) + " --out " + shellQuoted(out));
  EXPECT_EQ(r.exitCode, 1) << r.out;
  std::smatch m;
  ASSERT_TRUE(std::regex_search(
      r.out, m,
      std::regex(R"(monkey: fault at frame (\d+) \(start 1, its frame \d+\) \[text-fit\] "(Today|Day)\\n)"
                 R"([^\n]*runs under Coin[^\n]*; script ([^;]+); again: sh ([^;]+); found again from its script\n)")))
      << r.out;
  fs::path script = m[3].str();
  EXPECT_TRUE(fs::exists(script));
  EXPECT_NE(readFile(script).find(m[1].str() + " end"), std::string::npos) << "the script ends at the fault's frame";
  EXPECT_TRUE(std::regex_search(finalLine(r.out), std::regex(R"(monkey: 300 frames, \d+ screens, [1-9]\d* faults)")))
      << r.out;
}

TEST(Monkey, AStartThatCannotRunIsACrashFault) {
  TempDir dir("monkey-crash");
  fs::create_directories(dir.path / "no-content");
  Result r = runTumble("monkey --frames 100 --checks crash --content " + shellQuoted(dir.path / "no-content") +
                       " --out " + shellQuoted(dir.path / "out"));
  EXPECT_EQ(r.exitCode, 1) << r.out;
  EXPECT_NE(r.out.find("[crash] the game ended with exit code 1"), std::string::npos) << r.out;
  EXPECT_EQ(finalLine(r.out), "monkey: 0 frames, 0 screens, 1 faults") << r.out;
}

}  // namespace
}  // namespace tumble::test
