#pragma once
// The second, purely visual cover: after every change of the active scene it shows a picture
// drawn at random with a bar that fills in 25 steps of 0.03 s, holds half a second and goes. It
// also restarts the coin counter of the new scene. A scene named "Main" never shows it. Lives for
// the whole process.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace tumble {

class Scene;
class SceneObject;
class UIImage;
class UISlider;
struct Sprite;

class LoadingShow : public Behaviour {
 public:
  /// A picture the cover may show, made when it is drawn.
  using Picture = std::function<std::shared_ptr<Sprite>()>;
  /// The scene name that never shows the cover.
  static constexpr const char* kNoCoverScene = "Main";

  Ref<SceneObject> objectToActivate;
  Ref<UISlider> progressBar;
  Ref<UIImage> imageToReplace;
  std::vector<Picture> randomSprites;
  /// The scene last seen.
  std::string nowLevel = " ";

  /// Hides and shows again the object tagged "ShopCoinsUI", so the counter starts afresh.
  void ShopCoinsUI(Scene& scene);
  void ActivateAndHideWithProgress();

 protected:
  void awake() override;
  void start() override;
  void update() override;
  void onDestroy() override;

 private:
  Routine cover();
  uint64_t sceneLoadedListener_ = 0;
};

}  // namespace tumble
