#pragma once
// The named-event hub: screens announce something by name ("Tip", "ActivateObject",
// "SetGameState") and popups anywhere listen, each deciding by the name whether to react. One hub
// lives for the whole process; a hub in a scene loaded later removes itself before anyone can
// listen to it.
#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace tumble {

class SceneObject;

class EventManager : public Behaviour {
 public:
  using TipAction = std::function<void()>;

  /// The live hub, or null.
  static EventManager* instance();

  /// (name, data): simple triggers.
  Event<const std::string&, int> onTriggerEvent;
  /// (name, message, action): asks for a confirmation tip; the action runs when the player confirms.
  Event<const std::string&, const std::string&, const TipAction&> onTipPopupEvent;
  /// (name, state, object): asks to show or hide something.
  Event<const std::string&, bool, const Ref<SceneObject>&> onGameStateEvent;

  void TriggerEvent(const std::string& eventName, int eventData);
  void TipPopup(const std::string& eventName, const std::string& message, TipAction atc);
  void SetGameStatae(const std::string& evenName, bool state, SceneObject* game);

  /// Subscribes `listener` for as long as `owner` lives: once the owner's scene has ended the
  /// listener is skipped on every raise. The same for the other two events below.
  void listenTrigger(Component& owner, std::function<void(const std::string&, int)> listener);
  void listenTipPopup(Component& owner, std::function<void(const std::string&, const std::string&, const TipAction&)> listener);
  void listenGameState(Component& owner, std::function<void(const std::string&, bool, const Ref<SceneObject>&)> listener);

 protected:
  void awake() override;
  void onDestroy() override;
};

}  // namespace tumble
