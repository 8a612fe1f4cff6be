#pragma once
// "text-language": one language per start. Every drawn text comes from the language pack this start
// shows, from the content's names in that language or from the text table in it, or holds no words
// at all (figures, signs); and the pack is the one the rules choose for the start's channel and
// the device's language.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/monkey/LastingFaults.h"
#include "game/monkey/MonkeyCheck.h"

namespace tumble {

class LanguagePack;

/// What the check asks of the game: the pack in use and whether a text belongs to it.
class TextOrigin {
 public:
  virtual ~TextOrigin() = default;
  /// The code of the pack this start shows ("en", "zh", ...); empty while none is chosen.
  virtual std::string packCode() = 0;
  /// The code of the pack the rules choose for this start.
  virtual std::string expectedPackCode() = 0;
  /// Whether `text` is made of the pack's texts and the content's names in its language, with
  /// nothing but figures and signs between them.
  virtual bool fromPack(std::string_view text) = 0;
};

/// The answer from the content, read without choosing or recording anything: the pack the game
/// recorded for this start (and the English text of a key it lacks, which it shows), the
/// catalogue's names in the pack's language, the text table in it and in the language the menu's
/// toggle chose, the toggle's caption. A text passes when taking out every such text it holds (a
/// whole word at a time in alphabetic scripts) leaves no letter behind but the "x" of "x10", a
/// path, the cross of a close button or a letter of the game's name.
class PackTextOrigin : public TextOrigin {
 public:
  /// `channel`: the host's channel for this start; the device's language comes from the system.
  explicit PackTextOrigin(std::string channel) : channel_(std::move(channel)) {}
  std::string packCode() override;
  std::string expectedPackCode() override;
  bool fromPack(std::string_view text) override;

  /// Whether taking the `pieces` (longest first) out of `text` leaves no letter (the matcher, for
  /// tests).
  static bool composedOf(std::string_view text, const std::vector<std::string>& pieces);

 private:
  void rebuild(const LanguagePack& pack, const std::string& storedLang);
  std::string channel_;
  const LanguagePack* builtFor_ = nullptr;
  std::string builtLang_;
  std::vector<std::string> pieces_;  // longest first
  std::map<std::string, bool, std::less<>> known_;
};

class TextLanguageCheck : public MonkeyCheck {
 public:
  /// A screen is filled in over its first frames.
  static constexpr int kLastingFrames = 10;

  explicit TextLanguageCheck(std::unique_ptr<TextOrigin> origin) : origin_(std::move(origin)) {}
  const char* name() const override { return "text-language"; }
  void inspect(std::vector<MonkeyFault>& faults) override;
  bool looksAtScreen() const override { return true; }

 private:
  std::unique_ptr<TextOrigin> origin_;
  LastingFaults lasting_{kLastingFrames};
};

}  // namespace tumble
