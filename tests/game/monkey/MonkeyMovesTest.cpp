// The monkey's moves are its own: one seed gives the same moves, each an input script's line, and
// they leave the game's random numbers as they were; lasting faults count once they last.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/input/InputScript.h"
#include "game/monkey/LastingFaults.h"
#include "game/monkey/MonkeyMoves.h"

namespace tumble::test {
namespace {

// Each move starts at the frame where the one before it ended: a move of length 10 from frame 1
// puts the next at frame 11. A length below 1 would leave the frame standing still, hence the
// check.
std::vector<std::string> play(uint64_t seed, int moves) {
  MonkeyMoves monkey(seed);
  std::vector<std::string> lines;
  uint64_t frame = 1;
  for (int i = 0; i < moves; ++i) {
    MonkeyMove m = monkey.next(frame, nullptr);
    lines.insert(lines.end(), m.script.begin(), m.script.end());
    EXPECT_GE(m.length, 1);
    frame += static_cast<uint64_t>(m.length);
  }
  return lines;
}

TEST(MonkeyMoves, ASeedGivesTheSameScriptLinesAndTheGamesRandomNumbersStayAsTheyWere) {
  Engine engine;
  // A known state is saved before three runs of 200 moves and compared after them; a single draw
  // from the shared generator in between would show.
  Random::shared().setSeed(7);
  Random::State before = Random::shared().state();
  std::vector<std::string> first = play(3, 200), again = play(3, 200), other = play(4, 200);
  EXPECT_EQ(Random::shared().state(), before);
  EXPECT_EQ(first, again);
  EXPECT_NE(first, other);
  // Without any lines the loop below would check nothing.
  ASSERT_FALSE(first.empty());
  // All three kinds must turn up somewhere in the 200 moves; as the seed is fixed, the outcome
  // does not vary between runs.
  bool taps = false, keys = false, drags = false;
  for (const std::string& line : first) {
    std::string error;
    EXPECT_TRUE(InputScript::parse(line, "move", error)) << line << ": " << error;
    taps = taps || line.find(" tap ") != std::string::npos;
    keys = keys || line.find(" key ") != std::string::npos;
    drags = drags || line.find(" drag ") != std::string::npos;
  }
  EXPECT_TRUE(taps && keys && drags);
}

// With a limit of 3, the first two updates stay silent, the third reports and the fourth is silent
// again. One update without the fault starts the count afresh, so it takes three more to report.
TEST(LastingFaults, AFaultCountsOnceWhenItHasLastedAndAgainAfterItWentAway) {
  LastingFaults lasting(3);
  const std::vector<MonkeyFault> seen = {{"text-fit", "a", "a"}};
  EXPECT_TRUE(lasting.update(seen).empty());
  EXPECT_TRUE(lasting.update(seen).empty());
  EXPECT_EQ(lasting.update(seen).size(), 1u);
  EXPECT_TRUE(lasting.update(seen).empty()) << "once while it lasts";
  EXPECT_TRUE(lasting.update({}).empty());
  EXPECT_TRUE(lasting.update(seen).empty());
  EXPECT_TRUE(lasting.update(seen).empty());
  EXPECT_EQ(lasting.update(seen).size(), 1u) << "back again, it counts again";
}

}  // namespace
}  // namespace tumble::test
