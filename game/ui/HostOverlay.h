#pragma once
// What the desktop host shows over every scene while it emulates a store build: the rewarded
// video as a dimmed screen with its countdown and a skip button (skipping grants nothing), and the
// host's short tips as a toast near the bottom. One overlay lives for the whole process.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace tumble {

class DesktopHost;
class Label;
class SceneObject;

class HostOverlay : public Behaviour {
 public:
  /// Real seconds a tip stays on screen.
  static constexpr double kToastSeconds = 2.5;

  /// The overlay, made (in the persistent scene) on first call.
  static HostOverlay& ensure();
  static HostOverlay* instance();

  Ref<SceneObject> video;
  Ref<Label> videoCountdown;
  Ref<SceneObject> toast;
  Ref<Label> toastText;

  /// Shows `text` as a toast.
  void showToast(const std::string& text);

 protected:
  void awake() override;
  void update() override;
  void onDestroy() override;

 private:
  DesktopHost* host() const;
  double toastLeft_ = 0;
};

}  // namespace tumble
