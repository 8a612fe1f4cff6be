/*
 * Owns the drawing target, the SDL renderer and the sprite, font and text caches, and draws each
 * frame with them. open chooses an offscreen GL window, a software surface or a visible window,
 * with software as the fallback where acceleration fails; close releases it all again. draw lets
 * the passes announce what they cover, clears, draws the drawables through the main camera by
 * sorting order, then the passes, and presents. Drawables and passes are held as plain pointers,
 * so they have to be removed before they are destroyed.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Drawable.h"
#include "engine/render/PictureFile.h"
#include "engine/render/VideoStart.h"

namespace tumble {

// texts_ is built on *fonts_, so fonts_ has to be initialised first. Members are initialised in
// the order the class declares them, not in the order written here.
Renderer::Renderer()
    : sprites_(std::make_unique<SpriteLibrary>()),
      fonts_(std::make_unique<Fonts>()),
      texts_(std::make_unique<TextCache>(*fonts_)) {}

Renderer::~Renderer() { close(); }

bool Renderer::open(const RendererConfig& config) {
  // Reopening starts from nothing, so a leftover renderer_ can't be taken for a new one in the
  // tests below.
  close();
  config_ = config;
  width_ = config.width;
  height_ = config.height;
  if (config.width < 1 || config.height < 1) {
    logLine("renderer: the size must be at least 1 x 1 pixels");
    return false;
  }
  fonts_->setPath(config.fontPath);
  // One SDL_RenderGeometry call per batch instead of one per quad.
  SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
  if (config.headless && config.offscreenGl && !openOffscreenGl()) {
    logLine(std::string("renderer: no offscreen GL driver (") + SDL_GetError() + "), drawing in software");
    // The window goes before the video driver that made it. Video is shut down only if
    // openOffscreenGl started it; then the software branch below takes over.
    window_.reset();
    if (offscreenStarted_) SDL_VideoQuit();
    offscreenStarted_ = false;
  }
  // renderer_ is already set here only if the offscreen GL driver worked.
  if (config.headless && !renderer_) {
    surface_.reset(SDL_CreateRGBSurfaceWithFormat(0, config.width, config.height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!surface_) {
      logLine(std::string("renderer: cannot make a drawing surface: ") + SDL_GetError());
      return false;
    }
    // This renderer draws into surface_, which therefore has to outlive it; close resets them in
    // that order.
    renderer_.reset(SDL_CreateSoftwareRenderer(surface_.get()));
  } else if (!config.headless) {
    // Video that is already running is used as it is. videoStarted_ records that it was started
    // here, so close shuts down only what open began.
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
      if (!startVideo()) {
        logLine(std::string("renderer: no display: ") + SDL_GetError());
        return false;
      }
      videoStarted_ = true;
    }
    Uint32 flags = SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    // This mode keeps the desktop's resolution, so the size drawn at can differ from the
    // configured one; updateSize below picks up the real one.
    if (config.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_.reset(SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, config.width,
                                   config.height, flags));
    if (!window_) {
      logLine(std::string("renderer: cannot open a window: ") + SDL_GetError());
      close();
      return false;
    }
    fullscreen_ = config.fullscreen;
    Uint32 rflags = SDL_RENDERER_ACCELERATED | (config.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    renderer_.reset(SDL_CreateRenderer(window_.get(), -1, rflags));
    if (!renderer_) {
      logLine(std::string("renderer: no accelerated renderer (") + SDL_GetError() + "), drawing in software");
      renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE));
    }
  }
  if (!renderer_) {
    logLine(std::string("renderer: cannot make a renderer: ") + SDL_GetError());
    close();
    return false;
  }
  SDL_SetRenderDrawBlendMode(renderer_.get(), SDL_BLENDMODE_BLEND);
  updateSize();
  fonts_->available();  // says at start, once, when the font is missing
  return true;
}

bool Renderer::openOffscreenGl() {
  // The driver is named, not hinted: the environment's choice (the dummy driver of tests) stays
  // that of everything else.
  if (SDL_WasInit(SDL_INIT_VIDEO)) {
    const char* driver = SDL_GetCurrentVideoDriver();
    // A video driver that is already running can't be swapped here, so only a running offscreen
    // one will do. The SDL error is set by hand because open logs SDL_GetError as the reason.
    if (!driver || std::string(driver) != "offscreen") {
      SDL_SetError("the video driver is %s", driver ? driver : "none");
      return false;
    }
  } else {
    if (SDL_VideoInit("offscreen") != 0) return false;
    offscreenStarted_ = true;
  }
  window_.reset(SDL_CreateWindow(config_.title.c_str(), 0, 0, config_.width, config_.height,
                                 SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL));
  if (!window_) return false;
  renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_ACCELERATED));
  return renderer_ != nullptr;
}

bool Renderer::drawsWithGl() const {
  SDL_RendererInfo info{};
  // Judged by the absence of the software flag; false as well when nothing is open or SDL can't
  // describe the renderer.
  return renderer_ && SDL_GetRendererInfo(renderer_.get(), &info) == 0 && !(info.flags & SDL_RENDERER_SOFTWARE);
}

// Looking up a new path inserts an empty entry, filled once on first use. The Fonts is made first
// because its TextCache is built on it.
Renderer::OtherFont& Renderer::otherFont(const std::string& path) {
  OtherFont& f = otherFonts_[path];
  if (!f.fonts) {
    f.fonts = std::make_unique<Fonts>(path);
    f.texts = std::make_unique<TextCache>(*f.fonts);
  }
  return f;
}

// The main font's own path leads to the main Fonts, so it isn't loaded a second time as another
// font; texts follows the same rule, so the two stay paired.
Fonts& Renderer::fonts(const std::string& path) {
  return path.empty() || path == fonts_->path() ? *fonts_ : *otherFont(path).fonts;
}

TextCache& Renderer::texts(const std::string& path) {
  return path.empty() || path == fonts_->path() ? *texts_ : *otherFont(path).texts;
}

// Textures belong to the SDL renderer and go with it, so the caches let go of theirs first; then
// the renderer, its surface or window, and video last. The caches themselves stay for the next
// open, and a repeated call finds nothing left to release.
void Renderer::close() {
  texts_->clear();
  for (auto& [path, f] : otherFonts_) f.texts->clear();
  sprites_->releaseTextures();
  renderer_.reset();
  surface_.reset();
  window_.reset();
  // SDL_VideoQuit matches the direct SDL_VideoInit in openOffscreenGl, which bypasses SDL's count
  // of subsystem users.
  if (offscreenStarted_) {
    SDL_VideoQuit();
    offscreenStarted_ = false;
  }
  if (videoStarted_) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    videoStarted_ = false;
  }
}

// With no engine or no renderer service it answers 1280 x 720, so callers get a nonzero size even
// then.
Vec2 Renderer::screenSize() {
  Engine* e = Engine::currentOrNull();
  Renderer* r = e ? e->findService<Renderer>() : nullptr;
  return r ? Vec2(static_cast<float>(r->width()), static_cast<float>(r->height())) : Vec2(1280, 720);
}

// Takes the size in output pixels, which on a high-density display can be larger than the
// window's: 1280 x 720 may give 2560 x 1440. If the query fails or reports zero, the last known
// size stays.
void Renderer::updateSize() {
  int w = 0, h = 0;
  if (renderer_ && SDL_GetRendererOutputSize(renderer_.get(), &w, &h) == 0 && w > 0 && h > 0) {
    width_ = w;
    height_ = h;
  }
}

void Renderer::setFullscreen(bool on) {
  if (!window_ || on == fullscreen_) return;
  if (SDL_SetWindowFullscreen(window_.get(), on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    logLine(std::string("renderer: cannot switch full screen: ") + SDL_GetError());
    return;
  }
  // Changed only after SDL has switched, so a failed attempt can be repeated and isn't stopped by
  // the test at the top.
  fullscreen_ = on;
}

// Gives the size in window units, the same that setWindowSize takes, not the output pixels of
// width_ and height_. Without a window, or in full screen, w and h are left untouched.
bool Renderer::windowedSize(int& w, int& h) const {
  if (!window_ || fullscreen_) return false;
  SDL_GetWindowSize(window_.get(), &w, &h);
  return w > 0 && h > 0;
}

void Renderer::setWindowSize(int w, int h) {
  if (!window_ || fullscreen_) return;
  SDL_SetWindowSize(window_.get(), w, h);
  SDL_SetWindowPosition(window_.get(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
  updateSize();
}

void Renderer::setIcon(const Image& icon) {
  if (!window_ || icon.empty()) return;
  // The surface only borrows the icon's pixels. SDL keeps its own copy for the window, so neither
  // has to outlive this call.
  SurfaceHandle surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(icon.rgba.data()), icon.width,
                                                           icon.height, 32, icon.width * 4, SDL_PIXELFORMAT_RGBA32));
  if (!surface) {
    logLine(std::string("renderer: cannot make the window icon: ") + SDL_GetError());
    return;
  }
  SDL_SetWindowIcon(window_.get(), surface.get());
}

// A pose provider, when set, replaces the transform's own pose for all who ask here.
DrawPose Renderer::poseOf(const Transform& t) const {
  if (poseProvider_) return poseProvider_(t);
  return {t.position(), t.rotation(), t.lossyScale()};
}

void Renderer::addDrawable(Drawable& d) {
  // A second entry would draw the object twice a frame. The check is gone in builds without
  // asserts.
  assert(std::find(drawables_.begin(), drawables_.end(), &d) == drawables_.end() &&
         "Renderer::addDrawable: added twice");
  drawables_.push_back(&d);
}

void Renderer::removeDrawable(Drawable& d) { std::erase(drawables_, &d); }

void Renderer::addPass(DrawPass& p) {
  passes_.push_back(&p);
  // Passes with equal order keep the order they were added in. Sorting happens only here, so a
  // pass whose passOrder changes later keeps its place until another is added.
  std::stable_sort(passes_.begin(), passes_.end(),
                   [](DrawPass* a, DrawPass* b) { return a->passOrder() < b->passOrder(); });
}

void Renderer::removePass(DrawPass& p) { std::erase(passes_, &p); }

void Renderer::draw() {
  if (!renderer_) return;
  // Frames skipped ahead (or caught up by the window) are not shown; the last drawn stays on the screen.
  if (Engine* e = Engine::currentOrNull(); e && e->pacing().skipAhead) return;
  updateSize();
  SDL_Renderer* r = renderer_.get();
  Camera* camera = Camera::main();
  DrawList list(r);
  // Looped over as a copy, so a pass that adds or removes passes while it runs doesn't disturb the
  // loops; such a change shows from the next frame.
  std::vector<DrawPass*> passes(passes_);
  cover_ = {};
  // Asked before anything is drawn, because the dimming they set applies to the background and the
  // drawables beneath them.
  for (DrawPass* p : passes) p->coverAhead(*this, cover_);
  list.setTint(cover_.dim);
  SDL_Color bg = list.tinted(DrawList::toSdl(camera ? camera->background : clearColor_), false);
  SDL_RenderSetClipRect(r, nullptr);
  SDL_SetRenderDrawColor(r, bg.r, bg.g, bg.b, 255);
  SDL_RenderClear(r);
  stats_ = {};
  if (camera) {
    // Back to front by sorting order; equal orders keep the order they were enabled in.
    sorted_ = drawables_;
    // Sorted afresh each frame, so a changed sortingOrder counts from the next draw; drawables_
    // itself keeps the order of adding.
    std::stable_sort(sorted_.begin(), sorted_.end(),
                     [](Drawable* a, Drawable* b) { return a->sortingOrder < b->sortingOrder; });
    for (Drawable* d : sorted_) {
      d->drawTo(list, *camera, *this);
      ++stats_.drawables;
    }
  }
  for (DrawPass* p : passes) p->drawPass(list, *this);
  list.setTint(std::nullopt);
  list.setClip(std::nullopt);
  // Sends what is still batched; it has to come before the statistics are read and before the
  // frame is presented.
  list.flush();
  stats_.drawCalls = list.drawCalls();
  // Average number of times each pixel was filled: 1,843,200 filled pixels on a 1280 x 720 frame
  // give 2.
  if (width_ > 0 && height_ > 0) stats_.overdraw = list.filledPixels() / (static_cast<double>(width_) * height_);
  SDL_RenderPresent(r);
}

void Renderer::endFrame() {
  sprites_->endFrame();
  texts_->endFrame();
  for (auto& [path, f] : otherFonts_) f.texts->endFrame();
}

// `out` has to hold `stride` bytes for each of the height_ rows, with a stride of at least width_
// * 4. Unlike saveScreenshot, it reports failure only through `why` and logs nothing.
bool Renderer::readPixels(uint8_t* out, int stride, std::string* why) {
  if (!renderer_) {
    if (why) *why = "nothing is drawn";
    return false;
  }
  if (SDL_RenderReadPixels(renderer_.get(), nullptr, SDL_PIXELFORMAT_ARGB8888, out, stride) != 0) {
    if (why) *why = std::string("cannot read the frame: ") + SDL_GetError();
    return false;
  }
  return true;
}

bool Renderer::saveScreenshot(const std::string& path, std::string* why) {
  if (!renderer_) {
    logLine("screenshot: nothing is drawn (the renderer is not open)");
    if (why) *why = "nothing is drawn";
    return false;
  }
  // Sized by the last updateSize, which draw calls at the start of each frame it shows.
  Image shot(width_, height_);
  if (SDL_RenderReadPixels(renderer_.get(), nullptr, SDL_PIXELFORMAT_RGBA32, shot.rgba.data(), width_ * 4) != 0) {
    logLine(std::string("screenshot: cannot read the frame: ") + SDL_GetError());
    if (why) *why = std::string("cannot read the frame: ") + SDL_GetError();
    return false;
  }
  // A frame is opaque; the pixels' alpha is whatever blending left there.
  for (size_t i = 3; i < shot.rgba.size(); i += 4) shot.rgba[i] = 0xFF;
  std::string error;
  bool saved = writePng(shot, path, &error);
  if (!saved) {
    logLine("screenshot: cannot write " + path + ": " + error);
    if (why) *why = error;
    return false;
  }
  return true;
}

}  // namespace tumble
