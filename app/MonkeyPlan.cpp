#include "app/MonkeyPlan.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace {

// "" is the plain desktop build (its host bridge in test mode); the rest are the store channels
// the host can report. The overseas build, the only one in a Western language, and the one with
// the language button come more often.
constexpr const char* kChannels[] = {"",   "none", "overseas", "overseas", "overseas", "oppo",
                                     "vivo", "hw", "hw",       "hwiaa",    "hwedu",    "xiaomi"};
// The languages with a pack of their own, and two without (they show English).
constexpr const char* kLanguages[] = {"en", "de", "ru", "es", "it", "zh", "fr", "ja"};
struct Size {
  int width, height;
};
constexpr Size kSizes[] = {{800, 480}, {1280, 720}, {1920, 1080}};
// The first start's day; the clock moves on from there.
constexpr std::chrono::year_month_day kFirstDay{std::chrono::year{2025}, std::chrono::month{3}, std::chrono::day{3}};
// A sitting lasts a quarter of a minute to a minute and a half of play.
constexpr int kShortest = 900, kLongest = 5400;

template <class T, size_t N>
const T& pick(tumble::Random& r, const T (&list)[N]) {
  return list[static_cast<size_t>(r.range(0, static_cast<int>(N)))];
}

std::string dateAfter(int days) {
  using namespace std::chrono;
  year_month_day d{sys_days{kFirstDay} + std::chrono::days{days}};
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(d.year()), static_cast<unsigned>(d.month()),
                static_cast<unsigned>(d.day()));
  return text;
}

}  // namespace

MonkeyPlanner::MonkeyPlanner(uint64_t seed, std::string channel, int width, int height)
    : random_(seed * 0x9E3779B97F4A7C15ull + 1), seed_(seed), channel_(std::move(channel)), width_(width), height_(height) {}

MonkeyStartPlan MonkeyPlanner::next(int framesLeft) {
  MonkeyStartPlan p;
  p.number = ++started_;
  p.frames = std::min(framesLeft, random_.range(kShortest, kLongest + 1));
  p.channel = channel_.empty() ? pick(random_, kChannels) : channel_;
  // Back the same day, or a day or two later.
  if (started_ > 1) {
    int roll = random_.range(0, 10);
    day_ += roll < 4 ? 0 : roll < 8 ? 1 : 2;
  }
  p.date = dateAfter(day_);
  if (lang_.empty() || random_.range(0, 100) < 35) lang_ = pick(random_, kLanguages);
  p.systemLang = lang_;
  if (width_ > 0) {
    p.width = width_;
    p.height = height_;
  } else {
    const Size& s = pick(random_, kSizes);
    p.width = s.width;
    p.height = s.height;
  }
  p.gameSeed = seed_ + static_cast<uint64_t>(started_ - 1);
  p.movesSeed = random_.next();
  return p;
}
