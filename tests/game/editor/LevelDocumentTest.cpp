// The level editor's document and its undo history: a new level starts playable, every piece the
// palette offers can be added and reads as a level file, the starts and the bounds can't be
// deleted, and undo and redo walk every change back and forth, selection included.
#include <gtest/gtest.h>

#include "game/editor/EditHistory.h"
#include "game/editor/LevelDocument.h"
#include "game/editor/LevelSave.h"
#include "game/editor/PieceGeometry.h"

namespace tumble::test {
namespace {

using L = PieceRef::List;
using nlohmann::json;

TEST(LevelDocument, TheStartingTemplateAndEveryPieceOfThePaletteReadAsAPlayableLevel) {
  LevelDocument doc = LevelDocument::startingTemplate("my level");
  EXPECT_TRUE(checkLevel(doc, "levels/my_level.json").empty());
  // The loop goes through the palette's own list, so a kind added there is tested here without a
  // change.
  for (PieceKind k : kTerrainKinds) doc.add(k, newPiece(k, {50, 4}));
  for (const char* type : {"saw", "piston", "arrowShower", "meteorShower", "slowTime", "explosive", "bumper", "steam",
                           "arrowTurret", "bladeTurret", "bouncingBall", "boxing"})
    doc.add(PieceKind::Hazard, newPiece(PieceKind::Hazard, {60, 3}, type));
  // The last argument is the obstacle group. The other two pieces of data leave the position
  // empty, as an obstacle is shown in its group's part of the bounds.
  doc.add(PieceKind::Obstacle, newPiece(PieceKind::Obstacle, {}, "hexagon"), 1);
  doc.add(PieceKind::Obstacle, newPiece(PieceKind::Obstacle, {}, "block"), 2);
  doc.add(PieceKind::Placer, newPiece(PieceKind::Placer, {40, 1}));
  for (const LevelProblem& p : checkLevel(doc, "levels/my_level.json")) ADD_FAILURE() << p.path << ": " << p.problem;
  // The template brings five terrain pieces and new ones go behind them, so index 7 below is the
  // third kind of kTerrainKinds.
  EXPECT_EQ(doc.data()["terrain"].size(), 5u + std::size(kTerrainKinds));
  EXPECT_EQ(doc.data()["hazards"].size(), 12u);
  EXPECT_EQ(doc.data()["obstacles"][1][0]["kind"], "hexagon");
  EXPECT_EQ(doc.kind({L::Terrain, 7}), PieceKind::Polygon);

  std::string error;
  // The round trip through text must give an equal document, or a saved level would open changed.
  auto again = LevelDocument::fromText(doc.text(), doc.name, error);
  ASSERT_TRUE(again) << error;
  EXPECT_EQ(*again, doc);
}

TEST(LevelDocument, DeletingRemovesTheListedPiecesAndNeverTheStartsOrTheBounds) {
  LevelDocument doc = LevelDocument::startingTemplate("x");
  json before = doc.data();
  // The indexes mean the list as it was before the call. Taking out 1 and 3 of five leaves the old
  // 0, 2 and 4; removing 1 first without allowing for the shift would then take the old 4, and the
  // repeated 1 would cost another piece.
  doc.remove({{L::Terrain, 1}, {L::Terrain, 3}, {L::VehicleStart}, {L::Bounds}, {L::Terrain, 1}});
  ASSERT_EQ(doc.data()["terrain"].size(), 3u);
  EXPECT_EQ(doc.data()["terrain"][0], before["terrain"][0]);
  EXPECT_EQ(doc.data()["terrain"][1], before["terrain"][2]);
  EXPECT_EQ(doc.data()["terrain"][2], before["terrain"][4]);
  EXPECT_EQ(doc.data()["vehicleSpawn"], before["vehicleSpawn"]);
  EXPECT_EQ(doc.data()["xBound"], before["xBound"]);
}

TEST(LevelDocument, ATextThatIsNoJsonObjectIsRefusedAndUnknownMembersAreKept) {
  std::string error;
  // The first text breaks off and can't be parsed. The second is valid JSON, but an array holds no
  // members to edit.
  EXPECT_FALSE(LevelDocument::fromText("{\"terrain\": [", "x", error));
  EXPECT_FALSE(LevelDocument::fromText("[1, 2]", "x", error));
  auto doc = LevelDocument::fromText(R"({"terrain": [{"box": {"center": [0, 0], "size": [1, 1]}}], "comment": "mine"})",
                                     "x", error);
  ASSERT_TRUE(doc);
  // A member the editor doesn't know has to come out again in the text, otherwise opening and
  // saving a level would lose it.
  EXPECT_NE(doc->text().find("\"comment\": \"mine\""), std::string::npos);
  // Only the kinds' own problems: the missing starts, bounds and mission, at their pieces.
  std::vector<LevelProblem> problems = checkLevel(*doc, "x.json");
  ASSERT_FALSE(problems.empty());
  bool startNamed = false;
  // A problem may belong to no piece, so piece is tested before its list is read.
  for (const LevelProblem& p : problems) startNamed |= p.piece && p.piece->list == L::VehicleStart;
  EXPECT_TRUE(startNamed);
}

EditState stateOf(const LevelDocument& d, std::vector<PieceRef> sel = {}) { return {d, std::move(sel)}; }

TEST(EditHistory, UndoAndRedoWalkEveryChangeWithItsSelectionAndANewChangeDropsWhatWasUndone) {
  LevelDocument a = LevelDocument::startingTemplate("x");
  LevelDocument b = a;
  b.setPiece({L::VehicleStart}, jsonPoint({3, 12}));
  LevelDocument c = b;
  // The new box gets terrain index 5, behind the template's five; the selection recorded with
  // "add" names it.
  c.add(PieceKind::Box, newPiece(PieceKind::Box, {50, 5}));
  EditHistory h;
  // Equal states before and after make no step, so a click that changes nothing leaves no empty
  // undo.
  h.record("nothing", stateOf(a), stateOf(a));
  EXPECT_FALSE(h.canUndo());
  h.record("move", stateOf(a, {{L::VehicleStart}}), stateOf(b, {{L::VehicleStart}}));
  h.record("add", stateOf(b, {{L::VehicleStart}}), stateOf(c, {{L::Terrain, 5}}));
  EXPECT_EQ(h.undoName(), "add");
  // undo gives the state from before the step, here b with the vehicle start selected, and redo
  // the state from after it. Either returns null when it has no step left.
  const EditState* s = h.undo();
  ASSERT_TRUE(s);
  EXPECT_EQ(s->document, b);
  EXPECT_EQ(s->selection, std::vector<PieceRef>{{L::VehicleStart}});
  s = h.undo();
  ASSERT_TRUE(s);
  EXPECT_EQ(s->document, a);
  EXPECT_FALSE(h.undo());
  s = h.redo();
  ASSERT_TRUE(s);
  EXPECT_EQ(s->document, b);
  // A new change after an undo: the undone "add" can't come back.
  LevelDocument d = b;
  d.remove({{L::Terrain, 0}});
  // The history stands after "move" at this point, so the step starts from b. It takes the place
  // of "add", and the two undos below lead to b and then a.
  h.record("delete", stateOf(b), stateOf(d));
  EXPECT_FALSE(h.canRedo());
  EXPECT_EQ(h.undo()->document, b);
  EXPECT_EQ(h.undo()->document, a);
}

TEST(EditHistory, KeepsTheLatestStepsOnly) {
  EditHistory h;
  LevelDocument doc = LevelDocument::startingTemplate("x");
  for (size_t i = 0; i < EditHistory::kMaxSteps + 20; ++i) {
    LevelDocument next = doc;
    // The x differs from step to step, because a step with equal states would not be recorded and
    // would not count.
    next.setPiece({L::DollStart}, jsonPoint({static_cast<float>(i), 12}));
    h.record("move", stateOf(doc), stateOf(next));
    doc = next;
  }
  size_t undone = 0;
  while (h.undo()) ++undone;
  // Twenty steps more than the limit were recorded, so exactly that surplus must have been
  // dropped.
  EXPECT_EQ(undone, EditHistory::kMaxSteps);
}

}  // namespace
}  // namespace tumble::test
