#pragma once
// Faults that count only once they last: a panel sliding in crosses the screen's edge, a popup
// shrinking away is still open while the next one grows in. A fault seen on `frames` frames in a
// row is reported, once, until it goes away and comes back.
#include <map>
#include <string>
#include <vector>

#include "game/monkey/MonkeyCheck.h"

namespace tumble {

class LastingFaults {
 public:
  explicit LastingFaults(int frames) : frames_(frames) {}
  /// The faults seen in this frame in; out, those that have just lasted long enough.
  std::vector<MonkeyFault> update(const std::vector<MonkeyFault>& seen);

 private:
  int frames_;
  std::map<std::string, int> seenFor_;  // by key: frames in a row, up to frames_ + 1
};

}  // namespace tumble
