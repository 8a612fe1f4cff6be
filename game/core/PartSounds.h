#pragma once
// The two sound sources of a doll's or a vehicle's part, put on the part by its audio template: the
// hit, and the break (a bone cracking, a part crashing off). The template's builder fills them.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace tumble {

class AudioSource;

class PartSounds : public Component {
 public:
  Ref<AudioSource> hit, breaking;
};

}  // namespace tumble
