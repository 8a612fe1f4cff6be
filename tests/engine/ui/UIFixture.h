#pragma once
// A test engine with a headless 1280 × 720 surface, input, and a UI root at design size, so one
// design unit is one pixel and design (x, y) is the screen pixel (640 + x, 360 - y).
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UICollider.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UISystem.h"

namespace tumble::testing {

class UIFixture : public ::testing::Test {
 protected:
  void SetUp() override { openScreen(1280, 720); }
  void openScreen(int w, int h) {
    RendererConfig c;
    c.width = w;
    c.height = h;
    ASSERT_TRUE(engine->service<Renderer>().open(c));
    if (!root) root = &SceneObject::create("UI Root").addComponent<UIRoot>();
  }
  Transform& ui() { return root->transform(); }
  Input& input() { return engine->service<Input>(); }
  UISystem& system() { return engine->service<UISystem>(); }

  /// A white sprite widget at design position `at`, optionally taking taps.
  UISprite& box(const std::string& name, Vec2 at, Vec2 size, Transform* parent = nullptr, bool collider = true) {
    auto& o = SceneObject::create(name, parent ? parent : &ui());
    o.transform().setLocalPosition({at.x, at.y, 0});
    auto& s = o.addComponent<UISprite>();
    s.setSprite(engine->service<Renderer>().sprites().white());
    s.size = size;
    if (collider) o.addComponent<UICollider>();
    return s;
  }
  static Vec2 screen(Vec2 design) { return {640 + design.x, 360 - design.y}; }
  /// Presses at `design`, then releases there one frame later.
  void tap(Vec2 design) {
    input().simulatePointerDown(screen(design));
    engine->runFrames(1);
    input().simulatePointerUp(screen(design));
    engine->runFrames(1);
  }
  SDL_Color pixel(Vec2 design) {
    Vec2 p = screen(design);
    Uint32 v = 0;
    SDL_Rect r{static_cast<int>(p.x), static_cast<int>(p.y), 1, 1};
    SDL_RenderReadPixels(engine->service<Renderer>().sdl(), &r, SDL_PIXELFORMAT_ARGB8888, &v, 4);
    return {static_cast<Uint8>(v >> 16), static_cast<Uint8>(v >> 8), static_cast<Uint8>(v), 255};
  }

  std::unique_ptr<Engine> engine = std::make_unique<Engine>();
  UIRoot* root = nullptr;
};

}  // namespace tumble::testing
