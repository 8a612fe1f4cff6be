/*
 * Checks the language content: the packs, the plural rules, the glossary, the text table and the
 * catalogue's names. checkLanguageContent reads the packs first, since the English one supplies
 * further required keys and the texts the others are measured against, then the plural rules and
 * the glossary, and only then tests the texts themselves. Findings are appended to the shared
 * `problems` list and the check goes on, so one call reports as much as it can; a file that can't
 * be read only drops the tests that need it.
 */
#include "game/data/LanguageCheck.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/JsonText.h"
#include "engine/core/TextFile.h"
#include "engine/render/Fonts.h"
#include "game/core/InstantiateObject.h"
#include "game/data/Catalogue.h"
#include "game/data/Glossary.h"
#include "game/data/LangKeys.h"
#include "game/data/LanguagePack.h"
#include "game/data/PluralRules.h"
#include "game/data/TextFormat.h"
#include "game/data/TextTable.h"

namespace tumble {

namespace {

std::string codePoint(uint32_t cp) {
  std::ostringstream s;
  s << "U+" << std::uppercase << std::hex << cp;
  return s.str();
}

/// One problem per text that holds characters the font cannot draw.
void checkGlyphs(Fonts* fonts, const std::string& file, const std::string& path, const std::string& text,
                 ContentProblems& problems) {
  if (!fonts) return;
  std::vector<uint32_t> missing = fonts->missingGlyphs(text);
  if (missing.empty()) return;
  std::string list;
  for (uint32_t cp : missing) list += (list.empty() ? "" : ", ") + codePoint(cp);
  problems.push_back({file, path, "the font has no glyph for " + list + " in \"" + text + "\""});
}

/// The pack's texts by key, or none (with a problem) when the file is not a JSON object of texts.
std::optional<nlohmann::json> readPack(const std::filesystem::path& file, const std::string& name,
                                       ContentProblems& problems) {
  std::string error;
  std::optional<nlohmann::json> read = loadJsonFile(file, error);
  if (!read) {
    // The reader's message is compared word for word: this exact wording gets a text that names
    // the pack, and any other message is passed on as it is.
    problems.push_back({name, "/", error == "the file is missing" ? "the language pack is missing" : error});
    return std::nullopt;
  }
  nlohmann::json& j = *read;
  if (!j.is_object()) {
    problems.push_back({name, "/", "not a JSON object of key to text"});
    return std::nullopt;
  }
  // A value that is no text is reported but the pack is still returned, so the caller must test
  // is_string before reading a value.
  for (auto& [key, value] : j.items())
    if (!value.is_string()) problems.push_back({name, "/" + key, "expected a text"});
  return read;
}

// A set holds each number once in ascending order, so the values 2 and 0 read "{0}, {2}".
std::string valueList(const std::set<int>& values) {
  std::string out;
  for (int v : values) out += (out.empty() ? "{" : ", {") + std::to_string(v) + "}";
  return out.empty() ? "no value" : out;
}

/// One problem per way `text` is built wrong: a choice that cannot be read, other values than
/// the English text shows, a choice that lacks a form its language's counts take or gives one
/// they never take.
void checkShape(const std::string& file, const std::string& path, std::string_view text, const std::string* english,
                const std::string& code, const PluralRules* rules, ContentProblems& problems) {
  TextShape shape = shapeOf(text);
  if (!shape.problem.empty()) problems.push_back({file, path, shape.problem});
  // Sets are compared, so a translation may show the values in another order or repeat one, but
  // not drop or add one.
  if (english) {
    std::set<int> wanted = shapeOf(*english).values;
    if (shape.values != wanted)
      problems.push_back(
          {file, path, "shows " + valueList(shape.values) + " where the English text shows " + valueList(wanted)});
  }
  if (!rules) return;
  std::vector<std::string_view> categories = rules->categories();
  // Both directions are tested. With the categories "one" and "other", a choice of "=0" and
  // "other" lacks "one", as a selector with "=" doesn't stand in for a category, while a choice
  // that also gives "few" has a form too many.
  for (const TextShape::Choice& choice : shape.choices) {
    std::string of = "the choice of {" + std::to_string(choice.value) + "} ";
    for (std::string_view category : categories)
      if (std::find(choice.selectors.begin(), choice.selectors.end(), category) == choice.selectors.end())
        problems.push_back(
            {file, path, of + "has no \"" + std::string(category) + "\" form, which " + code + " counts take"});
    for (const std::string& selector : choice.selectors)
      if (selector[0] != '=' && std::find(categories.begin(), categories.end(), selector) == categories.end())
        problems.push_back({file, path, of + "gives \"" + selector + "\", a form no " + code + " count takes"});
  }
}

// Compares plain ranges, so it depends on no locale, and a byte of a multi-byte character fails
// them all whether char is signed or not.
bool isAsciiAlnum(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

/// Chinese texts take full-width signs ("得分：", "！", "？"): a half-width one is a problem, but
/// between Latin letters or figures ("04:59").
void checkChineseSigns(const std::string& file, const std::string& path, std::string_view text,
                       ContentProblems& problems) {
  // The two lists run in step: the place of a sign in kHalf picks its full-width form in kFull, so
  // a new sign goes into both at the same place.
  static constexpr std::string_view kHalf = ":!?;,", kFull[] = {"：", "！", "？", "；", "，"};
  for (size_t i = 0; i < text.size(); ++i) {
    size_t sign = kHalf.find(text[i]);
    if (sign == std::string_view::npos) continue;
    // Both neighbours must be ASCII letters or figures: "04:59" passes, "得分:5" is reported because
    // a byte of 分 stands before the colon, and so is a sign at either end of the text.
    if (i > 0 && i + 1 < text.size() && isAsciiAlnum(text[i - 1]) && isAsciiAlnum(text[i + 1])) continue;
    problems.push_back(
        {file, path,
         "half-width \"" + std::string(1, text[i]) + "\" in Chinese text: write \"" + std::string(kFull[sign]) + "\""});
  }
}

}  // namespace

// A null `fonts` leaves out the glyph checks and a null `catalogue` the names at the end;
// `problems` is added to, not cleared first.
void checkLanguageContent(const std::filesystem::path& contentDir, const Catalogue* catalogue, Fonts* fonts,
                          ContentProblems& problems) {
  std::filesystem::path lang = contentDir / "lang";
  std::map<std::string, nlohmann::json, std::less<>> packs;
  for (std::string_view code : kLangpackCodes) {
    std::string name = "lang/" + std::string(code) + ".json";
    // A pack that can't be read stays out of `packs`, so it isn't reported again for each key it
    // would lack.
    if (auto pack = readPack(lang / (std::string(code) + ".json"), name, problems)) packs[std::string(code)] = *pack;
  }
  auto fileOf = [](std::string_view code) { return "lang/" + std::string(code) + ".json"; };
  // Every key the game looks up, and every key the English pack gives, in every pack.
  std::set<std::string, std::less<>> wanted(std::begin(langkeys::kPack), std::end(langkeys::kPack));
  wanted.insert(std::begin(langkeys::kPoseNames), std::end(langkeys::kPoseNames));
  std::map<std::string, std::string, std::less<>> englishTexts;
  // Keys that begin with a non-ASCII byte are not demanded of the other packs; kChinesePack asks
  // the Chinese pack for its own. Without an English pack only the built-in lists are wanted.
  if (auto en = packs.find("en"); en != packs.end())
    for (auto& [key, value] : en->second.items())
      if (static_cast<unsigned char>(key[0]) < 0x80) {
        wanted.insert(key);
        if (value.is_string()) englishTexts[key] = value.get<std::string>();
      }

  const std::string pluralsName = "lang/plurals.json";
  PluralTable plurals;
  std::string pluralsError;
  if (auto text = readTextFile(lang / "plurals.json", kMaxContentFileBytes, pluralsError)) {
    plurals = PluralTable::parse(*text);
    for (auto& [path, problem] : plurals.problems) problems.push_back({pluralsName, path, problem});
    // A language without rules is reported once here; checkShape later gets null for it and skips
    // the plural forms.
    for (std::string_view code : kLangpackCodes)
      if (!plurals.find(code))
        problems.push_back({pluralsName, "/" + std::string(code), "missing: the plural rules of that pack's language"});
  } else {
    problems.push_back(
        {pluralsName, "/", pluralsError == "the file is missing" ? "the plural rules are missing" : pluralsError});
  }

  const std::string glossaryName = "lang/glossary.json";
  Glossary glossary;
  bool haveGlossary = false;
  std::string glossaryError;
  if (auto text = readTextFile(lang / "glossary.json", kMaxContentFileBytes, glossaryError)) {
    std::vector<std::pair<std::string, std::string>> glossaryProblems;
    glossary = Glossary::parse(*text, {std::begin(kLangpackCodes), std::end(kLangpackCodes)}, glossaryProblems);
    for (auto& [path, problem] : glossaryProblems) problems.push_back({glossaryName, path, problem});
    // Set even when the glossary has problems of its own, so the terms that could be read are
    // still used.
    haveGlossary = true;
  } else {
    problems.push_back(
        {glossaryName, "/", glossaryError == "the file is missing" ? "the glossary is missing" : glossaryError});
  }

  for (auto& [code, pack] : packs) {
    std::string name = fileOf(code);
    for (const std::string& key : wanted)
      if (!pack.contains(key)) problems.push_back({name, "/" + key, "missing: the game looks this key up"});
    if (code == "zh") {
      for (std::string_view key : langkeys::kChinesePack)
        if (!pack.contains(key))
          problems.push_back({name, "/" + std::string(key), "missing: the Chinese screens look this key up"});
      for (auto [fixedKey, fixedText] : langkeys::kFixedChinese) {
        std::string key(fixedKey);
        // The contains test must come before pack[key]: on a json that isn't const, operator[]
        // adds a null entry for an absent key.
        if (pack.contains(key) && pack[key].is_string() && pack[key].get<std::string>() != fixedText)
          problems.push_back({name, "/" + key,
                              "the screens show this text as the game writes it: \"" + std::string(fixedText) + "\""});
      }
    }
    for (auto& [key, value] : pack.items()) {
      if (!value.is_string()) continue;
      const std::string text = value.get<std::string>();
      std::string path = "/" + key;
      checkGlyphs(fonts, name, path, text, problems);
      // A key without an English text gets no comparison of values, and the glossary then only
      // looks for words it rules out.
      auto en = englishTexts.find(key);
      checkShape(name, path, text, en == englishTexts.end() ? nullptr : &en->second, code, plurals.find(code),
                 problems);
      // The fixed texts skip the tests of signs and glossary, but their glyphs and shape are
      // tested like the rest.
      bool fixed = code == "zh" && langkeys::isFixedChinese(key);
      if (code == "zh" && !fixed) checkChineseSigns(name, path, text, problems);
      if (haveGlossary && !fixed)
        for (std::string& problem : glossary.check(key, en == englishTexts.end() ? "" : en->second, text, code))
          problems.push_back({name, path, problem});
    }
  }

  const std::string tableName = "lang/table.txt";
  std::string tableError;
  auto table = readTextFile(lang / "table.txt", kMaxContentFileBytes, tableError);
  if (!table) {
    problems.push_back(
        {tableName, "/", tableError == "the file is missing" ? "the text table is missing" : tableError});
  } else {
    TextTable parsed = TextTable::parse(*table);
    for (const TextTable::Problem& p : parsed.problems)
      problems.push_back({tableName, "line " + std::to_string(p.line), p.problem});
    std::set<std::string, std::less<>> keys;
    for (const TextTable::Row& row : parsed.rows) {
      keys.insert(row.key);
      std::string line = "line " + std::to_string(row.line);
      // A row with a key outside kTable is reported, and its texts are still tested like the
      // others.
      if (std::find(std::begin(langkeys::kTable), std::end(langkeys::kTable), row.key) == std::end(langkeys::kTable))
        problems.push_back({tableName, line,
                            "\"" + row.key +
                                "\" is read by nothing: use it where its text belongs, or "
                                "leave the line out"});
      // `texts` and kTextTableColumns share their index. Index 1 is the English column: it is the
      // measure for the rest of the row and isn't compared with itself.
      for (size_t i = 0; i < row.texts.size(); ++i) {
        std::string code(kTextTableColumns[i]);
        std::string path = line + " (" + code + ")";
        const std::string& text = row.texts[i];
        checkGlyphs(fonts, tableName, path, text, problems);
        // An empty cell stops here, so it is not measured against the values of the English text.
        if (text.empty()) continue;
        checkShape(tableName, path, text, i == 1 ? nullptr : &row.texts[1], code, plurals.find(code), problems);
        if (code == "zh") checkChineseSigns(tableName, path, text, problems);
        if (haveGlossary)
          for (std::string& problem : glossary.check(row.key, row.texts[1], text, code))
            problems.push_back({tableName, path, problem});
        // A text the table shares with a pack reads the same in both.
        auto pack = packs.find(code);
        // The table's text goes through lineBreaks before the comparison, while the pack's is
        // taken as it stands.
        if (pack != packs.end() && pack->second.contains(row.key) && pack->second[row.key].is_string() &&
            pack->second[row.key].get<std::string>() != TextTable::lineBreaks(text))
          problems.push_back({tableName, path,
                              "\"" + text + "\" differs from " + fileOf(code) + "'s \"" +
                                  pack->second[row.key].get<std::string>() + "\" for the same key"});
      }
    }
    // A key without a row has no line to name, so the key itself serves as the place.
    for (std::string_view key : langkeys::kTable)
      if (!keys.count(key)) problems.push_back({tableName, std::string(key), "missing: the game looks this key up"});
  }

  if (!catalogue) return;
  // Names are tested for glyphs alone. The English name stands in the path of each problem, so a
  // glyph lacking in the Chinese name can still be traced to its item.
  auto names = [&](const std::string& what, const std::string& english, const std::string& chinese,
                   const std::map<std::string, std::string, std::less<>>& local) {
    checkGlyphs(fonts, "catalogue.json", what + " " + english, english, problems);
    checkGlyphs(fonts, "catalogue.json", what + " " + english, chinese, problems);
    for (auto& [code, name] : local) checkGlyphs(fonts, "catalogue.json", what + " " + english, name, problems);
  };
  for (const LevelEntry& level : catalogue->levels)
    names("level", level.levelName, level.levelZhName, level.localNames);
  for (const Catalogue::Pool* pool : {&catalogue->dolls, &catalogue->vehicles, &catalogue->kits, &catalogue->props})
    for (const auto& item : *pool) names("item", item->itemName, item->itemNameZH, item->localNames);
}

}  // namespace tumble
