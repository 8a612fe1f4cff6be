#pragma once
// A bomb strapped to the doll: a use blows it up at once; it also goes off by itself when a moving
// piece of ground strikes it hard enough, and an arrow sets it off.
#include <memory>

#include "engine/core/Ref.h"
#include "game/core/BlastDef.h"
#include "game/kits/Kit.h"

namespace tumble {

class AudioClip;
class AudioSource;

class Bomb : public Kit {
 public:
  /// The blast (`blast::push`), and the contact speed above which the bomb goes off by itself.
  BlastDef blastDef{25, 30, 6, 0.7f};
  std::shared_ptr<AudioClip> explosionClip;
  /// The scene's explosion sound source, taken from the game controller before the first frame.
  Ref<AudioSource> explodeAudio;

  /// Uses one, blows up at once and returns the uses left.
  int useKit() override;
  /// The blast; the kit is destroyed at the end of the frame. A second call does nothing.
  void BlowUp();

  void onCollisionEnter(const Collision& collision) override;

 protected:
  void start() override;

 private:
  bool blownUp_ = false;
};

}  // namespace tumble
