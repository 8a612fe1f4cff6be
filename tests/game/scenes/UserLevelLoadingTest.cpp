// The player's own levels: the files of the data folder's levels/ join the catalogue after the
// built-in levels, free and named after their files; a broken one is left out with one log line
// and never stops the content from loading; a level file given to play is read but not listed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/UISprite.h"
#include "game/data/GameFlowData.h"
#include "game/data/UserLevelFolder.h"
#include "game/levels/Level.h"
#include "game/scenes/GameContent.h"
#include "game/scenes/UserLevelLoading.h"
#include "game/ui/LevelItemUI.h"
#include "game/ui/MenuUIController.h"
#include "../ui/MenuWorld.h"

namespace tumble::test {
namespace {

// One known-good level file serves as a copied level, as the target of a link and as the file
// given to play, so these tests depend on it staying valid.
const std::filesystem::path kExample = TUMBLE_SOURCE_DIR "/docs/examples/big_drop.json";

// A scratch folder named after the process id, so test processes running side by side do not share
// files. Tests within one process do get the same path, which is why the destructor has to empty
// it before the next test fills it.
struct LevelsFolder {
  std::filesystem::path path =
      std::filesystem::temp_directory_path() / ("tumble-user-levels-" + std::to_string(::getpid()));
  LevelsFolder() { std::filesystem::create_directories(path); }
  ~LevelsFolder() {
    // The error_code overload reports a failed removal instead of throwing, since an exception
    // leaving a destructor would end the whole test run.
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  // The stream is a temporary, so it is flushed and closed at the end of the statement and the
  // text is on disk before the content loads.
  void write(const std::string& name, const std::string& text) const { std::ofstream(path / name) << text; }
  void copyExample(const std::string& name) const { std::filesystem::copy_file(kExample, path / name); }
};

TEST(UserLevelLoading, GoodFilesJoinTheCatalogueAfterTheBuiltInLevelsAndBrokenOnesAreLeftOutWithOneLogLine) {
  LevelsFolder folder;
  // Copied in reverse name order, so that finding big_drop at index 12 and zig_zag at 13 speaks
  // for sorting by name and not for order of creation.
  folder.copyExample("zig_zag.json");
  folder.copyExample("big_drop.json");
  folder.write("broken.json", R"({"vehicleSpawn": [0, 1], "terrain": "flat"})");
  folder.write("notes.txt", "not a level");
  // A directory and a link that both end in .json: the extension alone must not be enough to make
  // an entry a level.
  std::filesystem::create_directory(folder.path / "folder.json");
  std::filesystem::create_symlink(kExample, folder.path / "linked.json");

  // The capture has to exist before the world, or lines logged while the world loads its content
  // would be missed.
  LogCapture log;
  MenuWorld world(OwnLevels{folder.path, {}});
  auto catalogue = loadedCatalogue();
  ASSERT_TRUE(catalogue);
  // Fatal on a mismatch, because indexes 12 and 13 are read right after it.
  ASSERT_EQ(catalogue->levels.size(), 14u) << "the twelve built-in levels and the two good files";
  const LevelEntry& big = catalogue->levels[12];
  const LevelEntry& zig = catalogue->levels[13];
  EXPECT_EQ(big.levelName, "big drop") << "in name order, named after the file";
  EXPECT_EQ(zig.levelName, "zig zag");
  for (const LevelEntry* l : {&big, &zig}) {
    EXPECT_TRUE(l->userMade);
    EXPECT_EQ(l->price, 0);
    EXPECT_GE(l->levelID, kFirstUserLevelID);
    EXPECT_TRUE(world.engine.templates().has(l->templateName));
  }
  EXPECT_NE(big.levelID, zig.levelID);

  int brokenLines = 0;
  for (const std::string& line : log.lines())
    if (line.find("broken.json") != std::string::npos) ++brokenLines;
  EXPECT_EQ(brokenLines, 1) << "one line for the broken file";
  EXPECT_TRUE(log.contains("broken.json is left out of the level list: /noVehicleSpawn: missing"));
  EXPECT_TRUE(log.contains("folder.json is left out: not a regular file"));
  EXPECT_TRUE(log.contains("linked.json is left out: not a regular file")) << "links are not followed";
  EXPECT_FALSE(log.contains("notes.txt"));

  // The level list: the built-in levels sorted by price, then the player's own, free.
  MenuUIController& menu = world.openMenu();
  menu.ShowLevels();
  ASSERT_EQ(menu.lstLevelItem.size(), 14u);
  LevelItemUI& last = *menu.lstLevelItem.back();
  EXPECT_EQ(menu.lstLevelItem[12]->id, big.levelID);
  EXPECT_EQ(last.id, zig.levelID);
  EXPECT_EQ(last.labelName->text(), "zig zag");
  EXPECT_FALSE(last.locked()) << "free to play";
  ASSERT_TRUE(last.labelOwn);
  EXPECT_TRUE(last.labelOwn->object().activeInHierarchy()) << "marked as the player's own";
  EXPECT_FALSE(last.labelOwn->text().empty());
  EXPECT_FALSE(menu.lstLevelItem[0]->labelOwn->object().activeSelf());
  EXPECT_TRUE(last.sprItem->sprite()) << "its picture is drawn from its content";
  // Compares neighbours within indexes 0 to 11 only. The free levels from index 12 on cost 0 and
  // would break the rising order if the loop reached them.
  for (size_t i = 1; i < 12; ++i)
    EXPECT_LE(menu.gameFlowData->levelList[i - 1]->price, menu.gameFlowData->levelList[i]->price);

  // A tap starts it.
  last.clickItem();
  world.engine.runFrames(120);
  GameFlowData* flow = GameFlowData::instance();
  ASSERT_TRUE(flow && flow->levelTemplate);
  EXPECT_EQ(flow->levelTemplate->levelID, zig.levelID);
  Level* level = world.engine.scenes().findObjectOfType<Level>(true);
  ASSERT_TRUE(level) << "the gameplay scene spawned the player's level";
  EXPECT_EQ(level->levelID, zig.levelID);
}

TEST(UserLevelLoading, AFileKeepsItsIdWhereverItLiesAndWhateverElseTheFolderHolds) {
  Catalogue empty;
  LevelEntry a = userLevelEntry("/one/place/jump.json", empty);
  LevelEntry b = userLevelEntry("/another/jump.json", empty);
  EXPECT_EQ(a.levelID, b.levelID) << "the id comes from the name alone";
  EXPECT_NE(userLevelEntry("/one/place/hop.json", empty).levelID, a.levelID);
  Catalogue taken;
  // With the id of "jump" already in the catalogue, the same name gets the next number, so ids
  // stay unique at the price of depending on what was added earlier.
  taken.levels.push_back(a);
  EXPECT_EQ(userLevelEntry("/x/jump.json", taken).levelID, a.levelID + 1) << "a taken id moves on";
}

TEST(UserLevelLoading, ALevelFileToPlayIsAddedButNotListedAndABrokenOneFailsTheLoadWithEveryProblem) {
  {
    // The inner block ends this world, and the engine in it, before the second half creates an
    // Engine of its own.
    MenuWorld world(OwnLevels{{}, kExample});
    const LevelEntry* file = loadedLevelFile();
    ASSERT_TRUE(file);
    EXPECT_TRUE(file->userMade);
    EXPECT_LT(file->price, 0) << "the level list does not show it";
    EXPECT_TRUE(world.engine.templates().has(file->templateName));
  }
  LevelsFolder folder;
  // Three separate faults in one file: a spawn point with one coordinate, a box with a negative
  // width and a key the format does not know. A load that stopped at the first would report only
  // one.
  folder.write("bad.json", R"({"vehicleSpawn": [0], "noVehicleSpawn": [0, 1], "xBound": [0, 1], "yBound": [0, 1],
    "mission": {"type": "Score", "amount": 1, "requireTime": 1, "unlockType": "COIN", "unlockSID": 1},
    "terrain": [{"box": {"center": [0, 0], "size": [-1, 2]}}], "colour": 3})");
  Engine engine;
  ContentProblems problems;
  EXPECT_FALSE(loadGameContent(engine, TUMBLE_SOURCE_DIR "/content", problems, {}, OwnLevels{{}, folder.path / "bad.json"}));
  std::vector<std::string> paths;
  for (const ContentProblem& p : problems) {
    EXPECT_EQ(p.file, (folder.path / "bad.json").string()) << "named by the path as given";
    paths.push_back(p.path);
  }
  // The comparison covers the order as well: the unknown key comes first, then the spawn point,
  // then the box inside the terrain list.
  EXPECT_EQ(paths, (std::vector<std::string>{"/colour", "/vehicleSpawn", "/terrain/0/box/size"}));
}

}  // namespace
}  // namespace tumble::test
