#pragma once
// OpenAL Soft and the ALSA library it loads print their own complaints (no sound card, no default
// device) to the terminal. The audio service says what matters in one log line, so their printing
// is turned off before the device opens: OpenAL's log level, unless the user set one, and ALSA's
// error handler, when ALSA is on the machine.
namespace tumble {

void quietSoundLibraries();

}  // namespace tumble
