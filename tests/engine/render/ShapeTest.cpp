// Rasterised shapes: what is inside and outside each kind, outlines, gradients, and the messages
// a bad definition gets.
#include <gtest/gtest.h>

#include "engine/render/Shape.h"

namespace tumble {
namespace {

// Builds shape definitions in code or from JSON, rasterises them and samples single pixels, mostly
// their alpha. The drawing tests fill a ShapeDef by hand, so they do not depend on the parser;
// only the soft edge goes through both. The parsing tests look at the fields that come back or,
// for a refused definition, at the error text the caller's string receives. Image rows count from
// the top while polygon points have y up, which decides the coordinates sampled.
ShapeDef shape(ShapeKind kind, int w, int h) {
  ShapeDef s;
  s.kind = kind;
  s.width = w;
  s.height = h;
  return s;
}

float alphaAt(const Image& img, int x, int y) { return img.colorAt(x, y).a; }

TEST(Shape, EachKindCoversItsInsideAndLeavesItsOutsideClear) {
  Image rect = rasterise(shape(ShapeKind::Rectangle, 20, 10));
  EXPECT_FLOAT_EQ(alphaAt(rect, 0, 0), 1);
  EXPECT_FLOAT_EQ(alphaAt(rect, 19, 9), 1);

  Image circle = rasterise(shape(ShapeKind::Circle, 40, 40));
  EXPECT_FLOAT_EQ(alphaAt(circle, 20, 20), 1);
  EXPECT_FLOAT_EQ(alphaAt(circle, 0, 0), 0);  // the corner is outside
  EXPECT_FLOAT_EQ(alphaAt(circle, 39, 39), 0);
  EXPECT_GT(alphaAt(circle, 20, 0), 0.2f);  // the top edge is anti-aliased, not missing

  ShapeDef rounded = shape(ShapeKind::RoundedRectangle, 40, 40);
  // The arc's centre is (10, 10). The middle of pixel (0, 0) is about 13.4 away from it, beyond
  // the radius of 10, so the corner is clear.
  rounded.radius = 10;
  Image r = rasterise(rounded);
  EXPECT_FLOAT_EQ(alphaAt(r, 0, 0), 0);
  EXPECT_FLOAT_EQ(alphaAt(r, 0, 20), 1);  // straight edges reach the border

  // The round ends have half the height, 10, as their radius. (30, 0) lies on the straight top
  // side, (0, 0) is cut off by the left end, and (1, 10) sits just inside that end on the middle
  // line.
  Image capsule = rasterise(shape(ShapeKind::Capsule, 60, 20));
  EXPECT_FLOAT_EQ(alphaAt(capsule, 30, 0), 1);
  EXPECT_FLOAT_EQ(alphaAt(capsule, 0, 0), 0);
  EXPECT_FLOAT_EQ(alphaAt(capsule, 1, 10), 1);

  ShapeDef triangle = shape(ShapeKind::Polygon, 40, 40);
  triangle.points = {{0, 0}, {40, 0}, {0, 40}};  // y up: the lower-left half
  Image t = rasterise(triangle);
  EXPECT_FLOAT_EQ(alphaAt(t, 5, 35), 1);  // image rows run down: bottom-left
  EXPECT_FLOAT_EQ(alphaAt(t, 35, 5), 0);  // top-right is outside
}

TEST(Shape, AnOutlineIsDrawnInsideTheEdgeAndAnOutlineOnlyShapeIsHollow) {
  ShapeDef s = shape(ShapeKind::Rectangle, 30, 30);
  s.fill = Color(1, 0, 0, 1);
  // Four pixels inwards cover columns 0 to 3, so column 1 shows the outline and column 15 the
  // fill.
  s.outlineWidth = 4;
  s.outlineColor = Color(0, 0, 1, 1);
  Image img = rasterise(s);
  EXPECT_EQ(img.colorAt(1, 15), Color(0, 0, 1, 1));
  EXPECT_EQ(img.colorAt(15, 15), Color(1, 0, 0, 1));
  s.fill.reset();
  Image hollow = rasterise(s);
  EXPECT_FLOAT_EQ(alphaAt(hollow, 15, 15), 0);
  EXPECT_FLOAT_EQ(alphaAt(hollow, 1, 15), 1);
}

TEST(Shape, AGradientRunsFromTheFillAtTheBottomToTheTopColour) {
  ShapeDef s = shape(ShapeKind::Rectangle, 4, 100);
  // The plain fill belongs to the bottom, which is row 99 of the image; fillTop belongs to row 0.
  // The checks use limits because the end rows need not reach the pure colours.
  s.fill = Color::black();
  s.fillTop = Color::white();
  Image img = rasterise(s);
  EXPECT_LT(img.colorAt(2, 99).r, 0.05f);
  EXPECT_GT(img.colorAt(2, 0).r, 0.95f);
}

TEST(Shape, ASoftEdgeFadesInFromTheEdgeOverItsWidth) {
  std::string error;
  // With a radius of 32, a soft width of 32 makes the fade reach right to the centre.
  auto s = parseShape(nlohmann::json::parse(R"({"shape": "circle", "size": [64, 64], "soft": 32})"), error);
  ASSERT_TRUE(s) << error;
  Image img = rasterise(*s);
  EXPECT_GT(alphaAt(img, 32, 32), 0.97f) << "solid at the centre";
  // Row 16 is about halfway in from the edge. Row 3 is about 3.5 pixels in, where a straight ramp
  // would already give 0.11, so the limit of 0.05 asks for a fade that starts gently.
  float half = alphaAt(img, 32, 16), rim = alphaAt(img, 32, 3);
  EXPECT_GT(half, 0.3f);
  EXPECT_LT(half, 0.7f);
  EXPECT_LT(rim, 0.05f) << "no hard rim";
  EXPECT_FALSE(parseShape(nlohmann::json::parse(R"({"shape": "circle", "soft": -1})"), error));
  EXPECT_NE(error.find("\"soft\""), std::string::npos);
}

TEST(Shape, ParsesDefinitions) {
  std::string error;
  auto s = parseShape(nlohmann::json::parse(
                          R"({"shape": "roundedRectangle", "size": [64, 32], "radius": 6, "fill": "#ff0000",
                              "outline": {"width": 2, "color": "#0000ff"}})"),
                      error);
  ASSERT_TRUE(s) << error;
  EXPECT_EQ(s->kind, ShapeKind::RoundedRectangle);
  EXPECT_EQ(s->width, 64);
  EXPECT_EQ(s->height, 32);
  EXPECT_FLOAT_EQ(s->radius, 6);
  EXPECT_EQ(*s->fill, Color(1, 0, 0, 1));
  EXPECT_FLOAT_EQ(s->outlineWidth, 2);

