// What widgets draw, read back from the headless frame: filled sprites in each direction, sliced
// sprites, labels (wrapping, sizing, drawing), clipping, and the engine's own image, button and
// slider.
#include "UIFixture.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UIText.h"

namespace tumble::testing {
namespace {

using Widgets = UIFixture;

// White passes because all three channels must be bright. The dark ground and the pure red, yellow
// and blue used below each fail on at least one channel.
bool lit(SDL_Color c) { return c.r > 200 && c.g > 200 && c.b > 200; }

// The bar is 200 wide and centred, so it spans x -100 to 100 and a quarter of it is 50 units. The
// lit part then ends at -50, which the probes at -52 and -40 bracket; inverted, it covers 50 to
// 100.
TEST_F(Widgets, AHorizontalFillShowsItsAmountFromTheLeftOrFromTheRightWhenInverted) {
  auto& bar = box("Bar", {0, 0}, {200, 20});
  bar.type = SpriteType::Filled;
  bar.setFillAmount(0.25f);
  engine->runFrames(1);
  EXPECT_TRUE(lit(pixel({-90, 0})));
  EXPECT_TRUE(lit(pixel({-52, 0})));
  EXPECT_FALSE(lit(pixel({-40, 0})));
  EXPECT_FALSE(lit(pixel({90, 0})));
  bar.invert = true;
  engine->runFrames(1);
  EXPECT_FALSE(lit(pixel({-90, 0})));
  EXPECT_TRUE(lit(pixel({90, 0})));
  bar.setFillAmount(2);  // held to 0..1
  EXPECT_FLOAT_EQ(bar.fillAmount(), 1);
  // Zero is tried while the bar is still inverted, at the point that was lit a moment ago, so a
  // dark pixel there means the fill is gone and not merely on the other side.
  bar.setFillAmount(0);
  engine->runFrames(1);
  EXPECT_FALSE(lit(pixel({90, 0})));
}

// The column spans y -100 to 100 and design y points up, so half of it ends at y 0. The probes at
// -5 and 5 sit just below and just above that edge.
TEST_F(Widgets, AVerticalFillGrowsFromTheBottom) {
  auto& col = box("Column", {0, 0}, {20, 200});
  col.type = SpriteType::Filled;
  col.fillDirection = FillDirection::Vertical;
  col.setFillAmount(0.5f);
  engine->runFrames(1);
  EXPECT_TRUE(lit(pixel({0, -90})));
  EXPECT_TRUE(lit(pixel({0, -5})));
  EXPECT_FALSE(lit(pixel({0, 5})));
  EXPECT_FALSE(lit(pixel({0, 90})));
}

TEST_F(Widgets, ARadialFillSweepsClockwiseFromTheTop) {
  auto& pie = box("Pie", {0, 0}, {200, 200});
  pie.type = SpriteType::Filled;
  pie.fillDirection = FillDirection::Radial360;
  pie.setFillAmount(0.25f);  // the top-right quarter
  engine->runFrames(1);
  EXPECT_TRUE(lit(pixel({50, 50})));
  EXPECT_FALSE(lit(pixel({-50, 50})));
  EXPECT_FALSE(lit(pixel({50, -50})));
  EXPECT_FALSE(lit(pixel({-50, -50})));
  // 0.6 of a turn is 216 degrees clockwise from the top, which is 36 degrees past the bottom. The
  // point (-10, -80) lies about 187 degrees round and is covered; (-80, -20) lies about 256
  // degrees round and is not.
  pie.setFillAmount(0.6f);  // past half: the bottom-left quarter is still empty
  engine->runFrames(1);
  EXPECT_TRUE(lit(pixel({50, -50})));
  EXPECT_TRUE(lit(pixel({-10, -80})));
  EXPECT_FALSE(lit(pixel({-80, -20})));
  pie.invert = true;  // counter-clockwise: the top-left first
  pie.setFillAmount(0.25f);
  engine->runFrames(1);
  EXPECT_TRUE(lit(pixel({-50, 50})));
  EXPECT_FALSE(lit(pixel({50, 50})));
}

TEST_F(Widgets, ASlicedSpriteKeepsItsBordersAndStretchesItsMiddle) {
  Image img(30, 30);  // a 10-pixel red frame around white
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 30; ++x)
      img.setColor(x, y, (x < 10 || x >= 20 || y < 10 || y >= 20) ? Color(1, 0, 0, 1) : Color::white());
  auto sprite = engine->service<Renderer>().sprites().add("frame", img, {100, {0.5f, 0.5f}, {10, 10, 10, 10}});
  auto& s = box("Frame", {0, 0}, {300, 100});
  s.setSprite(sprite);
  s.type = SpriteType::Sliced;
  engine->runFrames(1);
  // The frame spans x -150 to 150, so -145 is 5 units in, inside the 10-unit border, and -130 is
  // 20 units in. Green tells the two colours apart, since red is high in both.
  SDL_Color border = pixel({-145, 0}), middle = pixel({-130, 0});
  EXPECT_GT(border.r, 200);
  EXPECT_LT(border.g, 60);
  EXPECT_TRUE(lit(middle));  // 20 units in: past the 10-unit border, unlike a plain stretch
  s.type = SpriteType::Simple;
  engine->runFrames(1);
  EXPECT_LT(pixel({-130, 0}).g, 60);  // stretched, the frame is 100 units wide
  // Sizing to the picture replaces the 300 by 100 set above with the image's own 30 by 30 pixels.
  s.sizeToPicture();
  EXPECT_EQ(s.size, Vec2(30, 30));
}

// Window shapes that scale the design by fractions put the nine pieces' edges between pixels; the
// pieces must still meet without a seam line.
TEST_F(Widgets, AStretchedSlicedPanelHasNoSeamInsideItsFlatMiddleAtAnyWindowSize) {
  // The game's panel: a rounded, outlined rectangle whose fill is a vertical gradient.
  ShapeDef shape;
  shape.kind = ShapeKind::RoundedRectangle;
  shape.radius = 14;
  shape.fill = Color(0.17f, 0.2f, 0.26f, 1);
  shape.fillTop = Color(0.21f, 0.25f, 0.32f, 1);
  shape.outlineWidth = 2;
  shape.outlineColor = Color(0.34f, 0.4f, 0.49f, 1);
  SpriteOptions options;
  options.border = {18, 18, 18, 18};
  engine->service<Renderer>().sprites().define("seamless", shape, options);
  auto& group = SceneObject::create("Group", &ui());
  // The fractional offsets of the group and the panel add up to a centre of (-330.07, 168.91), the
  // point looked up on screen below. They keep the edges of the pieces off whole pixels.
  group.transform().setLocalPosition({-333.37f, 171.61f, 0});
  auto& s = box("Panel", {3.3f, -2.7f}, {301.3f, 121.7f}, &group.transform());
  s.setSprite("seamless");
  s.type = SpriteType::Sliced;
  // Each pass reopens the renderer at another size while the fixture keeps its UI root, so the
  // same panel is drawn again at a new scale.
  for (auto [w, h] : {std::pair{1366, 768}, {1024, 768}, {800, 480}, {1280, 720}}) {
    openScreen(w, h);
    engine->runFrames(1);
    // One 32-bit value per pixel in rows of w, which matches the pitch of w * 4 bytes passed to
    // the read. The null rectangle reads the whole target.
    std::vector<Uint32> px(static_cast<size_t>(w) * h);
    ASSERT_EQ(SDL_RenderReadPixels(engine->service<Renderer>().sdl(), nullptr, SDL_PIXELFORMAT_ARGB8888, px.data(),
                                   w * 4),
              0);
    // The panel's flat middle on screen, past its borders, where the pieces meet.
    float k = root->scale();
    Vec2 centre = root->toScreen({-330.07f, 168.91f});
    // Half the panel is 150.65 by 60.85 units. Going in 16 units clears the 14-unit corner radius
    // and the 2-unit outline but stays outside the 18-unit slice border, so the scanned area
    // crosses the joints between the pieces.
    int x0 = static_cast<int>(centre.x - (150.65f - 16) * k), x1 = static_cast<int>(centre.x + (150.65f - 16) * k);
    int y0 = static_cast<int>(centre.y - (60.85f - 16) * k), y1 = static_cast<int>(centre.y + (60.85f - 16) * k);
    int seams = 0;
    // Each pixel is compared with the first one in its own row, because the vertical gradient
    // gives different rows different colours while a row of the fill should be one colour.
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) seams += px[static_cast<size_t>(y) * w + x] != px[static_cast<size_t>(y) * w + x0];
    EXPECT_EQ(seams, 0) << w << "x" << h << ": pixels in a row of the flat middle differ from the row's first";
  }
}

