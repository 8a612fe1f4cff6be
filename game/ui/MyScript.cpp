/*
 * Ties a popup to the event hub: `start` registers the one listener that `mode` selects, then
 * hides the object until that listener shows it. An unknown mode or a missing hub leaves the popup
 * hidden with no listener.
 */
#include "game/ui/MyScript.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Label.h"
#include "engine/ui/Button.h"
#include "game/host/Constant.h"
#include "game/ui/EventManager.h"

namespace tumble {

void MyScript::start() {
  logLine("MyScript Start method executed.");
  // The callbacks test this reference, so an event that arrives after the popup is gone does
  // nothing.
  Ref<MyScript> self(this);
  if (EventManager* hub = EventManager::instance()) {
    switch (mode) {
      case 0:
        hub->listenTrigger(*this, [self](const std::string& name, int) {
          if (name != "ActivateObject" || !self) return;
          Constant::changeState(10);
          self->object().setActive(true);
        });
        break;
      case 1:
        hub->listenTipPopup(
            *this, [self](const std::string& name, const std::string& message, const EventManager::TipAction& action) {
              logLine("Tip1");
              if (name != "Tip" || !self) return;
              logLine("Tip2");
              if (self->text) self->text->setText(message);
              if (Button* b = self->btn.get()) {
                // Drops the previous tip's action, so a tap runs only the latest one. Any other
                // handler on this button's click goes too.
                b->onClick.clear();
                b->onClick.add(action);
              }
              self->object().setActive(true);
              Constant::changeState(10);
            });
        break;
      case 2:
        hub->listenGameState(*this, [self](const std::string& name, bool state, const Ref<SceneObject>&) {
          if (name == "SetGameState" && self) self->object().setActive(state);
        });
        break;
      default:
        break;
    }
  } else {
    logLine("MyScript: no event hub, so this popup never opens");
  }
  // Comes last because the object has to be active for `start` to run and register the listener.
  object().setActive(false);
}

}  // namespace tumble
