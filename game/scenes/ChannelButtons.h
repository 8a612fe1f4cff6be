#pragma once
// The menu's store-channel buttons (privacy policy, customer service, more games, exit, the age
// rating, a test reward, the language toggle) and the music switch, each in its free spot of the
// main menu. Which of the channel buttons show, each decides as it starts (ButtonMgr).
namespace tumble {

class MenuUIController;

void addChannelButtons(MenuUIController& menu);

}  // namespace tumble
