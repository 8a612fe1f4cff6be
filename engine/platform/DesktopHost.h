#pragma once
// The host activity of a desktop machine. By default it answers as a machine that is not Android
// answers the game's bridge: rewards offered, channel "xiaomi", age 8, a video counts as watched at
// once, every page and notice does nothing. Started to emulate a store build (any of `--channel`,
// `--age`, `--rewards`, `--no-test-mode`), it answers with those values, hands tips to the toast,
// plays a video as a countdown of real seconds that the player may skip (no reward), and quits
// on `exit`. It logs and records every call either way.
#include <deque>
#include <functional>
#include <string>

#include "engine/platform/HostActivity.h"

namespace tumble {

struct DesktopHostOptions {
  /// The store channel to report; empty: "xiaomi".
  std::string channel;
  /// The age rating to report; negative: 8.
  int age = -1;
  /// "on" or "off"; empty: on.
  std::string rewards;
  /// The game's host bridge should leave its test mode and call the host.
  bool noTestMode = false;
  /// Real seconds of an emulated video.
  double videoSeconds = 2.0;

  bool emulatesStoreBuild() const { return noTestMode || !channel.empty() || age >= 0 || !rewards.empty(); }
};

/// One call the game made: its argument and, for the queries, the answer, as text (empty when
/// there is none).
struct HostCall {
  std::string name;
  std::string argument;
  std::string answer;
  bool operator==(const HostCall&) const = default;
};

class DesktopHost : public HostActivity {
 public:
  /// The most recent calls kept by `calls`.
  static constexpr size_t kCallsKept = 1000;

  explicit DesktopHost(DesktopHostOptions options = {});

  const DesktopHostOptions& options() const { return options_; }
  bool emulatesStoreBuild() const { return options_.emulatesStoreBuild(); }
  /// Whether the game's host bridge should stay in test mode (it does unless `--no-test-mode`).
  bool testMode() const { return !options_.noTestMode; }

  bool getReward() override;
  std::string getChannel() override;
  int getAge() override;
  void openVideo() override;
  void showTip(const std::string& text) override;
  void changeState(int state) override;
  void exit() override;
  void moreGame() override;
  void clickYS() override;
  void clickAge() override;
  void wuchu() override;
  void openNativeIcon() override;
  void closeNativeIcon() override;

  /// The calls so far, oldest first (at most `kCallsKept`).
  const std::deque<HostCall>& calls() const { return calls_; }
  /// Receives every tip while emulating a store build; the UI draws it as a toast.
  void setToastHandler(std::function<void(const std::string&)> handler) { toast_ = std::move(handler); }

  /// The emulated video, for the overlay that draws it.
  bool videoPlaying() const { return videoPlaying_; }
  /// Real seconds until the video counts as watched; 0 when none plays.
  double videoSecondsLeft() const { return videoPlaying_ ? videoLeft_ : 0.0; }
  /// Ends the playing video without a reward.
  void skipVideo();

  /// Counts the video down by the frame's real (unscaled) time.
  void beginFrame() override;

 private:
  void record(std::string name, std::string argument = {}, std::string answer = {});

  DesktopHostOptions options_;
  std::deque<HostCall> calls_;
  std::function<void(const std::string&)> toast_;
  bool videoPlaying_ = false;
  double videoLeft_ = 0;
};

}  // namespace tumble
