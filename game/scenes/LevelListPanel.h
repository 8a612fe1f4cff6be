#pragma once
// The level list: a panel with its title, a close button and a scrolling grid of level entries,
// and the entry template (picture, name, lock with its price button).
namespace tumble {

class MenuUIController;
class SceneObject;
class Transform;

/// The level list under `parent` (hidden), wired to `menu` (`levelPanel`, `levelScrollview`,
/// `levelGrid`, `levelItemTemplate`); returns its object.
SceneObject& buildLevelListPanel(Transform& parent, MenuUIController& menu);

}  // namespace tumble
