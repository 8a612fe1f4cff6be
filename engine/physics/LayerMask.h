#pragma once
// Sets of the 32 object layers, for queries, and the matrix of which layers collide.
#include <array>
#include <cassert>
#include <cstdint>

namespace tumble {

/// A set of layers (bit i = layer i), as queries take them.
struct LayerMask {
  uint32_t bits = 0xffffffffu;

  constexpr LayerMask() = default;
  constexpr explicit LayerMask(uint32_t b) : bits(b) {}
  static constexpr LayerMask all() { return LayerMask(0xffffffffu); }
  static constexpr LayerMask none() { return LayerMask(0u); }
  /// The layer that ray casts skip unless asked for by mask.
  static constexpr int kIgnoreRaycastLayer = 2;
  /// Every layer but "ignore ray cast" (layer 2): what a ray cast sees when no mask is given.
  static constexpr LayerMask defaultRaycastLayers() { return LayerMask(~(1u << kIgnoreRaycastLayer)); }
  static constexpr LayerMask of(int layer) {
    assert(layer >= 0 && layer < 32 && "LayerMask::of: layer must be 0..31");
    return LayerMask(1u << layer);
  }
  constexpr bool contains(int layer) const { return layer >= 0 && layer < 32 && (bits >> layer) & 1u; }
  constexpr LayerMask operator|(LayerMask o) const { return LayerMask(bits | o.bits); }
  constexpr bool operator==(const LayerMask&) const = default;
};

/// Which pairs of layers collide; symmetric. All pairs collide by default.
class LayerMatrix {
 public:
  constexpr LayerMatrix() { rows_.fill(0xffffffffu); }
  constexpr bool collide(int a, int b) const { return (rows_[index(a)] >> index(b)) & 1u; }
  constexpr void set(int a, int b, bool collide) {
    uint32_t ab = 1u << index(b), ba = 1u << index(a);
    rows_[index(a)] = collide ? rows_[index(a)] | ab : rows_[index(a)] & ~ab;
    rows_[index(b)] = collide ? rows_[index(b)] | ba : rows_[index(b)] & ~ba;
  }
  /// The layers that `layer` collides with.
  constexpr LayerMask row(int layer) const { return LayerMask(rows_[index(layer)]); }
  constexpr bool operator==(const LayerMatrix&) const = default;

 private:
  static constexpr int index(int layer) {
    assert(layer >= 0 && layer < 32 && "LayerMatrix: layer must be 0..31");
    return layer & 31;
  }
  std::array<uint32_t, 32> rows_{};
};

}  // namespace tumble
