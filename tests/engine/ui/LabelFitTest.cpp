// A text keeps within its room: a caption too wide for its button is drawn smaller down to a floor,
// then cut with "…", measured at the size each screen draws it; a text that fits is left alone.
#include <gtest/gtest.h>

#include <cmath>

#include "UIFixture.h"
#include "engine/ui/Label.h"

namespace tumble::testing {
namespace {

constexpr const char* kEllipsis = "\xE2\x80\xA6";

struct LabelFit : UIFixture {
  /// A button-like picture of `width` × 60 with a centred caption of `text` at 24.
  Label& caption(float width, const std::string& text, Vec2 at = {}, Vec2 pivot = {0.5f, 0.5f}) {
    UISprite& button = box("Button", {}, {width, 60});
    auto& l = SceneObject::create("Caption", &button.transform()).addComponent<Label>();
    l.transform().setLocalPosition({at.x, at.y, 0});
    l.pivot = pivot;
    l.fontSize = 24;
    l.setText(text);
    return l;
  }
  Fonts& fonts() { return engine->service<Renderer>().fonts(); }
  /// The widest drawn line, in design units, as this screen draws it.
  float drawnWidth(Label& l) {
    float scale = root->scale();
    int px = std::max(1, static_cast<int>(std::lround(l.shownFontSize() * scale)));
    float widest = 0;
    for (const std::string& line : l.lines()) widest = std::max(widest, fonts().measure(line, px) / scale);
    return widest;
  }
};

TEST_F(LabelFit, ATextThatFitsKeepsItsSizeAndWords) {
  Label& l = caption(200, "Replay");
  engine->runFrames(1);
  EXPECT_EQ(l.shownFontSize(), 24);
  EXPECT_FALSE(l.isShrunk());
  EXPECT_FALSE(l.isCut());
  EXPECT_FALSE(l.isWiderThanRoom());
  EXPECT_EQ(l.lines(), std::vector<std::string>{"Replay"});
  EXPECT_FLOAT_EQ(l.room(), 200 - 2 * Label::kPictureMargin);
}

TEST_F(LabelFit, AWordTooWideForItsButtonIsDrawnSmallerAndStaysInsideOnEveryScreen) {
  for (auto [w, h] : {std::pair{800, 480}, {1280, 720}, {1920, 1080}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    openScreen(w, h);
    Label& l = caption(150, "Wiederholung");
    engine->runFrames(1);
    EXPECT_LT(l.shownFontSize(), 24);
    EXPECT_GE(l.shownFontSize(), std::lround(24 * Label::kFloorShare));
    EXPECT_TRUE(l.isShrunk());
    EXPECT_FALSE(l.isCut());
    EXPECT_EQ(l.text(), "Wiederholung") << "the label keeps its whole text";
    EXPECT_LE(drawnWidth(l), l.room() + 0.5f);
    EXPECT_LE(l.size.x, l.room() + 0.5f) << "the label's own width follows the smaller text";
    // The largest size that fits: one size more would not.
    int px = static_cast<int>(std::lround((l.shownFontSize() + 1) * root->scale()));
    float larger = std::max(static_cast<float>(fonts().measure("Wiederholung", l.shownFontSize() + 1)),
                            fonts().measure("Wiederholung", px) / root->scale());
    EXPECT_GT(larger, l.room());
    destroy(*l.object().parent());
    engine->runFrames(1);
  }
}

TEST_F(LabelFit, PastTheFloorTheTextIsCutWithAnEllipsisThatFits) {
  Label& l = caption(120, "A caption far too long for any button");
  l.minFontSize = 20;
  engine->runFrames(1);
  EXPECT_EQ(l.shownFontSize(), 20);
  EXPECT_TRUE(l.isCut());
  EXPECT_FALSE(l.isWiderThanRoom());
  ASSERT_EQ(l.lines().size(), 1u);
  const std::string& shown = l.lines()[0];
  EXPECT_EQ(shown.substr(shown.size() - 3), kEllipsis);
  EXPECT_EQ(shown.substr(0, 9), "A caption") << shown;
  EXPECT_NE(shown[shown.size() - 4], ' ') << "no space before the ellipsis";
  EXPECT_LE(drawnWidth(l), l.room() + 0.5f);
  // The whole text comes back once the room is there.
  l.object().parent()->getComponent<UISprite>()->size.x = 1000;
  engine->runFrames(1);
  EXPECT_FALSE(l.isCut());
  EXPECT_EQ(l.shownFontSize(), 24);
}

TEST_F(LabelFit, EachLineIsFittedAndOnlyTheLinesTooWideAreCut) {
  Label& l = caption(140, "Short\nA line much too long for it");
  l.minFontSize = 24;  // no shrinking: straight to the cut
  engine->runFrames(1);
  ASSERT_EQ(l.lines().size(), 2u);
  EXPECT_EQ(l.lines()[0], "Short");
  EXPECT_NE(l.lines()[1].find(kEllipsis), std::string::npos);
  EXPECT_TRUE(l.isCut());
}

TEST_F(LabelFit, TheRoomIsMeasuredFromWhereTheLabelSitsInItsPicture) {
  struct Case {
    const char* what;
    Vec2 at, pivot;
    float room;  // 0: not held
  };
  const float m = Label::kPictureMargin;
  for (const Case& c : {Case{"left-aligned from the left", {-80, 0}, {0, 0.5f}, 180 - m},
                        Case{"right-aligned to the right edge", {90, 0}, {1, 0.5f}, 190 - m},
                        Case{"centred off the middle", {40, 0}, {0.5f, 0.5f}, 2 * (60 - m)},
                        Case{"beside the picture", {140, 0}, {0, 0.5f}, 0}}) {
    SCOPED_TRACE(c.what);
    Label& l = caption(200, "x", c.at, c.pivot);
    engine->runFrames(1);
    EXPECT_NEAR(l.room(), c.room, 0.01f);
    destroy(*l.object().parent());
    engine->runFrames(1);
  }
  // A picture scaled with its label leaves the same room in the label's units; so does a label
  // scaled on its own; a room of its own narrows it further, and a label may be let off its picture.
  Label& l = caption(200, "x");
  l.object().parent()->transform().setLocalScale({2, 2, 1});
  EXPECT_NEAR(l.room(), 200 - 2 * m, 0.01f);
  // A pulse that scales the label itself magnifies the fitted text; it is not fitted again.
  l.transform().setLocalScale({1.35f, 1.35f, 1});
  EXPECT_NEAR(l.room(), 200 - 2 * m, 0.01f);
  l.transform().setLocalScale({1, 1, 1});
  l.maxWidth = 50;
  EXPECT_FLOAT_EQ(l.room(), 50);
  l.maxWidth = 0;
  l.fitToPicture = false;
  EXPECT_FLOAT_EQ(l.room(), 0);
  l.setText("A caption far too long for any button at all");
  EXPECT_FALSE(l.isShrunk());
  EXPECT_FALSE(l.isCut());
}

TEST_F(LabelFit, AWrappingLabelKeepsItsLinesInsideItsWidthAsDrawnOnASmallScreen) {
  openScreen(800, 480);
  auto& l = SceneObject::create("Advice", &ui()).addComponent<Label>();
  l.overflow = LabelOverflow::Wrap;
  l.size.x = 300;
  l.fontSize = 21;
  l.setText("Нажмите и держите кнопку запуска, затем отпустите, когда полоса силы будет там, где нужно");
  engine->runFrames(1);
  EXPECT_GT(l.lines().size(), 2u);
  EXPECT_FLOAT_EQ(l.room(), 300);
  EXPECT_LE(drawnWidth(l), 300.5f);
  EXPECT_FALSE(l.isCut());
}

}  // namespace
}  // namespace tumble::testing
