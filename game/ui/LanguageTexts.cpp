/*
 * Checks label texts by subtraction: known texts are cut into pieces, the pieces are struck out of
 * a shown text, and words with letters that remain are strangers. The constructor prepares the
 * pieces, and stranger does the striking and remembers its answers. current keeps one instance in
 * the engine's resources and builds a new one, with no remembered answers, when its sources have
 * changed. Take it afresh for a check, since a reference held across such a change speaks for the
 * old texts.
 */
#include "game/ui/LanguageTexts.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "game/core/InstantiateObject.h"
#include "game/data/DisplayName.h"
#include "game/data/GameFlowData.h"
#include "game/data/LanguagePack.h"
#include "game/data/TextFormat.h"
#include "game/data/TextTable.h"
#include "game/ui/LocalizationManager.h"

namespace tumble {

namespace {

constexpr const char* kLanguageTextsResource = "LanguageTexts";
constexpr size_t kRemembered = 4096;

// The code point starting at byte `i` of `s`, and the length of its UTF-8 sequence.
uint32_t decodeAt(std::string_view s, size_t i, size_t& length) {
  auto b = [&](size_t k) { return static_cast<unsigned char>(s[i + k]); };
  unsigned char lead = b(0);
  // The lead byte's high bits give the length. A byte that cannot start a sequence counts as
  // length 1, so loops that step by the length always move on.
  length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
  // A sequence cut off by the end of the text is read as one byte, which keeps b() inside the
  // view.
  if (i + length > s.size()) length = 1;
  switch (length) {
    // Each following byte adds six bits: D0 96 gives (0x10 << 6) | 0x16 = 0x416, a Cyrillic
    // letter.
    case 2: return ((lead & 0x1Fu) << 6) | (b(1) & 0x3Fu);
    case 3: return ((lead & 0x0Fu) << 12) | ((b(1) & 0x3Fu) << 6) | (b(2) & 0x3Fu);
    case 4: return ((lead & 0x07u) << 18) | ((b(1) & 0x3Fu) << 12) | ((b(2) & 0x3Fu) << 6) | (b(3) & 0x3Fu);
    default: return lead;
  }
}

bool isLetter(uint32_t cp) {
  if ((cp >= 'a' && cp <= 'z') || (cp >= 'A' && cp <= 'Z')) return true;
  if (cp >= 0xC0 && cp <= 0x24F) return cp != 0xD7 && cp != 0xF7;  // Latin with accents, not × ÷
  return (cp >= 0x370 && cp <= 0x3FF) ||    // Greek
         (cp >= 0x400 && cp <= 0x52F) ||    // Cyrillic
         (cp >= 0x3040 && cp <= 0x30FF) ||  // kana
         (cp >= 0x3400 && cp <= 0x9FFF) ||  // Chinese
         (cp >= 0xAC00 && cp <= 0xD7AF) ||  // Korean
         (cp >= 0xF900 && cp <= 0xFAFF);
}

// `text` cut at its "{0}" placeholders and line breaks, each piece without its outer spaces.
std::vector<std::string> piecesOf(std::string_view text) {
  std::vector<std::string> out;
  std::string piece;
  auto flush = [&] {
    // A piece that is empty or only spaces is dropped, as between two adjacent placeholders.
    size_t a = piece.find_first_not_of(' '), b = piece.find_last_not_of(' ');
    if (a != std::string::npos) out.push_back(piece.substr(a, b - a + 1));
    piece.clear();
  };
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '{') {
      size_t close = text.find('}', i);
      std::string_view inside = close == std::string_view::npos ? std::string_view{} : text.substr(i + 1, close - i - 1);
      // Only digits between the braces make a placeholder; other braces stay part of the text.
      // "Score: {0}\nBest: {1}" gives "Score:" and "Best:".
      if (!inside.empty() && inside.find_first_not_of("0123456789") == std::string_view::npos) {
        flush();
        i = close;
        continue;
      }
    }
    if (text[i] == '\n') {
      flush();
      continue;
    }
    piece += text[i];
  }
  flush();
  return out;
}

std::vector<std::string> textsOfThisStart(const LanguagePack& pack, const GameFlowData* flow,
                                          const LocalizationManager* table) {
  std::vector<std::string> texts;
  for (const auto& [key, text] : pack.texts()) texts.push_back(text);
  // The keys the pack lacks show the English text.
  if (Engine* engine = Engine::currentOrNull(); engine && pack.code() != "en")
    if (auto english = engine->resources().get<const LanguagePack>(langpackResource("en"), true))
      for (const auto& [key, text] : english->texts())
        if (!pack.has(key)) texts.push_back(text);
  if (flow) {
    for (const LevelEntry* level : flow->levelList) texts.push_back(displayName(*level));
    for (SHOP_TYPE t : {SHOP_TYPE::DOLL, SHOP_TYPE::VEHICLE, SHOP_TYPE::KIT, SHOP_TYPE::PROP})
      if (const GameFlowData::ItemPool* pool = flow->pool(t))
        for (const InstantiateObject* item : *pool) texts.push_back(displayName(*item));
  }
  // The keys come from dic2, but the text is asked of GetValue and given its line breaks, so that
  // it matches what a label shows.
  if (table)
    for (const auto& [key, unused] : table->dic2)
      if (const std::string* text = table->GetValue(key)) texts.push_back(TextTable::lineBreaks(*text));
  texts.emplace_back(LocalizationManager::toggleCaption);
  return texts;
}

}  // namespace

