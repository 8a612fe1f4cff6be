#include "game/monkey/TextLanguageCheck.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/platform/SystemInfo.h"
#include "engine/ui/Label.h"
#include "game/data/Catalogue.h"
#include "game/data/LanguagePack.h"
#include "game/data/PlayerPersistentData.h"
#include "game/data/TextFormat.h"
#include "game/data/TextTable.h"
#include "game/monkey/DrawnWidgets.h"
#include "game/monkey/Letters.h"
#include "game/monkey/TextFitCheck.h"
#include "game/scenes/GameContent.h"
#include "game/ui/LocalizationManager.h"

namespace tumble {

namespace {

constexpr const char* kTextTable = "lang/table";
// The game's name is the same in every language; the menu's title draws it a letter at a time.
constexpr std::string_view kGameName = "TUMBLE";
// Signs that are letters only by their look: the cross of a close button.
constexpr std::string_view kSigns[] = {"X", "x", "×"};

using letters::alphabetic;
using letters::before;
using letters::letter;
using letters::next;

bool digit(char32_t c) { return c >= '0' && c <= '9'; }

bool hasLetter(std::string_view s) {
  for (size_t i = 0; i < s.size();)
    if (letter(next(s, i))) return true;
  return false;
}

/// No letter is left but the times sign of "x10" or "2x".
bool noWordsLeft(std::string_view s) {
  std::vector<char32_t> cps;
  for (size_t i = 0; i < s.size();) cps.push_back(next(s, i));
  for (size_t k = 0; k < cps.size(); ++k) {
    char32_t c = cps[k];
    if (!letter(c)) continue;
    bool times = c == 'x' || c == 'X';
    if (times && ((k > 0 && digit(cps[k - 1])) || (k + 1 < cps.size() && digit(cps[k + 1])))) continue;
    return false;
  }
  return true;
}

void trimInto(std::string_view piece, std::vector<std::string>& out) {
  size_t a = piece.find_first_not_of(" \t\r");
  if (a == std::string_view::npos) return;
  size_t b = piece.find_last_not_of(" \t\r");
  std::string_view t = piece.substr(a, b - a + 1);
  if (hasLetter(t)) out.emplace_back(t);
}

/// A text's pieces between its placeholders ("{0}") and line breaks.
void piecesBetweenValues(std::string_view text, std::vector<std::string>& out) {
  size_t start = 0;
  for (size_t i = 0; i <= text.size();) {
    size_t cut = 0;
    if (i == text.size()) {
      cut = 0;
    } else if (text[i] == '\n') {
      cut = 1;
    } else if (text.compare(i, 2, "@@") == 0) {
      cut = 2;
    } else if (text[i] == '{') {
      size_t close = text.find('}', i);
      bool figures = close != std::string_view::npos && close > i + 1 &&
                     std::all_of(text.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                                 text.begin() + static_cast<std::ptrdiff_t>(close), [](char c) { return c >= '0' && c <= '9'; });
      cut = figures ? close - i + 1 : 0;
    }
    if (i == text.size() || cut > 0) {
      trimInto(text.substr(start, i - start), out);
      if (i == text.size()) break;
      i += cut;
      start = i;
    } else {
      ++i;
    }
  }
}

/// The pieces a text can show: of its outline, and of every form of its plural choices ("# coin",
/// "# coins"), whichever a count chooses.
void piecesOf(std::string_view text, std::vector<std::string>& out) {
  TextShape shape = shapeOf(text);
  piecesBetweenValues(shape.outline, out);
  for (const TextShape::Choice& choice : shape.choices)
    for (const std::string& form : choice.forms) piecesBetweenValues(form, out);
}

const std::string& nameIn(const std::string& code, const std::string& english, const std::string& chinese,
                          const std::map<std::string, std::string, std::less<>>& local) {
  if (code == "zh") return chinese.empty() ? english : chinese;
  auto it = local.find(code);
  return it == local.end() || it->second.empty() ? english : it->second;
}

/// The table's text of `row` as shown in `code`: Chinese for "zh", else the language's own column
/// where the row has one, else English.
const std::string& tableText(const TextTable::Row& row, std::string_view code) {
  if (code == "zh") return row.texts[0];
  for (size_t c = 2; c < std::size(kTextTableColumns) && c < row.texts.size(); ++c)
    if (kTextTableColumns[c] == code && !row.texts[c].empty()) return row.texts[c];
  return row.texts[1];
}

/// `s` with every word that holds a '/' blanked: a folder's or an address's path is no language's.
std::string withoutPaths(std::string s) {
  auto apart = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\x1f'; };
  for (size_t i = 0; i < s.size();) {
    size_t end = i;
    while (end < s.size() && !apart(s[end])) ++end;
    if (std::find(s.begin() + static_cast<std::ptrdiff_t>(i), s.begin() + static_cast<std::ptrdiff_t>(end), '/') !=
        s.begin() + static_cast<std::ptrdiff_t>(end))
      std::fill(s.begin() + static_cast<std::ptrdiff_t>(i), s.begin() + static_cast<std::ptrdiff_t>(end), '\x1f');
    i = end + 1;
  }
  return s;
}

}  // namespace

bool PackTextOrigin::composedOf(std::string_view text, const std::vector<std::string>& pieces) {
  std::string rest(text);
  for (const std::string& piece : pieces) {
    if (piece.empty()) continue;
    size_t probe = 0;
    char32_t first = next(piece, probe);
    char32_t last = before(piece, piece.size());
    for (size_t pos = rest.find(piece); pos != std::string::npos; pos = rest.find(piece, pos)) {
      size_t end = pos + piece.size();
      // In an alphabetic script a piece stands as whole words: "Day" is not taken out of "Today".
      bool startsWord = !alphabetic(first) || pos == 0 || !alphabetic(before(rest, pos));
      size_t after = end;
      bool endsWord = !alphabetic(last) || end == rest.size() || !alphabetic(next(rest, after));
      // Taken out by blanking its bytes with a separator that is no letter, so nothing found
      // later joins across it.
      if (startsWord && endsWord)
        std::fill(rest.begin() + static_cast<std::ptrdiff_t>(pos), rest.begin() + static_cast<std::ptrdiff_t>(end), '\x1f');
      pos = startsWord && endsWord ? end : pos + 1;
    }
  }
  return noWordsLeft(withoutPaths(std::move(rest)));
}

void PackTextOrigin::rebuild(const LanguagePack& pack, const std::string& storedLang) {
  builtFor_ = &pack;
  builtLang_ = storedLang;
  known_.clear();
  pieces_.clear();
  const std::string& code = pack.code();
  for (const auto& [key, text] : pack.texts()) piecesOf(text, pieces_);
  // A key the pack lacks shows its English text.
  Resources& res = Engine::current().resources();
  if (auto english = res.get<const LanguagePack>(langpackResource("en"), true); english && code != "en")
    for (const auto& [key, text] : english->texts())
      if (!pack.has(key)) piecesOf(text, pieces_);
  piecesOf(LocalizationManager::toggleCaption, pieces_);
  if (auto catalogue = loadedCatalogue()) {
    for (const LevelEntry& l : catalogue->levels) piecesOf(nameIn(code, l.levelName, l.levelZhName, l.localNames), pieces_);
    for (const Catalogue::Pool* pool : {&catalogue->dolls, &catalogue->vehicles, &catalogue->kits, &catalogue->props})
      for (const auto& item : *pool) piecesOf(nameIn(code, item->itemName, item->itemNameZH, item->localNames), pieces_);
  }
  // The text table shows the pack's language, or after the menu's language button the other one
  // the button chose (the table's texts follow "lang" at once, the pack stays for the run).
  if (res.hasText(kTextTable)) {
    // Out of Chinese the table shows the device's Western language where it has a column for it
    // (never Chinese, whatever the device's language), else English.
    std::string device = SystemInfo::shared().languageCode();
    std::string tableLang = storedLang == "zh" ? "zh" : device == "zh" ? "en" : device;
    for (const TextTable::Row& row : TextTable::parse(res.text(kTextTable).value_or("")).rows) {
      piecesOf(tableText(row, code), pieces_);
      piecesOf(tableText(row, tableLang), pieces_);
    }
  }
  std::sort(pieces_.begin(), pieces_.end(),
            [](const std::string& a, const std::string& b) { return a.size() != b.size() ? a.size() > b.size() : a < b; });
  pieces_.erase(std::unique(pieces_.begin(), pieces_.end()), pieces_.end());
}

std::string PackTextOrigin::packCode() {
  auto pack = recordedLangpack();
  return pack ? pack->code() : std::string();
}

std::string PackTextOrigin::expectedPackCode() {
  return langpackCode(LocalizationManager::langForChannel(channel_), SystemInfo::shared().languageCode());
}

bool PackTextOrigin::fromPack(std::string_view text) {
  auto pack = recordedLangpack();
  if (!pack) return true;
  std::string lang = PlayerPersistentData::lang().value_or("");
  if (pack.get() != builtFor_ || lang != builtLang_) rebuild(*pack, lang);
  if (auto it = known_.find(text); it != known_.end()) return it->second;
  bool ok = composedOf(text, pieces_) || (!text.empty() && kGameName.find(text) != std::string_view::npos) ||
            std::find(std::begin(kSigns), std::end(kSigns), text) != std::end(kSigns);
  known_.emplace(std::string(text), ok);
  return ok;
}

void TextLanguageCheck::inspect(std::vector<MonkeyFault>& faults) {
  std::string code = origin_->packCode();
  if (code.empty()) return;
  if (std::string expected = origin_->expectedPackCode(); code != expected)
    faults.push_back({name(), "pack:" + code + ">" + expected,
                      "this start shows the \"" + code + "\" language pack; the start's channel and the device's "
                      "language choose \"" + expected + "\""});
  // One fault a place where a list's entries show theirs (they share its path); one a text elsewhere.
  TextFaultsByPlace texts;
  for (const DrawnWidget& d : drawnWidgets()) {
    auto* label = dynamic_cast<Label*>(d.widget);
    if (!label || !textShows(*label, d) || origin_->fromPack(label->text())) continue;
    texts.add(name(), objectPath(*d.object), label->text(),
              "is not a text of the \"" + code + "\" pack nor a name in its language");
  }
  for (MonkeyFault& f : lasting_.update(texts.take())) faults.push_back(std::move(f));
}

}  // namespace tumble
