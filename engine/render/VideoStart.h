#pragma once
// Starts SDL's video. Where no Wayland compositor can be reached (no runtime folder and no socket
// named by its full path), Wayland is left out of the drivers SDL tries: its library would print
// an error to the terminal before failing, on every start without a display.
namespace tumble {

/// Starts SDL's video subsystem; false when no driver could start.
bool startVideo();

}  // namespace tumble
