#pragma once
// A name for what the player is looking at, to count the screens a play went through: the scene,
// the run's state in the gameplay scene, the screen panels and the modal panels open, such as
// "menu LevelPanel" or "gameplay POSTGAME Endgame PanelShop/Dialog".
#include <string>

namespace tumble {

class ModalPanels;

std::string screenName(ModalPanels& panels);

}  // namespace tumble
