#pragma once
// One of the menu's channel buttons: what it is for decides, as it starts, whether the store
// build shows it (privacy policy, customer service, more games, exit, the age rating, language,
// a test reward). Its actions are bound to the button.
#include <functional>
#include <string>

#include "engine/core/Behaviour.h"

namespace tumble {

/// The role of a channel button. 1 is not used by these buttons.
enum class BTN { REWARD = 0, MOREGAME = 2, YINSI = 3, KEFU = 4, EXIT = 5, AGE = 6, LANG = 7, AgeBt = 8 };

class ButtonMgr : public Behaviour {
 public:
  /// The age-rating pictures: this prefix and the age ("My/Textrues/12").
  static constexpr const char* kAgePicturePrefix = "My/Textrues/";
  /// The pack's lead-in to the customer-service account ("客服qq：" in Chinese).
  static constexpr const char* kKefuTipKey = "kefutip";
  static constexpr const char* kRewardLog = "激励回调成功";
  /// The pack's thanks after the test reward's video, which gives nothing.
  static constexpr const char* kNoPrizeKey = "freerewardthanks";

  BTN name = BTN::EXIT;
  /// The customer-service account the `kefu` tip names (a content setting of the build).
  std::string kefuAccount;

  /// Whether a button of role `name` shows for `channel`, the host's reward flag and age.
  static bool shownFor(BTN name, const std::string& channel, bool reward, int age);

  void kefu();
  void ClickAge();
  void exit();
  void clickYS();
  void more();
  void changeLang();
  /// What the language button does (the builder hands it the localisation's toggle).
  std::function<void()> toggleLanguage;
  void clickReward();

 protected:
  void start() override;

 private:
  /// The AGE badge: the age's picture on "img" below 18, else its "Text".
  void showAgeBadge(int age);
};

}  // namespace tumble
