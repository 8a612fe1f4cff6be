#pragma once
// The gameplay scene's video unlock panel: after a watched video it clears the locks of the items
// of its category that were paid for with an entry's coin button in this scene, and records that
// the category's video was watched. While nothing of its category was paid for so, its unlock
// button takes no tap and shows it, rather than play a video that gives nothing. It is the sixth
// child of the engine-UI root named "Canvas".
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/core/Enums.h"

namespace tumble {

class SceneObject;
class ShopItemUI;
class Button;

class ShopCoinPanel : public Behaviour {
 public:
  /// The engine-UI root the panel hangs under, and its place there.
  static constexpr const char* kCanvas = "Canvas";
  static constexpr size_t kCanvasChild = 5;

  /// The panel created last.
  static ShopCoinPanel* instance();
  /// The panel on the sixth child of "Canvas", or null.
  static ShopCoinPanel* onCanvas();

  Ref<Button> UnlockBtn;
  Ref<Button> JINBIBrn;
  Ref<Button> closeBtn;
  Ref<SceneObject> Me;
  E_Item item = E_Item::Role;
  /// The in-game entry the player tapped last; the coin button pays for it (and for nothing when
  /// no entry was tapped).
  Ref<ShopItemUI> tappedEntry;

  /// Plays a video; once it is watched, clears the locks (see the header comment) and hides.
  void UnlockItem();
  /// The grant after the video, on its own for the tests of the lock table.
  void clearLocks();
  /// Whether an item of the panel's category was paid for with a coin button in the gameplay scene.
  bool anythingToUnlock() const;

 protected:
  void awake() override;
  void start() override;
  void update() override;
};

}  // namespace tumble
