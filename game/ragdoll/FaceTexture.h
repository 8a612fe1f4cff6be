#pragma once
// A picture for the doll's custom face, drawn over the head. Nothing in the game makes one yet.
#include <memory>

namespace tumble {

struct Sprite;

struct FaceTexture {
  std::shared_ptr<Sprite> sprite;
};

}  // namespace tumble
