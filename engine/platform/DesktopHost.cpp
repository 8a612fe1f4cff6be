/*
 * Answers the game's host calls with fixed defaults or, when the options emulate a store build,
 * with the values set there. openVideo either sends the reward message at once or starts a
 * countdown that beginFrame runs down, and skipVideo ends that countdown with no message. The
 * game's calls go through record, which logs them and keeps a bounded history.
 */
#include "engine/platform/DesktopHost.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace tumble {

namespace {
// What the game's bridge holds before any activity has answered: the answers off Android.
constexpr bool kDefaultReward = true;
constexpr const char* kDefaultChannel = "xiaomi";
constexpr int kDefaultAge = 8;
// Frame times summed over a countdown drift by a few ulps.
constexpr double kTimeEpsilon = 1e-9;

// std::to_string gives six decimals: 2.0 becomes "2.000000", is trimmed to "2." and then loses the
// dot, while 2.5 stays "2.5".
std::string secondsText(double s) {
  std::string t = std::to_string(s);
  t.erase(t.find_last_not_of('0') + 1);
  if (t.back() == '.') t.pop_back();
  return t;
}
}  // namespace

DesktopHost::DesktopHost(DesktopHostOptions options) : options_(std::move(options)) {}

void DesktopHost::record(std::string name, std::string argument, std::string answer) {
  // The line is built before the strings are moved into the history below.
  logLine("host: " + name + (argument.empty() ? "" : " " + argument) + (answer.empty() ? "" : " -> " + answer));
  calls_.push_back({std::move(name), std::move(argument), std::move(answer)});
  if (calls_.size() > kCallsKept) calls_.pop_front();
}

bool DesktopHost::getReward() {
  // While emulating, any non-empty text other than "off" means rewards are on.
  bool reward = emulatesStoreBuild() && !options_.rewards.empty() ? options_.rewards != "off" : kDefaultReward;
  record("getReward", {}, reward ? "true" : "false");
  return reward;
}

std::string DesktopHost::getChannel() {
  std::string channel = emulatesStoreBuild() && !options_.channel.empty() ? options_.channel : kDefaultChannel;
  record("getChannel", {}, channel);
  return channel;
}

int DesktopHost::getAge() {
  // An age of 0 is a real answer; a negative one falls back to the default.
  int age = emulatesStoreBuild() && options_.age >= 0 ? options_.age : kDefaultAge;
  record("getAge", {}, std::to_string(age));
  return age;
}

void DesktopHost::openVideo() {
  record("openVideo");
  // The repeated call is already recorded, but it neither restarts the countdown nor earns a
  // second reward.
  if (videoPlaying_) {
    logLine("host: a video is playing already; ignored");
    return;
  }
  if (!emulatesStoreBuild() || options_.videoSeconds <= 0) {
    logLine("host: video counts as watched at once, sending " + std::string(kRewardMessage) + " to " +
            rewardReceiver());
    sendRewardSuccess();
    return;
  }
  logLine("host: playing a " + secondsText(options_.videoSeconds) + " s video");
  videoPlaying_ = true;
  videoLeft_ = options_.videoSeconds;
}

void DesktopHost::skipVideo() {
  if (!videoPlaying_) return;
  videoPlaying_ = false;
  videoLeft_ = 0;
  logLine("host: video skipped, no reward");
}

void DesktopHost::beginFrame() {
  if (!videoPlaying_) return;
  videoLeft_ -= Engine::current().time().unscaledDeltaTime;
  // A remainder within kTimeEpsilon counts as finished, so rounding does not cost one more frame.
  if (videoLeft_ > kTimeEpsilon) return;
  // Cleared before the message goes out, so openVideo called while it is being handled can start a
  // new video.
  videoPlaying_ = false;
  videoLeft_ = 0;
  logLine("host: video watched, sending " + std::string(kRewardMessage) + " to " + rewardReceiver());
  sendRewardSuccess();
}

void DesktopHost::showTip(const std::string& text) {
  record("showTip", text);
  if (emulatesStoreBuild() && toast_) toast_(text);
}

void DesktopHost::changeState(int state) { record("changeState", std::to_string(state)); }

void DesktopHost::exit() {
  record("exit");
  if (!emulatesStoreBuild()) {
    logLine("host: exit does nothing off Android");
    return;
  }
  Engine::current().requestQuit();
}

void DesktopHost::moreGame() { record("moreGame"); }
void DesktopHost::clickYS() { record("clickYS"); }
void DesktopHost::clickAge() { record("clickAge"); }
void DesktopHost::wuchu() { record("wuchu"); }
void DesktopHost::openNativeIcon() { record("openNativeIcon"); }
void DesktopHost::closeNativeIcon() { record("closeNativeIcon"); }

}  // namespace tumble
