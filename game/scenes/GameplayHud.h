#pragma once
// The gameplay scene's interface on a 1280 x 720 design that follows the window's edges: score and
// best at the top left, pause at the top right, the item-list buttons and pose arrows up the left
// edge, the power bar with launch, ready and reset at the bottom, eject and use kit during the run,
// the count label, the mission panel, the pause panel, the end screen and the rate dialog.
namespace tumble {

class GameController;
class Transform;

/// Builds the interface under a new UI root and wires it to `gc`; returns the root.
Transform& buildGameplayHud(GameController& gc);

}  // namespace tumble
