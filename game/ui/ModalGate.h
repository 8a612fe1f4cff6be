#pragma once
// The one place that knows which modal panel is open. Every panel that asks for the player's whole
// attention carries a `ModalPanel`: a modal (a dialog over a dim layer: a popup, an offer, the
// daily reward, the pause panel) or a screen (a shop, the level list, the end screen: it fills the
// view, and the modals the player opens from it come up over it). At most one modal is open at a
// time:
//   - a panel the player asked for (`open`, or shown by a tap) opens at once when no modal is open,
//     else it waits for the open one to close;
//   - a popup that came unasked (a timer's, the daily reward at the start) waits until the game is
//     quiet: no modal, no screen, no video playing;
//   - a modal shown some other way while another one is open is taken back before the frame is
//     drawn and waits its turn, so the player never sees two.
// Waiting panels open in the order they came, one a frame, just before the frame is drawn.
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Ref.h"

namespace tumble {

class SceneObject;

enum class PanelKind { Modal, Screen };

/// Who brought a panel up: the player's tap, or a timer or the start of a screen.
enum class Arrival { Asked, Unasked };

/// Marks its object as a modal panel or a screen: it counts as open while the object is shown.
class ModalPanel : public Behaviour {
 public:
  PanelKind kind = PanelKind::Modal;
  /// The panel is built shown and hides itself as it starts (an event popup that must start to
  /// listen): it counts as open only from its start on, so a scene just built shows none.
  bool hidesAsItStarts = false;

 protected:
  void onEnable() override;
  void start() override;
  void onDisable() override;

 private:
  bool started_ = false;
};

/// Puts a `ModalPanel` of `kind` on `panel` (the object shown and hidden).
ModalPanel& markPanel(SceneObject& panel, PanelKind kind = PanelKind::Modal);

class ModalGate : public EngineService {
 public:
  /// The current engine's gate (made on first use).
  static ModalGate& current();

  /// The modal panels open now, the first opened first. The game keeps this at one or none.
  std::vector<SceneObject*> openModals() const;
  size_t openModalCount() const { return openModals().size(); }
  /// The screens open now.
  std::vector<SceneObject*> openScreens() const;
  /// No modal open, no screen open, no video playing: a popup that comes unasked may show.
  bool quiet() const;

  /// Shows `panel` now when that is allowed, else once it is (see the top of this file).
  void open(SceneObject& panel, Arrival arrival = Arrival::Asked);
  /// Whether `panel` waits to be shown.
  bool waiting(const SceneObject& panel) const;
  /// Whether any panel waits to be shown.
  bool anyWaiting() const;
  /// Drops `panel` from the waiting ones.
  void cancel(const SceneObject& panel);

  /// Takes back a second modal and opens the next waiting panel, before anything is drawn.
  void draw() override;
  int order() const override { return -200; }

 private:
  friend class ModalPanel;
  struct Shown {
    Ref<ModalPanel> panel;
    uint64_t stamp = 0;
  };
  struct Waiting {
    Ref<SceneObject> panel;
    Arrival arrival = Arrival::Asked;
  };
  void opened(ModalPanel& p);
  void closed(ModalPanel& p);
  std::vector<SceneObject*> openOf(PanelKind kind) const;
  bool allowed(Arrival arrival) const;
  void prune();
  static std::string describe(const std::vector<SceneObject*>& panels);

  std::vector<Shown> shown_;
  std::deque<Waiting> waiting_;
  uint64_t stamps_ = 0;
  std::string lastLogged_ = "none";
};

}  // namespace tumble
