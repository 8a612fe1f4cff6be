/*
 * Checks reading the rules that end a run: the shipped values, the problems reported for broken
 * files, and the switch from built-in rules to loaded ones.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Engine.h"
#include "engine/platform/TempDir.h"
#include "game/data/RunEndRulesFile.h"

namespace tumble::test {
namespace {

TEST(RunEndRulesFileTest, TheShippedFileEndsARunAfterNinetySecondsAndCountsOutADollSlowerThanSeven) {
  ContentProblems problems;
  auto rules = readRunEndRules(TUMBLE_SOURCE_DIR "/content", problems);
  ASSERT_TRUE(rules);
  EXPECT_TRUE(problems.empty());
  EXPECT_EQ(rules->timeLimit, 90);
  EXPECT_EQ(rules->restAfter, 1);
  EXPECT_EQ(rules->restSpeed, 7);
}

TEST(RunEndRulesFileTest, ABrokenFileNamesEachProblemAndGivesNothing) {
  struct Case {
    const char* text;
    std::vector<std::string> paths;
  };
  // Unknown names are reported first, then the known fields in a fixed order. A restAfter equal to
  // timeLimit is refused, as with 5 and 5, and a missing field is reported under its own path.
  const Case cases[] = {
      {R"({"timeLimit": 0, "restAfter": "1", "restSpeed": 7, "extra": 1})", {"/extra", "/timeLimit", "/restAfter"}},
      {R"({"timeLimit": 5, "restAfter": 5, "restSpeed": 7})", {"/restAfter"}},
      {R"({"timeLimit": 90, "restSpeed": -7})", {"/restAfter", "/restSpeed"}},
      {R"([90, 1, 7])", {"/"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    TempDir dir;
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is read.
    std::ofstream(dir.path() / kRunEndRulesFile) << c.text;
    ContentProblems problems;
    EXPECT_FALSE(readRunEndRules(dir.path(), problems));
    std::vector<std::string> paths;
    for (auto& p : problems) paths.push_back(p.path);
    // Compares the order as well as the paths.
    EXPECT_EQ(paths, c.paths);
  }
}

TEST(RunEndRulesFileTest, TheRulesInUseAreTheBuiltInOnesUntilTheContentsAreUsed) {
  Engine engine;
  EXPECT_EQ(runEndRules().timeLimit, 90);
  auto mine = std::make_shared<RunEndRules>();
  mine->timeLimit = 30;
  useRunEndRules(mine);
  EXPECT_EQ(runEndRules().timeLimit, 30);
}

}  // namespace
}  // namespace tumble::test
