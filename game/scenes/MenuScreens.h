#pragma once
// The menu scene's screens: the main menu (the title, Play, Shop, Achievements, the sound and
// slow-motion switches and the free spots for the buttons of other screens), the level list, the
// layer for other screens' panels and the menu shop, all under one UI root, with the controller
// that drives them.
namespace tumble {

class AudioSource;
class MenuUIController;

/// Builds the screens; `music` is the menu music the controller plays while Sound is on.
MenuUIController& buildMenuScreens(AudioSource* music);

}  // namespace tumble
