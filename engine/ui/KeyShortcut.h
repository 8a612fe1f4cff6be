#pragma once
// A key that taps a widget: on a desktop, Space presses the launch button, Escape the pause or
// close button. The key does exactly what a tap on the widget's centre would do, and only when such
// a tap would reach it (the widget is shown and nothing covers it); when several widgets bound to
// one key could be tapped, the top-most one takes it.
#include <string>

#include "engine/core/Component.h"

namespace tumble {

class KeyShortcut : public Component {
 public:
  /// An SDL key name ("Space", "Escape", "Return").
  std::string key;
};

}  // namespace tumble
