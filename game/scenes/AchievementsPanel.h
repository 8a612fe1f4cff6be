#pragma once
// The menu's achievements panel: a dialog with the summary of the prizes claimed, a scrolling list
// of one row per achievement and a close button, opened by the main menu's achievements button.
namespace tumble {

class MenuAchievements;
class MenuUIController;
class SceneObject;
class Transform;

/// Builds the panel, hidden, under `parent` and fills in `owner`'s panel fields (the row template
/// too). Returns the panel's object.
SceneObject& buildAchievementsPanel(Transform& parent, MenuAchievements& owner);

/// The menu's achievements: the panel in the menu's layer of panels, and the main menu's
/// achievements button shown and opening it.
void addAchievementsPanel(MenuUIController& menu);

}  // namespace tumble
