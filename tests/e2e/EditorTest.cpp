// The level editor through the real executable, driven by input scripts as a player's mouse and
// keys would: a level built by dragging from the palette is saved to the data folder's levels/
// and plays; undo and redo reach the file; a piece the level format refuses keeps the file as it
// was; Test comes back to the same level; leaving with changes asks first; a built-in level opens
// as a copy.
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "RunTumble.h"

namespace tumble::test {
namespace {

// Where the editor's controls are on a 1280x720 screen.
constexpr const char* kSawTile = "110 264";
constexpr const char* kBlockTile = "40 96";
constexpr const char* kSave = "1095 28";
constexpr const char* kBack = "1210 28";
constexpr const char* kTest = "980 28";

std::filesystem::path writeScript(const TempDir& dir, const std::string& lines) {
  std::filesystem::path p = dir.path / "editor.in";
  std::ofstream(p) << lines;
  return p;
}

Result edit(const TempDir& data, const std::string& script, const std::string& file = {},
            const std::string& options = {}) {
  std::string args = options + "edit " + (file.empty() ? std::string() : shellQuoted(file) + " ") + "--data-dir " + data.arg() +
                     " --screenshot " + shellQuoted(data.path / "shot.png") + " --input " +
                     shellQuoted(writeScript(data, script));
  return runTumble(args, true);
}

// A new level is named in the pack in use: the Chinese one on the test channel.
nlohmann::json savedLevel(const TempDir& data, const std::string& name = "我的关卡.json") {
  std::ifstream in(data.path / "levels" / name);
  if (!in) return nullptr;
  return nlohmann::json::parse(in, nullptr, false);
}

TEST(Editor, ALevelBuiltByDraggingFromThePaletteIsSavedAsALevelFileThatPlays) {
  TempDir data("editor-build");
  Result r = edit(data, std::string("10 drag ") + kSawTile + " 800 380 20\n" +  //
                            "40 drag " + kBlockTile + " 700 250 20\n" +        //
                            "70 tap " + kSave + "\n90 end\n");
  ASSERT_EQ(r.exitCode, 0) << r.out;
  nlohmann::json level = savedLevel(data);
  ASSERT_TRUE(level.is_object()) << "levels/我的关卡.json is written";
  ASSERT_EQ(level["hazards"].size(), 1u);
  EXPECT_EQ(level["hazards"][0]["type"], "saw");
  EXPECT_EQ(level["terrain"].size(), 6u);
  EXPECT_TRUE(level["terrain"][5].contains("box"));

  std::string file = shellQuoted(data.path / "levels" / "我的关卡.json");
  Result check = runTumble("check-content --level-file " + file, true);
  EXPECT_EQ(check.exitCode, 0) << check.out;
  Result play = runTumble("play --headless --json --vehicle 0 --seed 3 --level-file " + file + " --data-dir " + data.arg());
  ASSERT_EQ(play.exitCode, 0) << play.out;
  EXPECT_GT(nlohmann::json::parse(play.out)["score"]["total"].get<int64_t>(), 0);
}

TEST(Editor, TheNameTypedInItsFieldNamesTheFileAndNothingOutsideTheLevelsFolder) {
  TempDir data("editor-name");
  ASSERT_EQ(edit(data, "10 tap 150 28\n12 type ../Big Jump!\n14 key Return\n20 tap " + std::string(kSave) + "\n40 end\n").exitCode, 0);
  EXPECT_TRUE(savedLevel(data, "Big_Jump.json").is_object());
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(data.path / "levels"), std::filesystem::directory_iterator()), 1);
  EXPECT_FALSE(std::filesystem::exists(data.path / "Big_Jump.json"));
}

TEST(Editor, ANewLevelIsNamedInTheLanguageOfTheStartAndNumberedPastTheLevelsThereAre) {
  struct Case {
    const char* options;
    const char* first;
    const char* second;
  };
  const Case cases[] = {{"", "我的关卡.json", "我的关卡_2.json"},
                        {"--channel overseas --no-test-mode --system-lang en ", "My_level.json", "My_level_2.json"},
                        {"--channel overseas --no-test-mode --system-lang ru ", "Мой_уровень.json", "Мой_уровень_2.json"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.options);
    TempDir data("editor-new-name");
    for (int i = 0; i < 2; ++i)
      ASSERT_EQ(edit(data, "10 tap " + std::string(kSave) + "\n30 end\n", {}, c.options).exitCode, 0);
    EXPECT_TRUE(savedLevel(data, c.first).is_object());
    EXPECT_TRUE(savedLevel(data, c.second).is_object());
  }
}

