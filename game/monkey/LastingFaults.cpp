/*
 * Counts consecutive updates per fault key and passes a fault on when its count reaches the limit;
 * a key missing from one update starts over.
 */
#include "game/monkey/LastingFaults.h"

namespace tumble {

std::vector<MonkeyFault> LastingFaults::update(const std::vector<MonkeyFault>& seen) {
  std::map<std::string, int> now;
  std::vector<MonkeyFault> lasting;
  for (const MonkeyFault& f : seen) {
    if (now.count(f.key)) continue;
    auto it = seenFor_.find(f.key);
    int frames = (it == seenFor_.end() ? 0 : it->second) + 1;
    if (frames == frames_) lasting.push_back(f);
    // Capped one past the limit: with 30, the fault is reported at 30 and then stays at 31.
    now[f.key] = std::min(frames, frames_ + 1);
  }
  seenFor_ = std::move(now);
  return lasting;
}

}  // namespace tumble