  auto poly =
      parseShape(nlohmann::json::parse(R"({"shape": "polygon", "points": [[0, 0], [30, 0], [15, 20]]})"), error);
  ASSERT_TRUE(poly) << error;
  // No size is given: x runs from 0 to 30 and y from 0 to 20.
  EXPECT_EQ(poly->width, 30);  // sized by its points
  EXPECT_EQ(poly->height, 20);
}

TEST(Shape, RejectsBadDefinitionsWithWhatIsWrong) {
  struct Case {
    const char* json;
    // A fragment that must occur somewhere in the error, so the rest of the wording is free to
    // change.
    const char* message;
  };
  // Each text is valid JSON, so the refusal has to come from parseShape. The size 4294967306 is
  // 2^32 + 10, which would become an acceptable 10 if cut to 32 bits before the range check.
  const Case cases[] = {
      {R"({"shape": "hexagon"})", "\"shape\" must be"},
      {R"({"shape": "polygon", "points": [[0, 0], [1, 1]]})", "at least three"},
      {R"({"shape": "polygon", "points": [[0, 0], [1], [2, 2]]})", "[x, y]"},
      {R"({"shape": "circle", "size": [10]})", "\"size\""},
      {R"({"shape": "circle", "size": [0, 10]})", "1 to 4096"},
      {R"({"shape": "circle", "fill": "red"})", "not a colour"},
      {R"({"shape": "circle", "fill": null})", "needs an \"outline\""},
      {R"({"shape": "circle", "outline": {"color": "#fff"}})", "\"outline\""},
      {R"([1, 2])", "JSON object"},
      // Each of these was let through: a type_error thrown out of the reader, a misspelt key
      // drawn as if it were not there, a size that wrapped round into a small one.
      {R"({"shape": 5})", "\"shape\" must be the name of a shape"},
      {R"({"shape": ["circle"]})", "\"shape\" must be the name of a shape"},
      {R"({"shape": "circle", "fil": "#ff0000"})", "\"fil\" is no key of a shape"},
      {R"({"shape": "circle", "pivot": [0, 0]})", "\"pivot\" is no key of a shape"},
      {R"({"shape": "circle", "outline": {"width": 2, "colour": "#fff"}})", "\"outline\""},
      {R"({"shape": "circle", "size": [4294967306, 10]})", "1 to 4096"},
      {R"({"shape": "polygon", "points": [[0, 0], [1e30, 0], [0, 5]]})", "1 to 4096"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(parseShape(nlohmann::json::parse(c.json), error)) << c.json;
    EXPECT_NE(error.find(c.message), std::string::npos) << c.json << " gave: " << error;
  }
}

TEST(Shape, APolygonOfTooManyCornersIsRefusedWithTheLimitAndKeysTheCallerAddsPass) {
  nlohmann::json points = nlohmann::json::array();
  // One corner above the limit. The remainders keep the points within 49 by 6, so the size limit
  // cannot be what refuses them.
  for (int i = 0; i < 257; ++i) points.push_back({i % 50, i % 7});
  std::string error;
  EXPECT_FALSE(parseShape({{"shape", "polygon"}, {"points", points}}, error));
  EXPECT_EQ(error, "\"points\": a polygon has at most 256 corners, this one 257");
  error.clear();
  // The third argument names further keys that this call accepts.
  EXPECT_TRUE(parseShape(nlohmann::json::parse(R"({"shape": "circle", "center": [3, 4]})"), error, {"center"})) << error;
}

}  // namespace
}  // namespace tumble
