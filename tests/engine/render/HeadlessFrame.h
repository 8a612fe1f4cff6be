#pragma once
// A test engine with the renderer open on a small headless surface, and a way to read the pixels
// of the frame last drawn.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

namespace tumble::testing {

struct Rgba {
  int r, g, b, a;
};

class HeadlessFrame : public ::testing::Test {
 protected:
  /// Opens a `width` × `height` surface and a camera with half height `cameraSize` at the origin.
  void open(int width, int height, float cameraSize = 5) {
    RendererConfig c;
    c.width = width;
    c.height = height;
    ASSERT_TRUE(renderer().open(c));
    auto& cam = SceneObject::create("Camera");
    camera = &cam.addComponent<Camera>();
    camera->size = cameraSize;
    camera->background = Color::black();
  }
  Renderer& renderer() { return engine->service<Renderer>(); }
  Rgba pixel(int x, int y) {
    Uint32 p = 0;
    SDL_Rect r{x, y, 1, 1};
    SDL_RenderReadPixels(renderer().sdl(), &r, SDL_PIXELFORMAT_ARGB8888, &p, 4);
    return {static_cast<int>((p >> 16) & 255), static_cast<int>((p >> 8) & 255), static_cast<int>(p & 255),
            static_cast<int>(p >> 24)};
  }
  static void expectNear(Rgba got, Rgba want, int tolerance = 3) {
    EXPECT_NEAR(got.r, want.r, tolerance);
    EXPECT_NEAR(got.g, want.g, tolerance);
    EXPECT_NEAR(got.b, want.b, tolerance);
  }

  std::unique_ptr<Engine> engine = std::make_unique<Engine>();
  Camera* camera = nullptr;
};

}  // namespace tumble::testing
