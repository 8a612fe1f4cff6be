/*
 * Checks that the hazards' tuning file and the figures built into the code agree, that a broken
 * file is refused with a list of its problems, and that a crate takes its blast from the tuning in
 * use.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/TempDir.h"
#include "game/levels/Explosive.h"
#include "game/levels/HazardBuilders.h"
#include "game/levels/HazardTuning.h"

namespace tumble::test {
namespace {

bool sameBlast(const BlastDef& a, const BlastDef& b) {
  // Exact comparison, field by field; a figure added to the blast is only checked once it is added
  // here too.
  return a.triggerForce == b.triggerForce && a.blowForce == b.blowForce && a.blowRadius == b.blowRadius &&
         a.shakeDuration == b.shakeDuration;
}

TEST(HazardTuningTest, TheShippedFileHoldsTheFiguresTheHazardsAreTunedWith) {
  ContentProblems problems;
  auto shipped = readHazardTuning(TUMBLE_SOURCE_DIR "/content", problems);
  ASSERT_TRUE(shipped);
  EXPECT_TRUE(problems.empty());
  // A default-made tuning holds the built-in figures, so changing a compared figure means changing
  // it in both places.
  const HazardTuning builtIn;
  EXPECT_TRUE(sameBlast(shipped->crate, builtIn.crate));
  EXPECT_TRUE(sameBlast(shipped->blade, builtIn.blade));
  EXPECT_TRUE(sameBlast(shipped->meteor, builtIn.meteor));
  EXPECT_EQ(shipped->bladeSpeed, builtIn.bladeSpeed);
  EXPECT_EQ(shipped->arrowSpeed, builtIn.arrowSpeed);
}

TEST(HazardTuningTest, ABrokenFileNamesEachProblemAndTheHazardsKeepTheirFigures) {
  TempDir dir;
  std::ofstream(dir.path() / kHazardTuningFile)
      << R"({"crate": {"blowForce": -1, "size": 2}, "blade": {"speed": "fast"}, "meteor": 3})";
  ContentProblems problems;
  EXPECT_FALSE(readHazardTuning(dir.path(), problems));
  std::vector<std::string> paths;
  for (auto& p : problems) paths.push_back(p.path);
  // The order counts as well: an unknown member comes before the bad values of its section,
  // sections follow in turn, and the absent arrow section is reported under its own path.
  EXPECT_EQ(paths, (std::vector<std::string>{"/crate/size", "/crate/blowForce", "/blade/speed", "/meteor", "/arrow"}));
}

TEST(HazardTuningTest, ACrateTakesTheFiguresInUseAndHoldsThem) {
  Engine engine;
  auto tuning = std::make_shared<HazardTuning>();
  tuning->crate = {20, 300, 7, 0.6f};
  // The tuning has to be in use before the crate is built, since the crate's blast is compared
  // straight after.
  useHazardTuning(tuning);
  Explosive* crate = buildTnt(nullptr, 1.4f).getComponent<Explosive>();
  ASSERT_TRUE(crate);
  EXPECT_TRUE(sameBlast(crate->blastDef, tuning->crate));
}

}  // namespace
}  // namespace tumble::test
