#pragma once
// A line plot of scores against launch power, drawn with the engine's own drawing (the headless
// renderer, the game's font) and written as PNG: one line per series through its medians, the
// range (lowest to highest) as a light band around it, axes with ticks, labels and a legend.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"

struct ScorePoint {
  double power = 0;
  double median = 0, min = 0, max = 0;
};

struct ScoreSeries {
  std::string name;
  std::vector<ScorePoint> points;  ///< in order of power
};

struct ScorePlot {
  std::string title;
  std::string xLabel = "launch power";
  std::string yLabel = "score";
  std::vector<ScoreSeries> series;
};

/// The colours of the series, in order (0xRRGGBB), twelve well apart; a thirteenth series takes
/// the first again.
inline constexpr std::array<uint32_t, 12> kSeriesColors = {0x1f77b4, 0xff7f0e, 0x2ca02c, 0xd62728, 0x9467bd, 0x8c564b,
                                                           0xe377c2, 0x4d4d4d, 0xbcbd22, 0x17becf, 0x393b79, 0xe7ba52};

/// Where the data is drawn in a picture of `width` × `height` pixels (the legend is right of it).
struct PlotArea {
  int left, top, right, bottom;
};
constexpr PlotArea plotArea(int width, int height) { return {110, 80, width - 280, height - 100}; }

/// Draws `plot` and writes it to `path` as PNG; false with `why` when it can't.
bool writeScorePlot(const ScorePlot& plot, const std::string& path, int width, int height, std::string& why);
