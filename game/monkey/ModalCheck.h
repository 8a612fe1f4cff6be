#pragma once
// "modal": at most one modal panel is open at a time, and a popup that comes by itself does not
// come up over another panel (the level list, a shop, the end screen). A dialog the open one asks
// for (the video offer a locked shop entry raises) is that one's own: it may stand over it.
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/monkey/LastingFaults.h"
#include "game/monkey/MonkeyCheck.h"

namespace tumble {

/// What the check asks of the game: which modal panels are open.
class ModalPanels {
 public:
  struct Open {
    Ref<SceneObject> panel;
    std::string name;
    /// It comes up unasked (a popup timer's panel, the daily reward on a new day).
    bool comesByItself = false;
  };
  virtual ~ModalPanels() = default;
  /// The modal panels open now, in drawing order (the last on top).
  virtual std::vector<Open> modals() = 0;
  /// The screens open now that are panels of their own (the level list, a shop, the end screen).
  virtual std::vector<std::string> panelScreens() = 0;
};

/// The answer from what the player sees, not from the modal gate that keeps them apart: a modal
/// panel is a drawn panel holding a dim layer (the full-screen sprite that keeps taps off what is
/// under a dialog), but for the panels built as screens (the level list, the shops, the end
/// screen) and the loading covers, which hide everything.
class DimmedModalPanels : public ModalPanels {
 public:
  std::vector<Open> modals() override;
  std::vector<std::string> panelScreens() override;
};

/// The object under the pointer when it last went down, and the frame it did.
struct LastPress {
  Ref<SceneObject> object;
  uint64_t frame = 0;
};

class ModalCheck : public MonkeyCheck {
 public:
  /// Two modals open this many frames in a row are a fault: one shrinking away while the next
  /// grows in are not.
  static constexpr int kLastingFrames = 30;

  ModalCheck(std::unique_ptr<ModalPanels> panels, std::function<LastPress()> lastPress);
  const char* name() const override { return "modal"; }
  void inspect(std::vector<MonkeyFault>& faults) override;
  bool looksAtScreen() const override { return true; }

 private:
  std::unique_ptr<ModalPanels> panels_;
  std::function<LastPress()> lastPress_;
  std::vector<ModalPanels::Open> open_;
  /// Dialogs asked for from the panel under them, while both stay open.
  std::set<SceneObject*> asked_;
  LastingFaults lasting_{kLastingFrames};
};

}  // namespace tumble
