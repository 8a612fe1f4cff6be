#pragma once
// What the monkey looks at after every frame of its play: each check inspects the game as it was
// drawn and reports what is wrong with it. A fault names its check, a key that says which fault it
// is (the same overflowing label on the next frame is the same fault) and what is wrong, in words.
#include <string>
#include <vector>

namespace tumble {

struct MonkeyFault {
  std::string check;  ///< the check's name, as `--checks` lists it
  std::string key;    ///< the same fault found again has the same key
  std::string what;   ///< for people
};

class MonkeyCheck {
 public:
  virtual ~MonkeyCheck() = default;
  /// The name `--checks` selects it by.
  virtual const char* name() const = 0;
  /// Looks at the frame just drawn and adds what is wrong with it. Reads only: the play must go on
  /// exactly as it would without the monkey watching, so its input script replays it.
  virtual void inspect(std::vector<MonkeyFault>& faults) = 0;
  /// Whether it looks at what was drawn: it skips frames that are played undrawn (a replay
  /// skipping ahead), whose screens are not laid out.
  virtual bool looksAtScreen() const { return false; }
};

}  // namespace tumble
