/*
 * Collects the time figures of each frame and turns them into a text summary and an overlay drawn
 * over the game. The caller hands frame() the figures once a frame is drawn; they go into lists
 * for the whole session and, when the screen has a name, into lists for that screen. Medians and
 * percentiles are worked out from these lists only when asked for. The object is a pass of the
 * engine's renderer from construction to destruction, so the engine must outlive it.
 */
#include "app/FrameStats.h"

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "engine/core/Engine.h"
#include "engine/render/DrawList.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/TextCache.h"

namespace {
std::string fixed(double value, int decimals) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, value);
  return buf;
}

double percentileOf(const std::vector<float>& values, double fraction) {
  if (values.empty()) return 0;
  std::vector<float> sorted(values);
  // The index is the fraction of the count, cut down: four values at 0.5 give index 2, the upper
  // of the middle two. The min keeps a fraction of 1 on the last value.
  size_t at = std::min(sorted.size() - 1, static_cast<size_t>(fraction * static_cast<double>(sorted.size())));
  // This puts the right value at that index without a full sort, and working on a copy leaves the
  // recorded order untouched.
  std::nth_element(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(at), sorted.end());
  return sorted[at];
}
}  // namespace

FrameStats::FrameStats(tumble::Engine& engine, std::function<std::string()> screenOf)
    : engine_(engine), screenOf_(std::move(screenOf)), firstStep_(engine.time().fixedStepCount) {
  engine_.service<tumble::Renderer>().addPass(*this);
}

FrameStats::~FrameStats() {
  // The renderer may be gone by now, hence a lookup that can find nothing.
  if (auto* r = engine_.findService<tumble::Renderer>()) r->removePass(*this);
}

void FrameStats::frame(double milliseconds, double processorMs) {
  frameMs_.push_back(static_cast<float>(milliseconds));
  processorMs_.push_back(static_cast<float>(processorMs));
  if (std::string name = screenOf_ ? screenOf_() : std::string(); !name.empty()) {
    Screen& screen = screens_[name];
    // These are the figures of the renderer's last drawn frame, so frame() has to come after the
    // drawing it records.
    const tumble::Renderer::FrameStats& drawn = engine_.service<tumble::Renderer>().lastFrame();
    screen.processorMs.push_back(static_cast<float>(processorMs));
    screen.overdraw.push_back(static_cast<float>(drawn.overdraw));
    screen.drawCalls.push_back(static_cast<float>(drawn.drawCalls));
  }
  seconds_ += milliseconds / 1000;
  overlayAge_ += milliseconds / 1000;
}

double FrameStats::processorMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1000 + static_cast<double>(t.tv_nsec) / 1e6;
}

double FrameStats::percentile(double fraction) const { return percentileOf(frameMs_, fraction); }

double FrameStats::runProcessorMedian() const {
  auto run = screens_.find(kRun);
  return run == screens_.end() ? 0 : percentileOf(run->second.processorMs, 0.5);
}

double FrameStats::physicsStepsPerSecond() const {
  return seconds_ > 0 ? static_cast<double>(engine_.time().fixedStepCount - firstStep_) / seconds_ : 0;
}

double FrameStats::peakMemoryMB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

std::string FrameStats::summary() const {
  std::string out = "frames: " + std::to_string(frameMs_.size()) + "\nframe time median: " + fixed(percentile(0.5), 2) +
                    " ms\nframe time 99th percentile: " + fixed(percentile(0.99), 2) +
                    " ms\nframe processor time median: " + fixed(percentileOf(processorMs_, 0.5), 2) + " ms\n";
  // The loop below names only screens that were seen, so a session without a run gets its line
  // here.
  if (!screens_.count(kRun)) out += "frame processor time median in a run: 0.00 ms (0 frames)\n";
  for (const auto& [name, screen] : screens_) {
    out += "frame processor time median in " + name + ": " + fixed(percentileOf(screen.processorMs, 0.5), 2) + " ms (" +
           std::to_string(screen.processorMs.size()) + " frames)\n";
    out += "overdraw median in " + name + ": " + fixed(percentileOf(screen.overdraw, 0.5), 2) + " screens\n";
    out += "draw calls median in " + name + ": " + fixed(percentileOf(screen.drawCalls, 0.5), 0) + "\n";
  }
  return out + "physics steps per second: " + fixed(physicsStepsPerSecond(), 1) + "\npeak memory: " +
         fixed(peakMemoryMB(), 1) + " MB\n";
}

std::string FrameStats::lastFrameLines(const tumble::Renderer& renderer) {
  const tumble::Renderer::FrameStats& f = renderer.lastFrame();
  return "overdraw: " + fixed(f.overdraw, 2) + " screens\ndraw calls: " + std::to_string(f.drawCalls) + "\n";
}

void FrameStats::drawPass(tumble::DrawList& list, tumble::Renderer& renderer) {
  if (!overlay_) return;
  // A new text is a new texture: refresh a few times a second, not every frame.
  if (overlayAge_ >= 0.25) {
    overlayAge_ = 0;
    double median = percentile(0.5);
    // A median of 16.7 ms shows as 60 fps.
    overlayText_ = fixed(median > 0 ? 1000 / median : 0, 0) + " fps  " + fixed(median, 1) + " ms  p99 " +
                   fixed(percentile(0.99), 1) + " ms  physics " + fixed(physicsStepsPerSecond(), 0) + "/s  " +
                   fixed(peakMemoryMB(), 0) + " MB";
  }
  const tumble::TextTexture* text = renderer.texts().get(renderer.sdl(), {overlayText_}, 18, tumble::TextAlign::Left);
  if (!text) return;
  // One point in the middle of the white sprite fills the box, so its colour is the given one
  // alone.
  const tumble::Sprite& white = *renderer.sprites().white();
  tumble::Vec2 mid = white.uv(0.5f, 0.5f);
  // The box is 12 wider and 8 higher than the text, which leaves 6 at each side and 4 above and
  // below.
  list.rect(white.texture(renderer.sdl()), 4, 4, static_cast<float>(text->width) + 12,
            static_cast<float>(text->height) + 8, mid, mid, {0, 0, 0, 0.6f});
  list.rect(text->texture.get(), 10, 8, static_cast<float>(text->width), static_cast<float>(text->height), {0, 0},
            {1, 1}, {1, 1, 1, 1});
}