TEST_F(Widgets, AWrappingLabelKeepsItsWidthBreaksLinesAndGrowsInHeight) {
  auto& o = SceneObject::create("Label", &ui());
  auto& l = o.addComponent<Label>();
  l.fontSize = 20;
  l.overflow = LabelOverflow::Wrap;
  l.size.x = 160;
  l.setText("the doll flies over the ramp and lands on its head");
  // The lines are read before a frame has run, so wrapping has to follow from the text, font size
  // and width already set. The height is checked after a frame.
  const auto& lines = l.lines();
  ASSERT_GE(lines.size(), 3u);
  for (const auto& line : lines) EXPECT_LE(engine->service<Renderer>().fonts().measure(line, 20), 160) << line;
  engine->runFrames(1);
  EXPECT_FLOAT_EQ(l.size.x, 160);
  EXPECT_FLOAT_EQ(l.size.y, l.printedSize().y);
  float threeLines = l.size.y;
  // The width stays at 160 from before, so the one short line needs no break and the height has to
  // shrink again, not just grow.
  l.setText("short");
  engine->runFrames(1);
  EXPECT_LT(l.size.y, threeLines);
  EXPECT_EQ(l.lines().size(), 1u);
  // A newline in the text breaks the line even though both words would fit in the width together.
  l.setText("one\ntwo");
  EXPECT_EQ(l.lines(), (std::vector<std::string>{"one", "two"}));
}