TEST(Editor, UndoAndRedoWithCtrlZAndCtrlYReachTheSavedFile) {
  TempDir undone("editor-undo"), redone("editor-redo");
  std::string build = std::string("10 drag ") + kSawTile + " 800 380 20\n40 drag " + kBlockTile + " 700 250 20\n";
  ASSERT_EQ(edit(undone, build + "70 key Ctrl+Z\n72 key Ctrl+Z\n80 tap " + kSave + "\n100 end\n").exitCode, 0);
  nlohmann::json level = savedLevel(undone);
  ASSERT_TRUE(level.is_object());
  EXPECT_TRUE(level["hazards"].empty());
  EXPECT_EQ(level["terrain"].size(), 5u);
  ASSERT_EQ(edit(redone, build + "70 key Ctrl+Z\n72 key Ctrl+Z\n74 key Ctrl+Y\n80 tap " + kSave + "\n100 end\n").exitCode, 0);
  level = savedLevel(redone);
  ASSERT_TRUE(level.is_object());
  EXPECT_EQ(level["hazards"].size(), 1u);
  EXPECT_EQ(level["terrain"].size(), 5u);
}

TEST(Editor, ALevelWithAProblemIsNotSavedAndItsFileStaysAsItWas) {
  TempDir data("editor-problem");
  std::filesystem::create_directories(data.path / "levels");
  std::filesystem::path file = data.path / "levels" / "broken.json";
  const std::string text = R"({"vehicleSpawn": [0, 3], "noVehicleSpawn": [1, 3], "xBound": [0, 10], "yBound": [0, 1],
  "mission": {"type": "None", "amount": 0, "requireTime": 1, "unlockType": "COIN", "unlockSID": 0},
  "terrain": [{"box": {"center": [0, 0], "size": [0, 2]}}]})";
  std::ofstream(file) << text;
  Result r = edit(data, std::string("10 drag ") + kSawTile + " 800 380 20\n40 tap " + kSave + "\n60 end\n", file.string());
  ASSERT_EQ(r.exitCode, 0) << r.out;
  EXPECT_EQ(readFile(file), text);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(data.path / "levels"), std::filesystem::directory_iterator()), 1);
  EXPECT_NE(readFile(data.path / "tumble.log").find("was not saved: /terrain/0/box/size: a box needs a positive width"),
            std::string::npos);
}

TEST(Editor, TestPlaysTheLevelAndComesBackToItAsItWas) {
  TempDir data("editor-test");
  // Test, pause the run, "Levels" in the pause panel: back in the editor, where Save still saves
  // the saw placed before the test. Test is pressed in the frame the saw is let go in, as a slow
  // frame of the window sees a quick player.
  Result r = edit(data, std::string("10 drag ") + kSawTile + " 800 380 20\n30 tap " + kTest +
                            "\n150 key Escape\n180 tap 640 480\n300 tap " + kSave + "\n320 end\n");
  ASSERT_EQ(r.exitCode, 0) << r.out;
  nlohmann::json level = savedLevel(data);
  ASSERT_TRUE(level.is_object()) << readFile(data.path / "tumble.log");
  EXPECT_EQ(level["hazards"].size(), 1u);
  EXPECT_NE(readFile(data.path / "tumble.log").find("scene editor"), std::string::npos);
}

TEST(Editor, LeavingWithUnsavedChangesAsksAndOnlyTheAnswerDecidesWhatIsKept) {
  TempDir left("editor-leave"), kept("editor-keep");
  std::string build = std::string("10 drag ") + kSawTile + " 800 380 20\n40 tap " + kBack + "\n";
  ASSERT_EQ(edit(left, build + "60 tap 640 450\n80 end\n").exitCode, 0);
  EXPECT_FALSE(std::filesystem::exists(left.path / "levels" / "我的关卡.json"));
  EXPECT_NE(readFile(left.path / "tumble.log").find("the editor is left without saving"), std::string::npos);
  ASSERT_EQ(edit(kept, build + "60 tap 410 450\n80 end\n").exitCode, 0);
  nlohmann::json level = savedLevel(kept);
  ASSERT_TRUE(level.is_object());
  EXPECT_EQ(level["hazards"].size(), 1u);
}

TEST(Editor, ABuiltInLevelOpensAsACopyAndAFileThatIsNoLevelIsRefused) {
  TempDir data("editor-copy");
  std::filesystem::path builtIn = std::filesystem::path(TUMBLE_SOURCE_DIR) / "content" / "levels" / "level3.json";
  std::string before = readFile(builtIn);
  ASSERT_EQ(edit(data, std::string("10 tap ") + kSave + "\n30 end\n", builtIn.string()).exitCode, 0);
  EXPECT_EQ(readFile(builtIn), before);
  nlohmann::json copy = savedLevel(data, "level3_副本.json");
  ASSERT_TRUE(copy.is_object());
  EXPECT_EQ(copy, nlohmann::json::parse(before));

  std::filesystem::path junk = data.path / "junk.json";
  std::ofstream(junk) << "{\"terrain\": [";
  Result r = edit(data, "10 end\n", junk.string());
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.out.find("not valid JSON"), std::string::npos) << r.out;
}

}  // namespace
}  // namespace tumble::test
