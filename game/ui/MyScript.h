#pragma once
// A popup that the event hub opens: in mode 0 on the trigger "ActivateObject", in mode 1 on the
// tip "Tip" (it shows the message and runs the given action when its button is tapped), in mode 2
// on "SetGameState" (shown or hidden by the flag). It hides itself when it starts, so it stays
// hidden until its event arrives; the popup's own buttons close it.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace tumble {

class Label;
class Button;

class MyScript : public Behaviour {
 public:
  int mode = 0;
  Ref<Label> text;
  Ref<Button> btn;

 protected:
  void start() override;
};

}  // namespace tumble
