#pragma once
// A picture for the doll's custom face, drawn over the head (`PhotoFace` makes them), and the
// shape of the head a face is cut to.
#include <memory>
#include <string>

#include "engine/render/Image.h"

namespace tumble {

struct Sprite;

struct FaceTexture {
  std::shared_ptr<Sprite> sprite;
  /// The face's pixels, already cut to the head's shape (straight alpha).
  Image pixels;
  /// Width over height of the picture.
  float aspect() const { return pixels.height > 0 ? static_cast<float>(pixels.width) / pixels.height : 1.0f; }
};

/// The head's picture a face is cut to: its alpha is the face's outline. The doll content keeps
/// one in the engine's resources under `kResource`.
struct FaceShape {
  static constexpr const char* kResource = "FaceShape";
  /// A face's side, as a share of the head picture's: the head's outline rings the face.
  static constexpr float kShareOfHead = 0.9f;
  std::string sprite;
};

}  // namespace tumble
