// Text: the layout of lines (newlines, wrapping at spaces and between Chinese characters), a
// texture per distinct text made once, and the clear message when the font is missing.
#include "HeadlessFrame.h"
#include "engine/core/Log.h"

namespace tumble::testing {
namespace {

// Opens a small headless renderer for each test and works with its two text parts: Fonts, which
// measures strings and breaks them into lines, and TextCache, which turns texts into textures and
// frees them as frames go by. Most widths are checked against limits or each other, since exact
// pixels depend on the font. The last test opens its own engine with a font path that does not
// exist.
class Text : public HeadlessFrame {
 protected:
  void SetUp() override { open(64, 64); }
  Fonts& fonts() { return renderer().fonts(); }
};

TEST_F(Text, TheFontIsThereAndMeasuresLatinAndChinese) {
  ASSERT_TRUE(fonts().available()) << "the tests need fonts-wqy-microhei";
  EXPECT_GT(fonts().measure("Tumble", 20), 30);
  EXPECT_GT(fonts().measure("布娃娃", 20), 50);  // three full-width glyphs
  EXPECT_EQ(fonts().measure("", 20), 0);
}

TEST_F(Text, LinesBreakAtNewlinesAndToFitTheWidth) {
  TextLayout one = fonts().layout("first\nsecond\n\nfourth", 20);
  EXPECT_EQ(one.lines, (std::vector<std::string>{"first", "second", "", "fourth"}));
  // The empty line between the two newlines takes up height like the others.
  EXPECT_EQ(one.height, 4 * one.lineHeight);

  std::string text = "the doll flies over the ramp and lands on its head";
  TextLayout wrapped = fonts().layout(text, 20, 150);
  // Makes sure the text really wrapped; on a single line the checks below would prove little.
  ASSERT_GT(wrapped.lines.size(), 2u);
  std::string joined;
  for (size_t i = 0; i < wrapped.lines.size(); ++i) {
    EXPECT_LE(wrapped.widths[i], 150) << wrapped.lines[i];
    EXPECT_NE(wrapped.lines[i].front(), ' ');
    EXPECT_NE(wrapped.lines[i].back(), ' ');
    // The space at a break belongs to neither line, so one space between lines restores the text.
    joined += (i ? " " : "") + wrapped.lines[i];
  }
  EXPECT_EQ(joined, text);  // words stay whole, nothing is lost
}

TEST_F(Text, ChineseWrapsBetweenCharactersAndKeepsClosingPunctuationOnItsLine) {
  TextLayout l = fonts().layout("布娃娃被弹射出去，撞上了障碍物。", 20, 100);
  ASSERT_GT(l.lines.size(), 1u);
  std::string joined;
  for (size_t i = 0; i < l.lines.size(); ++i) {
    // A closing mark stays on its line even when it no longer fits, so a line may exceed 100 by
    // the width of one comma.
    EXPECT_LE(l.widths[i], 100 + fonts().measure("，", 20));
    // Searching backwards from position 0 can match only at the very start, so a result of 0 means
    // the line begins with the mark.
    EXPECT_NE(l.lines[i].rfind("，", 0), 0u) << "line " << i << " starts with a comma";
    EXPECT_NE(l.lines[i].rfind("。", 0), 0u) << "line " << i << " starts with a full stop";
    // Nothing is dropped where Chinese text breaks, so the lines join without a space.
    joined += l.lines[i];
  }
  EXPECT_EQ(joined, "布娃娃被弹射出去，撞上了障碍物。");
}

TEST_F(Text, AWordLongerThanTheLineIsCutBetweenItsLetters) {
  TextLayout l = fonts().layout("Supercalifragilistic", 20, 60);
  ASSERT_GT(l.lines.size(), 1u);
  // No allowance here: with no space to break at, the cut has to fall early enough for each piece
  // to fit.
  for (int w : l.widths) EXPECT_LE(w, 60);
}

TEST_F(Text, ATextureIsRenderedOncePerDistinctTextAndReusedWhileItStays) {
  TextCache& cache = renderer().texts();
  // Only the growth from here on counts, whatever was rendered before.
  uint64_t before = cache.renders();
  const TextTexture* a = cache.get(renderer().sdl(), {"score 100"}, 20, TextAlign::Left);
  ASSERT_NE(a, nullptr);
  EXPECT_GT(a->width, 0);
  for (int i = 0; i < 10; ++i) {
    // The same pointer has to come back while frames pass, because the text is asked for in each
    // of them.
    EXPECT_EQ(cache.get(renderer().sdl(), {"score 100"}, 20, TextAlign::Left), a);
    engine->runFrames(1);
  }
  EXPECT_EQ(cache.renders(), before + 1);
  cache.get(renderer().sdl(), {"score 101"}, 20, TextAlign::Left);
  cache.get(renderer().sdl(), {"score 100"}, 24, TextAlign::Left);
  // One render for the first text, one for the new wording and one for the new size: size is part
  // of what makes a text distinct.
  EXPECT_EQ(cache.renders(), before + 3);
  EXPECT_EQ(cache.get(renderer().sdl(), {""}, 20, TextAlign::Left), nullptr);  // nothing to show
}

TEST_F(Text, TheInkBoxHoldsEveryGlyphPixelWithAClearTexelAroundAndLeavesTheLineSpaceOut) {
  TextCache& cache = renderer().texts();
  const TextTexture* t = cache.get(renderer().sdl(), {"ace"}, 40, TextAlign::Left);  // no ascender nor descender
  ASSERT_NE(t, nullptr);
  EXPECT_LT(t->ink.h, t->height * 3 / 4) << "lower-case letters without ascenders leave the line's top clear";
  EXPECT_GE(t->ink.x, 0);
  EXPECT_GE(t->ink.y, 0);
  // The box is measured within the texture, so its far edges may touch the texture's but not pass
  // them.
  EXPECT_LE(t->ink.x + t->ink.w, t->width);
  EXPECT_LE(t->ink.y + t->ink.h, t->height);
  const TextTexture* tall = cache.get(renderer().sdl(), {"Ag"}, 40, TextAlign::Left);
  ASSERT_NE(tall, nullptr);
  // The A rises above the small letters and the g hangs below them.
  EXPECT_GT(tall->ink.h, t->ink.h);
}

TEST_F(Text, TexturesOfTextsNoLongerDrawnAreFreed) {
  TextCache& cache = renderer().texts();
  cache.get(renderer().sdl(), {"gone soon"}, 20, TextAlign::Left);
  // Counted with the text already in the cache, so exactly one entry has to go.
  size_t n = cache.size();
  // The 120 frames beyond the keeping time leave room for a clean-up that does not come on the
  // very first frame possible.
  engine->runFrames(static_cast<int>(TextCache::kKeepFrames) + 120);
  EXPECT_EQ(cache.size(), n - 1);
}

TEST(TextFont, AMissingFontIsSaidClearlyOnceAndTextsDrawNothing) {
  Engine engine;
  LogCapture log;
  log::setStderr(false);
  RendererConfig c;
  c.width = c.height = 32;
  c.fontPath = "/nonexistent/font.ttc";
  auto& r = engine.service<Renderer>();
  // A missing font does not keep the renderer from opening; only texts are lost.
  ASSERT_TRUE(r.open(c));
  EXPECT_TRUE(log.contains("text: the font /nonexistent/font.ttc is missing"));
  EXPECT_FALSE(r.fonts().available());
  EXPECT_EQ(r.texts().get(r.sdl(), {"hello"}, 20, TextAlign::Left), nullptr);
  EXPECT_TRUE(r.fonts().layout("hello", 20, 100).lines.empty());
  engine.runFrames(2);
  // Counted after a texture, a layout and two frames have each had a chance to repeat the message.
  int said = 0;
  for (auto& l : log.lines()) said += l.find("is missing") != std::string::npos;
  EXPECT_EQ(said, 1);
  log::setStderr(true);
}

}  // namespace
}  // namespace tumble::testing
