// Saving a level from the editor: problems are found with the level reader's own rules and tied to
// their piece, nothing is written while there are any, the file written reads as the level, and a
// save never replaces another level or reaches outside the levels folder.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "game/editor/LevelSave.h"
#include "game/editor/PieceGeometry.h"
#include "game/levels/LevelTemplates.h"
#include "../../engine/platform/TempDir.h"

namespace tumble::test {
namespace {

using L = PieceRef::List;
using nlohmann::json;

// A file that can't be opened gives an empty string, not an error, so callers first make sure that
// the save succeeded.
std::string contents(const std::filesystem::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(LevelSave, ProblemsAreTiedToTheirPieceAndNothingIsWrittenWhileThereAreAny) {
  TempDir dir;
  LevelDocument doc = LevelDocument::startingTemplate("broken one");
  // setPiece takes the inside of a terrain piece, without its "box" member, yet the problem's path
  // below contains "box" since it follows the level file. The zero width is the fault here.
  doc.setPiece({L::Terrain, 3}, json{{"center", {70, -1}}, {"size", {0, 2}}});
  doc.add(PieceKind::Hazard, json{{"type", "saw"}, {"at", {60, 2}}, {"radius", 99}});
  doc.add(PieceKind::Obstacle, json{{"kind", "block"}, {"size", {-1, 1}}}, 1);
  SaveOutcome out = saveLevel(doc, dir.path() / "levels", {});
  EXPECT_FALSE(out.saved);
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "levels" / "broken_one.json"));
  // Asserted before the entries are read by index. They come in the order terrain, hazards,
  // obstacles, one for each piece spoiled above.
  ASSERT_EQ(out.problems.size(), 3u);
  EXPECT_EQ(out.problems[0].piece, (PieceRef{L::Terrain, 3}));
  EXPECT_EQ(out.problems[0].path, "/terrain/3/box/size");
  EXPECT_EQ(out.problems[1].piece, (PieceRef{L::Hazards, 0}));
  // An obstacle needs two numbers: index 0 within group 1, the group given to add.
  EXPECT_EQ(out.problems[2].piece, (PieceRef{L::Obstacles, 0, 1}));
  // The mission belongs to the level as a whole, so there is no piece to select. Likewise a path
  // whose index is not a number leads to none.
  EXPECT_EQ(pieceOfPath("/mission/type"), std::nullopt);
  EXPECT_EQ(pieceOfPath("/yBound"), (PieceRef{L::Bounds}));
  EXPECT_EQ(pieceOfPath("/terrain/x/box"), std::nullopt);
}

TEST(LevelSave, TheFileWrittenReadsAsTheLevelAndOnlyItsOwnFileIsReplaced) {
  TempDir dir;
  std::filesystem::path folder = dir.path() / "levels";
  LevelDocument doc = LevelDocument::startingTemplate("Big Drop");
  doc.add(PieceKind::Hazard, newPiece(PieceKind::Hazard, {60, 1}, "bumper"));
  // The empty last argument says that the level does not come from a file yet. Passing out.file
  // later marks that file as the level's own, which allows it to be replaced.
  SaveOutcome out = saveLevel(doc, folder, {});
  ASSERT_TRUE(out.saved) << out.error;
  EXPECT_EQ(out.file, folder / "Big_Drop.json");
  ContentProblems problems;
  auto level = readLevelFileAt(out.file, "f", problems);
  ASSERT_TRUE(level);
  EXPECT_EQ(level->hazards.size(), 1u);
  EXPECT_EQ(level->terrain.size(), 5u);

  // Saved again from the same file: replaced. A new level of the same name: refused, file kept.
  doc.remove({{L::Hazards, 0}});
  ASSERT_TRUE(saveLevel(doc, folder, out.file).saved);
  std::string kept = contents(out.file);
  // The bumper was deleted before the second save, so its absence shows that the new text really
  // reached the file.
  EXPECT_EQ(kept.find("bumper"), std::string::npos);
  LevelDocument other = LevelDocument::startingTemplate("Big Drop");
  // A saw makes this level's text differ from the kept file, so an overwrite would show in the
  // comparison below.
  other.add(PieceKind::Hazard, newPiece(PieceKind::Hazard, {60, 1}, "saw"));
  SaveOutcome refused = saveLevel(other, folder, {});
  EXPECT_FALSE(refused.saved);
  EXPECT_NE(refused.error.find("Big Drop"), std::string::npos);
  EXPECT_EQ(contents(out.file), kept);
  // No temporary is left beside it.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()), 1);
}

TEST(LevelSave, AFolderThatCantBeWrittenIsSaidAndTheLevelStaysAsItWas) {
  TempDir dir;
  // A plain file in the folder's place makes creating the folder fail on every platform. The
  // unnamed stream closes at the end of the statement, before saveLevel looks.
  std::ofstream(dir.path() / "levels") << "a file where the folder should be";
  LevelDocument doc = LevelDocument::startingTemplate("mine");
  LevelDocument before = doc;
  SaveOutcome out = saveLevel(doc, dir.path() / "levels", {});
  EXPECT_FALSE(out.saved);
  EXPECT_FALSE(out.error.empty());
  EXPECT_EQ(doc, before);
}

TEST(LevelSave, ANameBecomesAFileNameInsideTheFolder) {
  struct Case {
    const char* name;
    std::optional<std::string> file;
  };
  // Spaces turn into underscores, while dots and slashes are dropped, so "x.json" becomes "xjson"
  // before the ending is added. Letters of other scripts stay. A name with nothing left, or made
  // of spaces alone, gives no file name.
  const Case cases[] = {
      {"Big Drop", "Big_Drop.json"}, {"../../etc/passwd", "etcpasswd.json"}, {"a/b\\c", "abc.json"},
      {"..", std::nullopt},          {"", std::nullopt},                     {"  ", std::nullopt},
      {"Мой уровень", "Мой_уровень.json"}, {"我的关卡", "我的关卡.json"}, {"x.json", "xjson.json"},
  };
  for (const Case& c : cases) EXPECT_EQ(levelFileName(c.name), c.file) << c.name;
  // A name that is too long is refused instead of cut, since two long names could be cut to the
  // same file. Common file systems allow about 255 bytes.
  EXPECT_EQ(levelFileName(std::string(300, 'a')), std::nullopt);
}

}  // namespace
}  // namespace tumble::test
