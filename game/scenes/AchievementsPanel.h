#pragma once
// The menu's achievements panel: a dialog with the summary of the prizes claimed, a scrolling list
// of one row per achievement and a close button, and the menu button that opens it.
namespace tumble {

class MenuAchievements;
class SceneObject;
class Transform;

/// Builds the panel, hidden, under the menu's UI root and fills in `owner`'s panel fields (the row
/// template too). Returns the panel's object.
SceneObject& buildAchievementsPanel(Transform& uiRoot, MenuAchievements& owner);

/// The button on the main menu panel that opens the achievements (`owner.ShowAchie`).
SceneObject& addAchievementsButton(Transform& menuPanel, MenuAchievements& owner);

}  // namespace tumble
