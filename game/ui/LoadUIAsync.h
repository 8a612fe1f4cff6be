#pragma once
// Loads "menu" and "gameplay" in the background behind a cover with a progress bar fed by the
// scene's real asynchronous load. The load slows the game to a tenth as it starts; the next scene
// sets its own speed. One loader lives for the whole process.
#include <any>
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace tumble {

class SceneObject;
class Widget;
struct AsyncLoad;
struct LevelEntry;

/// Asks for the gameplay scene playing `level` (a copy of the entry goes with the load, see
/// `LevelRequest`): behind the loader's cover when there is one, else directly at the end of the
/// frame. The one way to start a level: the level select, the replays, a level being made.
void playLevel(const LevelEntry& level);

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
  /// Loads the gameplay scene playing `level`; see playLevel.
  void LoadGameplay(const LevelEntry& level);
  /// The load under way, or null.
  const std::shared_ptr<AsyncLoad>& loading() const { return loading_; }

 protected:
  void awake() override;

 private:
  Routine load(std::string scene, std::any request = {});
  std::shared_ptr<AsyncLoad> loading_;
};

}  // namespace tumble
