/*
 * Forwards a button tap to the event hub, or logs a line when there is no hub.
 */
#include "game/ui/LookVideo.h"

#include "engine/core/Log.h"
#include "game/ui/EventManager.h"

namespace tumble {

void LookVideo::VideoLook() {
  if (EventManager* hub = EventManager::instance())
    hub->TriggerEvent("ActivateObject", 0);
  else
    logLine("LookVideo: no event hub, so the gift popup can't open");
}

}  // namespace tumble
