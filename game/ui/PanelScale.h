#pragma once
// Panels that grow in when shown and shrink away when closed, through a panel animator on the
// panel that scales its card (the dialog box; the dim layer around it stays as it is).
#include <functional>

namespace tumble {

class SceneObject;
class UIAnimator;

/// Seconds a panel takes to grow in or shrink away.
inline constexpr float kPanelScaleSeconds = 1.0f / 3.0f;

/// Puts an animator on `panel` that grows `card` in each time the panel is shown.
UIAnimator& addPanelScale(SceneObject& panel, SceneObject& card);

/// A close action for `panel`: its card shrinks away, then `hide` runs (the panel's own way of
/// closing, which hides it). A panel without such an animator runs `hide` at once.
std::function<void()> closeWithScale(SceneObject& panel, std::function<void()> hide);

}  // namespace tumble