TEST_F(Widgets, AFreeLabelTakesTheSizeOfItsTextAndDrawsItInItsColour) {
  auto& o = SceneObject::create("Label", &ui());
  o.transform().setLocalPosition({0, 100, 0});
  // No size is given here, so the width and height checked after the frame come from the text
  // alone.
  UIText& l = o.addComponent<UIText>();
  l.fontSize = 40;
  l.color = Color(1, 1, 0, 1);
  l.setText("HHHH");
  engine->runFrames(1);
  EXPECT_GT(l.size.x, 60);
  EXPECT_NEAR(l.size.y, l.printedSize().y, 1e-3);
  // Where the strokes of the glyphs fall depends on the font, so the test counts yellow samples
  // over a grid of 61 by 16 points around the label instead of probing one pixel. Low blue tells
  // yellow from white.
  int yellow = 0;
  for (int x = -60; x <= 60; x += 2)
    for (int y = 85; y <= 115; y += 2) {
      SDL_Color c = pixel({static_cast<float>(x), static_cast<float>(y)});
      yellow += c.r > 200 && c.g > 200 && c.b < 80;
    }
  EXPECT_GT(yellow, 20);
  // The count is taken after the first frame has drawn the text, so any later increase would mean
  // that unchanged text was rendered again.
  uint64_t renders = engine->service<Renderer>().texts().renders();
  engine->runFrames(30);
  EXPECT_EQ(engine->service<Renderer>().texts().renders(), renders);  // same text: no new render
}

TEST_F(Widgets, AClippingPanelHidesWhatIsOutsideItsRegion) {
  auto& panelObj = SceneObject::create("Panel", &ui());
  auto& panel = panelObj.addComponent<Panel>();
  panel.size = {100, 100};
  panel.clipping = true;
  // The child spans x -150 to 150 and the panel -50 to 50, so 40 is inside both and 80 is inside
  // the child alone. Switching clipping off then lights the same point.
  box("Wide", {0, 0}, {300, 50}, &panelObj.transform(), false);
  engine->runFrames(1);
  EXPECT_TRUE(lit(pixel({40, 0})));
  EXPECT_FALSE(lit(pixel({80, 0})));
  panel.clipping = false;
  engine->runFrames(1);
  EXPECT_TRUE(lit(pixel({80, 0})));
}

