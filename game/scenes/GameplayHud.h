#pragma once
// The gameplay scene's interface: score and best, the power bar with launch, ready and reset, the
// props, eject, kit and pause buttons, the count label, the pause panel, the end screen and the
// rate dialog, laid out on a 1280 x 720 design.
namespace tumble {

class GameController;

/// Builds the interface under a new UI root and wires it to `gc`.
void buildGameplayHud(GameController& gc);

}  // namespace tumble
