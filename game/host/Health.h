#pragma once
// The start-up advisory scene's behaviour: store builds for the Chinese stores open on the health
// advisory card for three seconds; test builds, the overseas build and the education store go to
// the menu at once. Either way the interface language is written from the channel.
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace tumble {

class Engine;
class Label;
class SceneObject;

class Health : public Behaviour {
 public:
  static constexpr const char* kScene = "health";
  static constexpr const char* kNextScene = "menu";
  /// Game seconds the advisory shows.
  static constexpr float kAdvisorySeconds = 3.0f;

  /// The advisory picture.
  Ref<SceneObject> health;
  /// The picture's texts and the language-pack key of each, filled once the language is written.
  std::vector<std::pair<Ref<Label>, std::string>> texts;
  /// Writes the language of a start from the channel (the scene's builder hands it the
  /// localisation's); none leaves the language as it is.
  std::function<void(std::string_view channel)> startLanguage;

  /// Whether a channel shows the advisory.
  static bool showsAdvisory(std::string_view channel);
  /// The start-up hook: once the first scene has loaded, loads "health" unless that is the scene.
  static void installStartupHook(Engine& engine);

 protected:
  void start() override;

 private:
  void loadMenu();
};

}  // namespace tumble