std::string LanguageTexts::selectedPackCode() { return selectedLangpack().code(); }

const LanguageTexts& LanguageTexts::current() {
  Resources& res = Engine::current().resources();
  std::shared_ptr<const LanguagePack> pack = selectedLangpackShared();
  const GameFlowData* flow = GameFlowData::instance();
  const LocalizationManager* table = LocalizationManager::existing();
  // Null without a flow, so a flow that turns up later differs from the recorded value and has the
  // texts made again.
  const void* catalogue = flow ? &flow->catalogue() : nullptr;
  std::string tableLanguage = table ? table->language : std::string();
  auto made = res.get<LanguageTexts>(kLanguageTextsResource, true);
  if (!made || made->pack_ != pack.get() || made->catalogue_ != catalogue || made->tableLanguage_ != tableLanguage) {
    made = std::make_shared<LanguageTexts>(textsOfThisStart(*pack, flow, table));
    made->pack_ = pack.get();
    made->catalogue_ = catalogue;
    made->tableLanguage_ = tableLanguage;
    res.add<LanguageTexts>(kLanguageTextsResource, made);
  }
  return *made;
}

LanguageTexts::LanguageTexts(const std::vector<std::string>& texts) {
  for (const std::string& text : texts) {
    // The uncut text is kept as well, so that stranger can accept an exact match without any
    // striking.
    whole_[text] = true;
    // A text with plural choices shows its outline and one form of each choice.
    TextShape shape = shapeOf(text);
    std::vector<std::string> parts{shape.outline};
    for (const TextShape::Choice& choice : shape.choices) parts.insert(parts.end(), choice.forms.begin(), choice.forms.end());
    for (const std::string& part : parts)
      for (std::string& piece : piecesOf(part))
        if (hasLetter(piece)) pieces_.push_back(std::move(piece));
  }
  // Length decides first, for the longest-first search in stranger; the alphabetical tie-break
  // puts equal pieces side by side, which unique needs to remove them.
  std::sort(pieces_.begin(), pieces_.end(),
            [](const std::string& a, const std::string& b) { return a.size() != b.size() ? a.size() > b.size() : a < b; });
  pieces_.erase(std::unique(pieces_.begin(), pieces_.end()), pieces_.end());
}

bool LanguageTexts::hasLetter(std::string_view text) {
  // decodeAt sets length in the body before the loop adds it, so each step lands on the next
  // sequence.
  for (size_t i = 0, length = 1; i < text.size(); i += length)
    if (isLetter(decodeAt(text, i, length))) return true;
  return false;
}

bool LanguageTexts::isMark(std::string_view shown) {
  size_t a = shown.find_first_not_of(' '), b = shown.find_last_not_of(' ');
  // First and last non-space byte must be the same one: " X " is a mark, "OK" is not.
  return a != std::string_view::npos && a == b && shown[a] >= 'A' && shown[a] <= 'Z';
}

std::string LanguageTexts::stranger(std::string_view shown) const {
  // These cases need no search: no letters at all (an empty text included), a single-letter mark,
  // or a known text shown whole.
  if (!hasLetter(shown) || isMark(shown) || whole_.count(std::string(shown))) return {};
  std::string key(shown);
  if (auto it = strangers_.find(key); it != strangers_.end()) return it->second;
  // Longest texts first, so a long text is not eaten by a short one inside it; what is left
  // between the pieces must be figures and signs.
  std::string rest = key;
  // A struck piece becomes a line break rather than nothing, so the text on either side cannot
  // join into a false word or match. With "Day" as the only piece, "Day 3" leaves "3" and belongs,
  // while "Days 3" leaves the stranger "s".
  for (const std::string& piece : pieces_)
    for (size_t at = rest.find(piece); at != std::string::npos; at = rest.find(piece, at + 1)) rest.replace(at, piece.size(), "\n");
  std::string words;
  std::string word;
  auto endWord = [&] {
    // A leftover without letters, such as "3" or "40/50", is dropped here.
    if (hasLetter(word)) words += (words.empty() ? "" : " ") + word;
    word.clear();
  };
  for (size_t i = 0, length = 1; i < rest.size(); i += length) {
    uint32_t cp = decodeAt(rest, i, length);
    if (cp == ' ' || cp == '\n')
      endWord();
    else
      word += rest.substr(i, length);
  }
  endWord();
  // Texts with figures that change every frame (a score counting up) would pile up.
  if (strangers_.size() > kRemembered) strangers_.clear();
  // Empty answers are remembered too, so a label that belongs is also searched only once while the
  // memory lasts.
  strangers_.emplace(std::move(key), words);
  return words;
}

bool LanguageTexts::belongs(std::string_view shown) const { return stranger(shown).empty(); }

}  // namespace tumble
