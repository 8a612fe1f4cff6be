#pragma once
// Loads "menu" and "gameplay" in the background behind a cover with a progress bar fed by the
// scene's real asynchronous load. The load slows the game to a tenth as it starts; the next scene
// sets its own speed. One loader lives for the whole process.
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace tumble {

class SceneObject;
class Widget;
struct AsyncLoad;

class LoadUIAsync : public Behaviour {
 public:
  /// Width of the full bar, design units.
  static constexpr double kBarWidth = 894;

  static LoadUIAsync* instance();
  /// The progress bar: its width is the progress times kBarWidth.
  Ref<Widget> sprProg;
  /// The cover.
  Ref<SceneObject> mask;

  void LoadMenu();
  void LoadGameplay();
  /// The load under way, or null.
  const std::shared_ptr<AsyncLoad>& loading() const { return loading_; }

 protected:
  void awake() override;

 private:
  Routine load(std::string scene);
  std::shared_ptr<AsyncLoad> loading_;
};

}  // namespace tumble
