#pragma once
// The drawing service: a window (resizable, high-DPI, vsync, full screen on request) or, headless,
// a software surface with no window that the same frame is drawn into. Each frame it clears to the
// main camera's background, draws the world's drawables back to front by sorting order, then the
// passes laid over it (the UI), and presents. Until `open` is called it draws nothing, so scenes
// with sprites run in tests without a display.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Math.h"
#include "engine/render/DrawList.h"
#include "engine/render/Fonts.h"
#include "engine/render/Image.h"
#include "engine/render/SdlHandles.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/TextCache.h"

namespace tumble {

class Camera;
class Drawable;
class Transform;

struct RendererConfig {
  int width = 1280;  ///< window points, or surface pixels when headless
  int height = 720;
  bool headless = true;  ///< draw into a software surface, no window
  /// Headless, draw through the system's GL driver in a hidden window of SDL's offscreen video
  /// driver instead (several times faster for large frames: video clips); in software when
  /// there is none, with a log line.
  bool offscreenGl = false;
  bool fullscreen = false;
  bool vsync = true;
  std::string title = "Tumble";
  std::string fontPath = Fonts::kDefaultPath;
};

/// Where a drawable is drawn this frame.
struct DrawPose {
  Vec3 position;
  Quat rotation;
  Vec3 scale{1, 1, 1};
};
/// Gives the pose to draw an object at. The physics module installs one that interpolates bodies
/// between their last two steps; the default is the transform's own world pose.
using PoseProvider = std::function<DrawPose(const Transform&)>;

/// What the passes will lay over a frame, told before anything of it is drawn.
struct FrameCover {
  /// The colour of a translucent layer over the whole frame: what comes before it is drawn through
  /// it (`DrawList::setTint`) and the pass, reaching the layer, lifts the tint instead of drawing
  /// it, so the pixels are filled once, not twice.
  std::optional<Color> dim;
  /// Screen rectangles the passes cover with opaque pixels: the world under them need not be drawn.
  std::vector<SDL_Rect> hidden;
};

/// Something drawn over the world each frame, after the drawables (the UI toolkit is one).
class DrawPass {
 public:
  virtual ~DrawPass() = default;
  virtual void drawPass(DrawList& list, class Renderer& renderer) = 0;
  /// Asked before anything of the frame is drawn: adds to `cover` what this pass will lay over it.
  /// Only the first pass that gives a dim has it folded in.
  virtual void coverAhead(class Renderer& renderer, FrameCover& cover) {
    (void)renderer;
    (void)cover;
  }
  /// Lower draws first.
  virtual int passOrder() const { return 0; }
};

class Renderer : public EngineService {
 public:
  Renderer();
  ~Renderer() override;

  /// Opens the window or the headless surface; false, with a log line saying why, on failure.
  bool open(const RendererConfig& config);
  void close();
  bool isOpen() const { return renderer_ != nullptr; }
  bool headless() const { return config_.headless; }
  /// Size of the drawing surface in pixels (the window's pixels, larger than its points on a
  /// high-DPI screen); the configured size while closed.
  int width() const { return width_; }
  int height() const { return height_; }
  /// The screen size of the current engine's renderer, or 1280 × 720 when there is none.
  static Vec2 screenSize();

  void setFullscreen(bool on);
  /// The window's size in points when it is not full screen (what to open it at next time).
  bool windowedSize(int& w, int& h) const;
  /// Resizes the window (points); does nothing headless or in full screen.
  void setWindowSize(int w, int h);
  /// The window's icon (straight-alpha RGBA); does nothing headless.
  void setIcon(const Image& icon);
  bool fullscreen() const { return fullscreen_; }
  void toggleFullscreen() { setFullscreen(!fullscreen_); }
  /// Colour of the frame where no camera is.
  void setClearColor(const Color& c) { clearColor_ = c; }

  SDL_Renderer* sdl() const { return renderer_.get(); }
  SpriteLibrary& sprites() { return *sprites_; }
  Fonts& fonts() { return *fonts_; }
  TextCache& texts() { return *texts_; }
  /// Another font file, opened on first use and kept while the renderer lives; an empty path, or
  /// the configured font's, is the default font.
  Fonts& fonts(const std::string& path);
  /// The text textures of the font in `path` (as `fonts(path)`).
  TextCache& texts(const std::string& path);

  void setPoseProvider(PoseProvider provider) { poseProvider_ = std::move(provider); }
  DrawPose poseOf(const Transform& t) const;

  /// Drawables register while enabled; passes while they exist. Neither is owned.
  void addDrawable(Drawable& d);
  void removeDrawable(Drawable& d);
  void addPass(DrawPass& p);
  void removePass(DrawPass& p);

  /// Reads the last drawn frame as SDL's ARGB8888 pixels (bytes B, G, R, A), rows `stride` bytes
  /// apart, into `out` (width() x height()); false with `why` when it can't.
  bool readPixels(uint8_t* out, int stride, std::string* why = nullptr);
  /// Whether frames are drawn through a GL driver (a window's, or offscreen's) rather than in software.
  bool drawsWithGl() const;
  /// Writes the last drawn frame as a PNG; false, with a log line and `why`, when it can't (also
  /// when the disk takes only part of it).
  bool saveScreenshot(const std::string& path, std::string* why = nullptr);

  struct FrameStats {
    int drawCalls = 0;  ///< SDL_RenderGeometry calls
    int drawables = 0;  ///< world drawables visited
    /// Pixels the frame's triangles covered, in screens (1: each pixel once on average).
    double overdraw = 0;
  };
  const FrameStats& lastFrame() const { return stats_; }
  /// What the passes told they will lay over the frame being drawn.
  const FrameCover& frameCover() const { return cover_; }

  void draw() override;
  void endFrame() override;
  int order() const override { return 100; }

 private:
  void updateSize();
  RendererConfig config_;
  WindowHandle window_;
  SurfaceHandle surface_;
  bool videoStarted_ = false;
  bool offscreenStarted_ = false;  // SDL's offscreen video driver, started for an offscreen GL frame
  bool openOffscreenGl();
  int width_ = 1280, height_ = 720;
  bool fullscreen_ = false;
  Color clearColor_{0.1f, 0.1f, 0.12f, 1};
  std::unique_ptr<SpriteLibrary> sprites_;
  std::unique_ptr<Fonts> fonts_;
  std::unique_ptr<TextCache> texts_;
  struct OtherFont {
    std::unique_ptr<Fonts> fonts;
    std::unique_ptr<TextCache> texts;
  };
  OtherFont& otherFont(const std::string& path);
  std::map<std::string, OtherFont> otherFonts_;
  PoseProvider poseProvider_;
  std::vector<Drawable*> drawables_;
  std::vector<Drawable*> sorted_;
  std::vector<DrawPass*> passes_;
  FrameStats stats_;
  FrameCover cover_;
  RendererHandle renderer_;  // last: destroyed first, after the textures it made are freed
};

}  // namespace tumble
