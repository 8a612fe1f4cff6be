#pragma once
// The dialogs of the gameplay scene: the pause panel, the end screen and the rate dialog, each
// centred on a dim layer that keeps taps off the game beneath.
namespace tumble {

class EndgameUIController;
class GameController;
class IngameMultilang;
class PanelMission;
class RatePrompt;
class SceneObject;
class Transform;

/// The pause panel (hidden); its captions go to `texts`.
SceneObject& buildPausePanel(Transform& root, IngameMultilang& texts);
/// The end screen as built: its controller (on the screen's hidden object) and its card.
struct EndScreen {
  EndgameUIController& controller;
  Transform& card;
};
/// The end screen (hidden) and its controller; its captions go to `texts`.
EndScreen buildEndScreen(Transform& root, GameController& gc, IngameMultilang& texts);
/// The rate dialog (hidden).
RatePrompt& buildRateDialog(Transform& root, IngameMultilang& texts);
/// The mission panel, waiting above the top edge until a mission slides it in.
PanelMission& buildMissionPanel(Transform& root);

}  // namespace tumble
