/*
 * Draws score series as a line plot through a short-lived engine and saves the picture.
 * writeScorePlot works out the ranges of both axes and their tick steps first, then hands them to
 * a PlotPass, which draws everything in one frame. The pass maps data to pixels with px and py,
 * and paints from back to front: grid, bands, lines, axes, then texts. Its ranges must not be
 * empty, since the mapping divides by their length; writeScorePlot widens them beforehand.
 */
#include "app/ScorePlot.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"

namespace {

using tumble::Color;
using tumble::DrawList;
using tumble::Renderer;
using tumble::TextAlign;
using tumble::Vec2;

const Color kBackground{1, 1, 1, 1};
const Color kInk{0.13f, 0.13f, 0.15f, 1};
const Color kGridLine{0.88f, 0.89f, 0.91f, 1};
constexpr float kLineWidth = 3;
// Also the margin by which the clip is widened around the plot area, so a larger marker still
// fits.
constexpr float kMarkerSize = 7;
// Light enough for the grid and overlapping bands to show through.
constexpr float kBandAlpha = 0.16f;

Color seriesColor(size_t i) {
  // Each byte becomes a share of 255: 0x1f77b4 gives 31, 119 and 180 over 255.
  uint32_t rgb = kSeriesColors[i % kSeriesColors.size()];
  return {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f, 1};
}

/// A step of 1, 2 or 5 times a power of ten that cuts `range` into about `parts`.
double niceStep(double range, int parts) {
  // `range` must be above zero for the logarithm. For a range of 0.9 in 10 parts, raw is 0.09, the
  // magnitude 0.01 and f about 9, which rounds up to 10: a step of 0.1.
  double raw = range / parts;
  double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
  double f = raw / magnitude;
  return (f < 1.5 ? 1 : f < 3 ? 2 : f < 7 ? 5 : 10) * magnitude;
}

std::string tickText(double v, double step) {
  if (step >= 1) return fmt::format("{}", static_cast<long long>(std::llround(v)));
  // Just enough decimals to tell neighbouring ticks apart: a step of 0.05 gives 1.3, so 2. The
  // small subtraction keeps a rounding error in the logarithm from adding a decimal to a step such
  // as 0.01.
  int decimals = std::clamp(static_cast<int>(std::ceil(-std::log10(step) - 1e-9)), 1, 6);
  return fmt::format("{:.{}f}", v, decimals);
}

struct Range {
  double lo, hi;
};

/// The multiples of `step` within `r`, each worked out from its index (no drift, no "-0").
std::vector<double> ticks(Range r, double step) {
  std::vector<double> out;
  // The first multiple at or above the low end: from 0.5 in steps of 0.2, 2.5 rounds up to 3, so
  // the first tick is 0.6. The tolerances here and in the loop keep a tick that misses an end only
  // by rounding.
  long long first = std::llround(std::ceil(r.lo / step - 1e-9));
  for (long long k = first; k * step <= r.hi + step * 1e-6; ++k) out.push_back(k == 0 ? 0.0 : k * step);
  return out;
}

class PlotPass : public tumble::DrawPass {
 public:
  // Keeps a reference to the plot, which must outlive the pass.
  PlotPass(const ScorePlot& plot, Range x, Range y, double xStep, double yStep)
      : plot_(plot), x_(x), y_(y), xStep_(xStep), yStep_(yStep) {}

  void drawPass(DrawList& list, Renderer& renderer) override {
    // The drawing helpers below read these three members, so they are set before anything is
    // drawn.
    list_ = &list;
    renderer_ = &renderer;
    area_ = plotArea(renderer.width(), renderer.height());
    list.rect(nullptr, 0, 0, static_cast<float>(renderer.width()), static_cast<float>(renderer.height()), {}, {},
              kBackground);
    drawGridAndTicks();
    // The markers at the ends of the axes show whole.
    const int pad = static_cast<int>(kMarkerSize);
    list.setClip(SDL_Rect{area_.left - pad, area_.top - pad, area_.right - area_.left + 2 * pad + 1,
                          area_.bottom - area_.top + 2 * pad + 1});
    // All bands go down before the first line, so no band tints another series' line.
    for (size_t i = 0; i < plot_.series.size(); ++i) drawBand(plot_.series[i], seriesColor(i));
    for (size_t i = 0; i < plot_.series.size(); ++i) drawLine(plot_.series[i], seriesColor(i));
    // Tick labels, title and legend lie outside the plot area, so the clip covers the data alone.
    list.setClip(std::nullopt);
    drawAxes();
    drawLegend();
    text(plot_.title, 26, renderer.width() / 2.0f, 24, TextAlign::Center, kInk);
    text(plot_.xLabel, 20, (area_.left + area_.right) / 2.0f, area_.bottom + 52.0f, TextAlign::Center, kInk);
    verticalText(plot_.yLabel, 20, 26, (area_.top + area_.bottom) / 2.0f);
    list.flush();
  }

