/*
 * Passes named announcements on to subscribers through three events. The raising methods forward
 * their arguments without looking at the name, and the listen methods wrap each listener so that
 * it depends on its owner. The hub is reached through a persistent singleton, claimed on waking
 * and released on destruction.
 */
#include "game/ui/EventManager.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Singleton.h"

namespace tumble {

EventManager* EventManager::instance() { return Singleton<EventManager>::get(); }

void EventManager::awake() { Singleton<EventManager>::claim(this, SingletonLife::Persistent); }

void EventManager::onDestroy() { Singleton<EventManager>::release(this); }

void EventManager::TriggerEvent(const std::string& eventName, int eventData) { onTriggerEvent.raise(eventName, eventData); }

void EventManager::TipPopup(const std::string& eventName, const std::string& message, TipAction atc) {
  onTipPopupEvent.raise(eventName, message, atc);
}

void EventManager::SetGameStatae(const std::string& evenName, bool state, SceneObject* game) {
  // Wrapped in a Ref so that listeners can test the object before using it.
  onGameStateEvent.raise(evenName, state, Ref<SceneObject>(game));
}

void EventManager::listenTrigger(Component& owner, std::function<void(const std::string&, int)> listener) {
  // The subscription is not removed when the owner goes. The reference then tests false, which
  // keeps a listener that captured the owner from running on a dead object.
  Ref<Component> alive(&owner);
  onTriggerEvent.add([alive, listener = std::move(listener)](const std::string& name, int data) {
    if (alive) listener(name, data);
  });
}

void EventManager::listenTipPopup(Component& owner,
                                  std::function<void(const std::string&, const std::string&, const TipAction&)> listener) {
  Ref<Component> alive(&owner);
  onTipPopupEvent.add(
      [alive, listener = std::move(listener)](const std::string& name, const std::string& message, const TipAction& atc) {
        // The action is only handed over here; running it is up to the listener.
        if (alive) listener(name, message, atc);
      });
}

void EventManager::listenGameState(Component& owner,
                                   std::function<void(const std::string&, bool, const Ref<SceneObject>&)> listener) {
  Ref<Component> alive(&owner);
  onGameStateEvent.add([alive, listener = std::move(listener)](const std::string& name, bool state,
                                                               const Ref<SceneObject>& game) {
    if (alive) listener(name, state, game);
  });
}

}  // namespace tumble
