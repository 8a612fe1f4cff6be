// Picking and handles in the level editor: the markers lie over the ground they stand on, the
// bounds are picked at their edge only, a corner drag keeps the opposite corner where it was,
// rotation snaps, and no handle makes a piece the level format refuses.
#include <gtest/gtest.h>

#include <cmath>

#include "game/editor/LevelSave.h"
#include "game/editor/PieceGeometry.h"

namespace tumble::test {
namespace {

using L = PieceRef::List;
using nlohmann::json;

TEST(PieceGeometry, PicksTheMarkerOverTheGroundAndTheBoundsOnlyAtTheirEdge) {
  LevelDocument doc = LevelDocument::startingTemplate("x");
  EXPECT_EQ(pieceAt(doc, {-5, 11.5f}, 0.1f), (PieceRef{L::VehicleStart}));
  EXPECT_EQ(pieceAt(doc, {-20, 5}, 0.1f), (PieceRef{L::Terrain, 0}));
  // Inside the bounds (40..100 x 1..6) over the floor: the floor; at their edge: the bounds.
  EXPECT_EQ(pieceAt(doc, {70, -1}, 0.1f), (PieceRef{L::Terrain, 3}));
  EXPECT_EQ(pieceAt(doc, {70, 3}, 0.1f), std::nullopt);
  EXPECT_EQ(pieceAt(doc, {70, 6.05f}, 0.2f), (PieceRef{L::Bounds}));
  EXPECT_EQ(piecesInside(doc, {-30, -1}, {6, 30}).size(), 4u);  // two boxes, two starts
}

TEST(PieceGeometry, ACornerDragKeepsTheOppositeCornerEvenOnATurnedBox) {
  Snap off{false};
  json box = {{"center", {0, 0}}, {"size", {4, 2}}};
  json grown = draggedHandle(PieceKind::Box, box, {HandleRole::Corner, 2, {2, 1}}, {2, 1}, {4, 3}, off);
  EXPECT_EQ(grown["center"], json::array({1, 1}));
  EXPECT_EQ(grown["size"], json::array({6, 4}));
  // Dragged past the opposite corner, it stays a box of the least size rather than turning inside out.
  json flat = draggedHandle(PieceKind::Box, box, {HandleRole::Corner, 2, {2, 1}}, {2, 1}, {-5, -5}, off);
  EXPECT_GT(flat["size"][0].get<float>(), 0);
  EXPECT_GT(flat["size"][1].get<float>(), 0);

  json turned = {{"center", {0, 0}}, {"size", {4, 2}}, {"angle", 90}};
  LevelDocument doc = LevelDocument::startingTemplate("x");
  PieceRef ref = doc.add(PieceKind::Box, turned);
  std::vector<Handle> handles = handlesOf(doc, ref, 1);
  Handle corner = handles[2];
  Vec2 opposite = shapeOf(doc, ref).outlines[0][0];
  json moved = draggedHandle(PieceKind::Box, turned, corner, corner.at, corner.at + Vec2{-1, 1}, off);
  doc.setPiece(ref, moved);
  Vec2 after = shapeOf(doc, ref).outlines[0][0];
  EXPECT_NEAR(after.x, opposite.x, 1e-3);
  EXPECT_NEAR(after.y, opposite.y, 1e-3);
}

TEST(PieceGeometry, RotationSnapsToFifteenDegreesAndMovesSnapTheAnchorToTheGrid) {
  Snap on;
  json box = {{"center", {0, 0}}, {"size", {4, 2}}};
  // The knob above the box, dragged round to the left by a little more than 40 degrees.
  Vec2 knob{0, 3};
  Vec2 now{-3 * std::sin(41 * kDeg2Rad), 3 * std::cos(41 * kDeg2Rad)};
  json r = draggedHandle(PieceKind::Box, box, {HandleRole::Rotate, 0, knob}, knob, now, on);
  EXPECT_EQ(r["angle"], 45);
  json back = draggedHandle(PieceKind::Box, r, {HandleRole::Rotate, 0, knob}, now, knob, on);
  EXPECT_FALSE(back.contains("angle"));
  EXPECT_EQ(on.point({2.4f, -0.6f}), (Vec2{2, -1}));
  json moved = movedPiece(PieceKind::Ramp, {{"from", {0, 4}}, {"to", {10, 0}}, {"base", -1}}, {2, 3});
  EXPECT_EQ(moved, (json{{"from", {2, 7}}, {"to", {12, 3}}, {"base", 2}}));
}

TEST(PieceGeometry, NoHandleMakesAPieceTheFormatRefuses) {
  Snap off{false};
  LevelDocument doc = LevelDocument::startingTemplate("x");
  PieceRef ramp{L::Terrain, 2};
  json v = doc.piece(ramp);
  // "to" dragged left past "from" and below the base; the base above the top.
  doc.setPiece(ramp, draggedHandle(PieceKind::Ramp, v, {HandleRole::Point, 1, {30, 0}}, {30, 0}, {-10, -20}, off));
  doc.setPiece(ramp, draggedHandle(PieceKind::Ramp, doc.piece(ramp), {HandleRole::Base, 0, {}}, {}, {0, 50}, off));
  PieceRef arc = doc.add(PieceKind::Arc, newPiece(PieceKind::Arc, {50, 0}));
  Vec2 c{50, 8};
  doc.setPiece(arc, draggedHandle(PieceKind::Arc, doc.piece(arc), {HandleRole::Point, 1, {}}, {}, c + Vec2{-1, 0.01f}, off));
  doc.setPiece(arc, draggedHandle(PieceKind::Arc, doc.piece(arc), {HandleRole::Radius, 0, {}}, {}, c, off));
  PieceRef stairs = doc.add(PieceKind::Stairs, newPiece(PieceKind::Stairs, {60, 10}));
  doc.setPiece(stairs, draggedHandle(PieceKind::Stairs, doc.piece(stairs), {HandleRole::Point, 1, {}}, {}, {0, -100}, off));
  doc.setPiece(stairs, draggedHandle(PieceKind::Stairs, doc.piece(stairs), {HandleRole::Base, 0, {}}, {}, {0, 100}, off));
  doc.setPiece({L::Bounds}, draggedHandle(PieceKind::Bounds, doc.piece({L::Bounds}), {HandleRole::Corner, 0, {}}, {},
                                          {500, 500}, off));
  for (const LevelProblem& p : checkLevel(doc, "x.json")) ADD_FAILURE() << p.path << ": " << p.problem;
}

TEST(PieceGeometry, APiecesOwnNumberStepsInWholeStepsWithinItsRange) {
  json stairs = newPiece(PieceKind::Stairs, {0, 0});
  EXPECT_EQ(steppedField(PieceKind::Stairs, stairs, 2)["count"], 6);
  EXPECT_EQ(steppedField(PieceKind::Stairs, stairs, -50)["count"], 1);
  json belt = newPiece(PieceKind::Conveyor, {0, 0});
  EXPECT_EQ(steppedField(PieceKind::Conveyor, belt, -200)["speed"], -100);
  json saw = newPiece(PieceKind::Hazard, {0, 0}, "saw");
  EXPECT_EQ(steppedField(PieceKind::Hazard, saw, 1)["rotateSpeed"], 600);  // from its default of 540
  json crate = newPiece(PieceKind::Hazard, {0, 0}, "explosive");
  EXPECT_EQ(steppedField(PieceKind::Hazard, crate, 1), crate) << "a crate has no such number";
  LevelDocument doc = LevelDocument::startingTemplate("x");
  doc.add(PieceKind::Stairs, steppedField(PieceKind::Stairs, stairs, 300));
  doc.add(PieceKind::Hazard, steppedField(PieceKind::Hazard, saw, 5));
  for (const LevelProblem& p : checkLevel(doc, "x.json")) ADD_FAILURE() << p.path << ": " << p.problem;
}

TEST(PieceGeometry, ObstaclesShowInTheThirdOfTheBoundsOfTheirGroup) {
  LevelDocument doc = LevelDocument::startingTemplate("x");  // bounds 40..100
  PieceRef a = doc.add(PieceKind::Obstacle, newPiece(PieceKind::Obstacle, {}, "hexagon"), 2);
  Vec2 at = shapeOf(doc, a).anchor;
  EXPECT_GT(at.x, 80);
  EXPECT_EQ(obstacleGroupAt(doc, at.x), 2u);
  EXPECT_EQ(obstacleGroupAt(doc, 41), 0u);
  EXPECT_EQ(obstacleGroupAt(doc, 1000), 2u);
  PieceRef moved = doc.moveObstacle(a, 0);
  EXPECT_EQ(moved, (PieceRef{L::Obstacles, 0, 0}));
  EXPECT_TRUE(doc.data()["obstacles"][2].empty());
}

}  // namespace
}  // namespace tumble::test