 private:
  float px(double power) const {
    return area_.left + static_cast<float>((power - x_.lo) / (x_.hi - x_.lo)) * (area_.right - area_.left);
  }
  // Pixels count downwards, so the lowest score sits at the bottom edge and higher ones are
  // subtracted from it.
  float py(double score) const {
    return area_.bottom - static_cast<float>((score - y_.lo) / (y_.hi - y_.lo)) * (area_.bottom - area_.top);
  }

  void fill(float x, float y, float w, float h, const Color& c) { list_->rect(nullptr, x, y, w, h, {}, {}, c); }

  void segment(Vec2 a, Vec2 b, float width, const Color& c) {
    Vec2 d{b.x - a.x, b.y - a.y};
    float len = std::sqrt(d.x * d.x + d.y * d.y);
    // Points that coincide have no direction, and dividing by the length would fail; a whisker
    // whose min equals its max draws nothing.
    if (len <= 0) return;
    // Half the width, at right angles to the line: a level segment 3 wide reaches 1.5 to either
    // side.
    Vec2 n{-d.y / len * width / 2, d.x / len * width / 2};
    Vec2 corners[4] = {{a.x + n.x, a.y + n.y}, {b.x + n.x, b.y + n.y}, {b.x - n.x, b.y - n.y}, {a.x - n.x, a.y - n.y}};
    Vec2 uvs[4] = {};
    list_->quad(nullptr, corners, uvs, c);
  }

  // Returns the drawn text's size.
  Vec2 text(const std::string& s, int size, float x, float y, TextAlign align, const Color& c) {
    // `x` is the left edge, centre or right edge according to `align`, while `y` is always the
    // middle of the height. The corner is rounded to whole pixels.
    const tumble::TextTexture* t = renderer_->texts().get(list_->renderer(), {s}, size, align);
    if (!t) return {};
    float w = static_cast<float>(t->width), h = static_cast<float>(t->height);
    float left = align == TextAlign::Center ? x - w / 2 : align == TextAlign::Right ? x - w : x;
    list_->rect(t->texture.get(), std::round(left), std::round(y - h / 2), w, h, {0, 0}, {1, 1}, c);
    return {w, h};
  }

  // Reads bottom to top, centred on (x, y).
  void verticalText(const std::string& s, int size, float x, float y) {
    const tumble::TextTexture* t = renderer_->texts().get(list_->renderer(), {s}, size, TextAlign::Left);
    if (!t) return;
    float w = static_cast<float>(t->width), h = static_cast<float>(t->height);
    // The text's width runs up the screen: its top left corner goes to the bottom left of the quad
    // and its top right corner to the top left.
    Vec2 corners[4] = {{x - h / 2, y + w / 2}, {x - h / 2, y - w / 2}, {x + h / 2, y - w / 2}, {x + h / 2, y + w / 2}};
    Vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    list_->quad(t->texture.get(), corners, uvs, kInk);
  }

  void drawGridAndTicks() {
    float width = static_cast<float>(area_.right - area_.left), height = static_cast<float>(area_.bottom - area_.top);
    for (double v : ticks(x_, xStep_)) {
      float x = std::round(px(v));
      fill(x, static_cast<float>(area_.top), 1, height, kGridLine);
      fill(x - 1, static_cast<float>(area_.bottom), 2, 8, kInk);
      text(tickText(v, xStep_), 16, x, area_.bottom + 22.0f, TextAlign::Center, kInk);
    }
    for (double v : ticks(y_, yStep_)) {
      float y = std::round(py(v));
      fill(static_cast<float>(area_.left), y, width, 1, kGridLine);
      fill(area_.left - 8.0f, y - 1, 8, 2, kInk);
      text(tickText(v, yStep_), 16, area_.left - 14.0f, y, TextAlign::Right, kInk);
    }
  }