TEST_F(Widgets, TheEnginesButtonCallsItsListenersWhileInteractableAndDropsThemAll) {
  // The box is made without a collider, so the taps below can land only if the button can be hit
  // without the test adding one.
  auto& s = box("Button", {0, 0}, {100, 50}, nullptr, false);
  auto& b = s.object().addComponent<Button>();
  int a = 0, c = 0;
  b.onClick.add([&] { ++a; });
  b.onClick.add([&] { ++c; });
  engine->runFrames(1);
  tap({0, 0});
  EXPECT_EQ(a, 1);
  EXPECT_EQ(c, 1);
  // tap() runs two frames, which gives the button time to put its disabled colour on the sprite
  // before the colour is compared.
  b.interactable = false;
  tap({0, 0});
  EXPECT_EQ(a, 1);
  EXPECT_EQ(s.color, b.disabledColor);
  b.interactable = true;
  b.onClick.clear();
  EXPECT_EQ(b.onClick.hasListeners(), false);
  tap({0, 0});
  EXPECT_EQ(a, 1);
}

TEST_F(Widgets, TheSliderHoldsAValueFromZeroToOneShownByItsFillAndSetByTaps) {
  auto& o = SceneObject::create("Slider", &ui());
  auto& slider = o.addComponent<UISlider>();
  slider.size = {200, 20};
  auto& fill = box("Fill", {0, 0}, {200, 20}, &o.transform(), false);
  slider.fill = &fill;
  std::vector<float> seen;
  slider.onValueChanged.add([&](float v) { seen.push_back(v); });
  slider.setValue(0.3f);
  slider.setValue(1.7f);
  EXPECT_FLOAT_EQ(slider.value(), 1);
  // Listeners get the value after it is held to the range, so 1.7 arrives as 1.
  EXPECT_EQ(seen, (std::vector<float>{0.3f, 1}));
  // At one half the fill ends at x 0, between the two probes.
  slider.setValue(0.5f);
  engine->runFrames(1);
  EXPECT_TRUE(lit(pixel({-50, 0})));
  EXPECT_FALSE(lit(pixel({50, 0})));
  // The slider spans x -100 to 100, so a tap at 50 gives (50 + 100) / 200 = 0.75. The later tap at
  // -90 would give 0.05 if the slider still took input.
  tap({50, 0});  // three quarters along
  EXPECT_NEAR(slider.value(), 0.75f, 0.01f);
  slider.interactable = false;
  tap({-90, 0});
  EXPECT_NEAR(slider.value(), 0.75f, 0.01f);
}

TEST_F(Widgets, AnImagesOverrideSpriteShowsInsteadOfItsSpriteUntilCleared) {
  auto& o = SceneObject::create("Image", &ui());
  auto& img = o.addComponent<UIImage>();
  img.size = {100, 100};
  Image red(4, 4), blue(4, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) {
      red.setColor(x, y, Color(1, 0, 0, 1));
      blue.setColor(x, y, Color(0, 0, 1, 1));
    }
  auto& lib = engine->service<Renderer>().sprites();
  img.setSprite(lib.add("red", red));
  // Both sprites are set before the first frame, so the blue pixel shows that the override wins
  // and not that it was merely drawn first.
  img.setOverrideSprite(lib.add("blue", blue));
  engine->runFrames(1);
  EXPECT_GT(pixel({0, 0}).b, 200);
  // An empty pointer clears the override, and the sprite set earlier shows again without being set
  // a second time.
  img.setOverrideSprite(std::shared_ptr<Sprite>());
  engine->runFrames(1);
  EXPECT_GT(pixel({0, 0}).r, 200);
  EXPECT_EQ(img.spriteName(), "red");
}

}  // namespace
}  // namespace tumble::testing
