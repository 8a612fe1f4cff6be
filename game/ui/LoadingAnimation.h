#pragma once
// The caption of a loading cover with one, two, three dots after it in turn, a step every
// `animationSpeed` game seconds, each time the cover shows.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace tumble {

class Label;

class LoadingAnimation : public Behaviour {
 public:
  Ref<Label> loadingText;
  float animationSpeed = 0.15f;
  /// The words before the dots: the language pack's "enteringscene" ("正在进入场景") unless set.
  std::string caption;

 protected:
  void onEnable() override;

 private:
  Routine dots();
};

}  // namespace tumble
