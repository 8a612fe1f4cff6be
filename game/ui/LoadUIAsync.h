#pragma once
// Loads "menu" and "gameplay" in the background behind a cover with a progress bar.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace tumble {

class SceneObject;

class LoadUIAsync : public Behaviour {
 public:
  static LoadUIAsync* instance();
  /// Width of the progress bar, in design pixels; the bar's widget follows it.
  int sprProgWidth = 0;
  Ref<SceneObject> mask;

  void LoadMenu();
  void LoadGameplay();

 protected:
  void awake() override;

 private:
  Routine load(std::string scene);
};

}  // namespace tumble
