#include "game/monkey/ScreenName.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "game/core/Enums.h"
#include "game/core/GameRun.h"
#include "game/monkey/ModalCheck.h"

namespace tumble {

std::string screenName(ModalPanels& panels) {
  std::string name = Engine::current().scenes().active().name();
  // Appended piece by piece: GCC 12 warns falsely about " " + a string once it is inlined.
  auto add = [&name](std::string_view part) {
    name += ' ';
    name += part;
  };
  if (GameRun* run = GameRun::current()) add(gameStateName(run->State()));
  for (const std::string& s : panels.panelScreens()) add(s);
  for (const ModalPanels::Open& m : panels.modals()) add(m.name);
  return name;
}

}  // namespace tumble