  void drawAxes() {
    fill(area_.left - 1.0f, static_cast<float>(area_.top), 2, static_cast<float>(area_.bottom - area_.top + 1), kInk);
    fill(area_.left - 1.0f, area_.bottom - 1.0f, static_cast<float>(area_.right - area_.left + 2), 2, kInk);
  }

  // Takes the colour by value, as it changes the alpha. Each pair of neighbouring points gives one
  // quad, along the maxima and back along the minima, so a single point has no band.
  void drawBand(const ScoreSeries& s, Color c) {
    c.a = kBandAlpha;
    for (size_t i = 1; i < s.points.size(); ++i) {
      const ScorePoint &a = s.points[i - 1], &b = s.points[i];
      Vec2 corners[4] = {{px(a.power), py(a.max)}, {px(b.power), py(b.max)}, {px(b.power), py(b.min)},
                         {px(a.power), py(a.min)}};
      Vec2 uvs[4] = {};
      list_->quad(nullptr, corners, uvs, c);
    }
  }

  void drawLine(const ScoreSeries& s, const Color& c) {
    for (size_t i = 1; i < s.points.size(); ++i)
      segment({px(s.points[i - 1].power), py(s.points[i - 1].median)}, {px(s.points[i].power), py(s.points[i].median)},
              kLineWidth, c);
    for (const ScorePoint& p : s.points) {
      // The range of a single power shows as a whisker.
      if (s.points.size() == 1) segment({px(p.power), py(p.min)}, {px(p.power), py(p.max)}, 1.5f, c);
      fill(std::round(px(p.power) - kMarkerSize / 2), std::round(py(p.median) - kMarkerSize / 2), kMarkerSize, kMarkerSize, c);
    }
  }

  void drawLegend() {
    float x = area_.right + 24.0f, y = static_cast<float>(area_.top) + 10;
    for (size_t i = 0; i < plot_.series.size(); ++i, y += 28) {
      Color c = seriesColor(i);
      fill(x, y - 1.5f, 30, 3, c);
      fill(x + 15 - kMarkerSize / 2, y - kMarkerSize / 2, kMarkerSize, kMarkerSize, c);
      text(plot_.series[i].name, 17, x + 40, y, TextAlign::Left, kInk);
    }
    // `y` is already one row below the last series, so the note follows however many there are.
    text("line: median, band: range", 14, x, y + 8, TextAlign::Left, Color{0.4f, 0.4f, 0.45f, 1});
  }

  const ScorePlot& plot_;
  Range x_, y_;
  double xStep_, yStep_;
  PlotArea area_{};
  DrawList* list_ = nullptr;
  Renderer* renderer_ = nullptr;
};

}  // namespace

bool writeScorePlot(const ScorePlot& plot, const std::string& path, int width, int height, std::string& why) {
  // The power range starts inside out, so the first point sets both ends, and it stays so if there
  // is no point. The score range starts at zero, which therefore is always on the axis.
  Range x{1e300, -1e300}, y{0, 0};
  for (const ScoreSeries& s : plot.series)
    for (const ScorePoint& p : s.points) {
      x = {std::min(x.lo, p.power), std::max(x.hi, p.power)};
      y = {std::min(y.lo, p.min), std::max(y.hi, p.max)};
    }
  if (x.lo > x.hi) x = {0, 1};
  // A single power gets room on both sides: 0.5 is shown from 0.45 to 0.55.
  if (x.hi - x.lo < 1e-9) x = {x.lo - 0.05, x.hi + 0.05};
  if (y.hi - y.lo < 1) y.hi = y.lo + 1;
  double xStep = niceStep(x.hi - x.lo, 10);
  // Scores from 0 to 4300 in 8 parts give 537.5, so a step of 500 and an axis up to 4500.
  double yStep = niceStep(y.hi - y.lo, 8);
  // The score axis ends on a tick above the highest score.
  y = {std::floor(y.lo / yStep) * yStep, std::ceil(y.hi / yStep) * yStep};

  tumble::Engine engine;
  Renderer& renderer = engine.service<Renderer>();
  tumble::RendererConfig config;
  config.width = width;
  config.height = height;
  if (!renderer.open(config)) {
    why = "cannot draw (the log says why)";
    return false;
  }
  PlotPass pass(plot, x, y, xStep, yStep);
  renderer.addPass(pass);
  engine.runFrames(1);
  // The renderer was given the pass by reference, and the pass is destroyed before the engine, so
  // it is taken out first.
  renderer.removePass(pass);
  return renderer.saveScreenshot(path, &why);
}
