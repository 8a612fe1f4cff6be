#pragma once
// A coin offer panel: declined, it hides; taken, it asks for a video and hides at once, and the
// watched video pays 10000 coins straight into the store and says so in a toast.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace tumble {

class Button;

class GiftEnd : public Behaviour {
 public:
  static constexpr int kCoins = 10000;

  /// Its two buttons (decline, take); the scene binds them to `SetBtn1` and `SetBtn2`.
  Ref<Button> Btn1, Btn2;

  void Open();
  void SetBtn1();
  void SetBtn2();
};

}  // namespace tumble
