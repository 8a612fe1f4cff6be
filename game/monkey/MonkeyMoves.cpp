#include "game/monkey/MonkeyMoves.h"

#include <cmath>

#include "engine/render/Renderer.h"
#include "game/core/GameRun.h"
#include "game/monkey/LiveWidgets.h"

namespace tumble {

namespace {

// The keys the game's screens and runs listen to, by how often a player would press them: the
// launch and close keys, the arrows and Tab that move the focus among the buttons (Space and
// Return press the focused one), the run's own keys. "S" hides the run's interface until the next
// run, so it comes seldom.
struct WeightedKey {
  const char* name;
  int weight;
};
constexpr WeightedKey kKeys[] = {{"Space", 8}, {"Escape", 6}, {"Return", 4}, {"Up", 2}, {"Down", 2},
                                 {"Left", 2},  {"Right", 2},  {"Tab", 2},    {"P", 2},  {"D", 2},
                                 {"E", 2},     {"R", 2},      {"S", 1}};

std::string at(uint64_t frame, const std::string& rest) { return std::to_string(frame) + " " + rest; }

std::string pixel(float v) { return std::to_string(static_cast<long>(std::lround(v))); }

std::string point(Vec2 p) { return pixel(p.x) + " " + pixel(p.y); }

}  // namespace

MonkeyMove MonkeyMoves::next(uint64_t frame, UISystem* ui) {
  GameRun* run = GameRun::current();
  // A run in flight is mostly watched to its end.
  if (run && run->simulating() && chance(100) < 85) return {{}, random_.range(90, 300)};
  Vec2 screen = Renderer::screenSize();
  auto anywhere = [&] {
    return Vec2{random_.range(0.0f, screen.x - 1), random_.range(0.0f, screen.y - 1)};
  };
  auto key = [&](const char* name) { return MonkeyMove{{at(frame, std::string("key ") + name)}, random_.range(6, 45)}; };
  // Before a launch the launch key (it starts the power bar, then lets go) comes often, so runs
  // happen.
  if (run && run->State() == GAMESTATE::PREGAME_READY && chance(100) < 35) return key("Space");

  int roll = chance(100);
  if (roll < 56) {
    std::vector<TapTarget> targets = ui ? reachableWidgets(*ui) : std::vector<TapTarget>{};
    if (!targets.empty()) {
      const TapTarget& t = targets[static_cast<size_t>(random_.range(0, static_cast<int>(targets.size())))];
      return {{at(frame, "tap " + point(t.point))}, random_.range(6, 45)};
    }
    return {{at(frame, "tap " + point(anywhere()))}, random_.range(6, 45)};
  }
  if (roll < 70) {
    int total = 0;
    for (const WeightedKey& k : kKeys) total += k.weight;
    int pick = chance(total);
    for (const WeightedKey& k : kKeys) {
      if (pick < k.weight) return key(k.name);
      pick -= k.weight;
    }
  }
  if (roll < 78) {
    std::vector<DragArea> lists = ui ? dragAreas(*ui) : std::vector<DragArea>{};
    if (!lists.empty()) {
      const DragArea& l = lists[static_cast<size_t>(random_.range(0, static_cast<int>(lists.size())))];
      Vec2 from{random_.range(l.box.left + 4, l.box.right - 4), random_.range(l.box.top + 4, l.box.bottom - 4)};
      float reach = random_.range(-0.9f, 0.9f);
      Vec2 to = l.vertical ? Vec2{from.x, from.y + reach * (l.box.bottom - l.box.top)}
                           : Vec2{from.x + reach * (l.box.right - l.box.left), from.y};
      int frames = random_.range(6, 30);
      return {{at(frame, "drag " + point(from) + " " + point(to) + " " + std::to_string(frames))},
              frames + random_.range(5, 30)};
    }
  }
  if (roll < 83) return {{at(frame, "tap " + point(anywhere()))}, random_.range(6, 45)};
  if (roll < 86) {
    int frames = random_.range(6, 30);
    return {{at(frame, "drag " + point(anywhere()) + " " + point(anywhere()) + " " + std::to_string(frames))},
            frames + random_.range(5, 30)};
  }
  return {{}, random_.range(30, 240)};
}

}  // namespace tumble
