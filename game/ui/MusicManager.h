#pragma once
// The music switch: "music" 1 makes everything audible (the listener's volume 1) and shows the
// switch's "on" look, 0 silences everything and shows its "off" look; any other stored value
// leaves both as they are. The switch's buttons store the new value.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace tumble {

class SceneObject;

class MusicManager : public Behaviour {
 public:
  Ref<SceneObject> music_on;
  Ref<SceneObject> music_off;

  void setMusic(int num);

 protected:
  void awake() override;
  void update() override;
};

}  // namespace tumble
