// What the UI lays over the frame is told before anything is drawn: a dim over the whole screen is
// folded into what lies beneath it (each pixel filled once, looking as if the dim were drawn), and
// the opaque middle of a card hides the world under it.
#include <gtest/gtest.h>

#include <cstdlib>

#include "UIFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Drawable.h"

namespace tumble::testing {
namespace {

/// A world drawing of one opaque colour over the whole screen that leaves out what the passes hide.
class FilledWorld : public Drawable {
 public:
  SDL_Color colour{200, 100, 50, 255};
  std::vector<SDL_Rect> seenHidden;
  void drawTo(DrawList& list, const Camera&, Renderer& renderer) override {
    seenHidden = renderer.frameCover().hidden;
    const Sprite& white = *renderer.sprites().white();
    Vec2 mid = white.uv(0.5f, 0.5f);
    list.rect(white.texture(renderer.sdl()), 0, 0, 1280, 720, mid, mid,
              {colour.r / 255.0f, colour.g / 255.0f, colour.b / 255.0f, 1});
  }
};

class UIFrameCover : public UIFixture {
 protected:
  void SetUp() override {
    UIFixture::SetUp();
    SceneObject::create("Camera").addComponent<Camera>();
    ground = &SceneObject::create("FilledWorld").addComponent<FilledWorld>();
  }
  FilledWorld* ground = nullptr;
};

TEST_F(UIFrameCover, AFullScreenDimIsFoldedIntoWhatItCoversAndLooksTheSame) {
  auto& dim = box("Dim", {0, 0}, {4000, 4000});
  dim.color = {0, 0, 0, 0.5f};
  auto& button = box("Button", {-300, 0}, {100, 60});
  button.color = {0.2f, 0.8f, 0.2f, 1};
  // The button is drawn after the dim: it is not dimmed.
  engine->runFrames(1);
  SDL_Color under = pixel({200, 200}), over = pixel({-300, 0});
  EXPECT_NEAR(under.r, 100, 2);
  EXPECT_NEAR(under.g, 50, 2);
  EXPECT_NEAR(under.b, 25, 2);
  EXPECT_NEAR(over.g, 204, 2);
  const double overdraw = engine->service<Renderer>().lastFrame().overdraw;
  EXPECT_LT(overdraw, 1.05) << "the dim fills no pixel of its own";
  // Dimmed under a translucent layer it is no longer plain: then it is drawn over the world.
  dim.color = {0, 0, 0, 1};
  engine->runFrames(1);
  EXPECT_NEAR(pixel({200, 200}).r, 0, 2);
}

TEST_F(UIFrameCover, TheOpaqueMiddleOfASpriteIsHiddenWorld) {
  auto& card = box("Card", {0, 0}, {400, 200});
  auto& glass = box("Glass", {300, 0}, {100, 100});
  glass.color = {1, 1, 1, 0.5f};
  engine->runFrames(1);
  ASSERT_EQ(ground->seenHidden.size(), 1u) << "the translucent one hides nothing";
  const SDL_Rect& r = ground->seenHidden[0];
  // The card covers screen 440..840 x 260..460; a pixel short of each edge.
  EXPECT_NEAR(r.x, 441, 1);
  EXPECT_NEAR(r.x + r.w, 839, 1);
  EXPECT_NEAR(r.y, 261, 1);
  EXPECT_NEAR(r.y + r.h, 459, 1);
  card.color = {1, 1, 1, 0.99f};
  engine->runFrames(1);
  EXPECT_TRUE(ground->seenHidden.empty()) << "a card fading in hides nothing yet";
}

}  // namespace
}  // namespace tumble::testing
