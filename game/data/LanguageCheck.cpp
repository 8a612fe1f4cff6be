#include "game/data/LanguageCheck.h"

#include <iterator>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/JsonText.h"
#include "engine/core/TextFile.h"
#include "engine/render/Fonts.h"
#include "game/core/InstantiateObject.h"
#include "game/data/Catalogue.h"
#include "game/data/LangKeys.h"
#include "game/data/LanguagePack.h"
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
    problems.push_back({name, "/", error == "the file is missing" ? "the language pack is missing" : error});
    return std::nullopt;
  }
  nlohmann::json& j = *read;
  if (!j.is_object()) {
    problems.push_back({name, "/", "not a JSON object of key to text"});
    return std::nullopt;
  }
  for (auto& [key, value] : j.items())
    if (!value.is_string()) problems.push_back({name, "/" + key, "expected a text"});
  return read;
}

}  // namespace

void checkLanguageContent(const std::filesystem::path& contentDir, const Catalogue* catalogue, Fonts* fonts,
                          ContentProblems& problems) {
  std::filesystem::path lang = contentDir / "lang";
  std::vector<std::pair<std::string, nlohmann::json>> packs;
  for (std::string_view code : kLangpackCodes) {
    std::string name = "lang/" + std::string(code) + ".json";
    if (auto pack = readPack(lang / (std::string(code) + ".json"), name, problems)) packs.emplace_back(name, *pack);
  }
  // Every key the game looks up, and every key the English pack gives, in every pack.
  std::set<std::string, std::less<>> wanted(std::begin(langkeys::kPack), std::end(langkeys::kPack));
  wanted.insert(std::begin(langkeys::kPoseNames), std::end(langkeys::kPoseNames));
  for (auto& [name, pack] : packs)
    if (name == "lang/en.json")
      for (auto& [key, value] : pack.items())
        if (static_cast<unsigned char>(key[0]) < 0x80) wanted.insert(key);
  for (auto& [name, pack] : packs) {
    for (const std::string& key : wanted)
      if (!pack.contains(key)) problems.push_back({name, "/" + key, "missing: the game looks this key up"});
    if (name == "lang/zh.json")
      for (std::string_view key : langkeys::kChinesePack)
        if (!pack.contains(key))
          problems.push_back({name, "/" + std::string(key), "missing: the Chinese screens look this key up"});
    for (auto& [key, value] : pack.items())
      if (value.is_string()) checkGlyphs(fonts, name, "/" + key, value.get<std::string>(), problems);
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
      for (size_t i = 0; i < row.texts.size(); ++i)
        checkGlyphs(fonts, tableName, "line " + std::to_string(row.line) + " (" + std::string(kTextTableColumns[i]) + ")",
                    row.texts[i], problems);
    }
    for (std::string_view key : langkeys::kTable)
      if (!keys.count(key)) problems.push_back({tableName, std::string(key), "missing: the game looks this key up"});
  }

  if (!catalogue) return;
  auto names = [&](const std::string& what, const std::string& english, const std::string& chinese,
                   const std::map<std::string, std::string, std::less<>>& local) {
    checkGlyphs(fonts, "catalogue.json", what + " " + english, english, problems);
    checkGlyphs(fonts, "catalogue.json", what + " " + english, chinese, problems);
    for (auto& [code, name] : local) checkGlyphs(fonts, "catalogue.json", what + " " + english, name, problems);
  };
  for (const LevelEntry& level : catalogue->levels) names("level", level.levelName, level.levelZhName, level.localNames);
  for (const Catalogue::Pool* pool : {&catalogue->dolls, &catalogue->vehicles, &catalogue->kits, &catalogue->props})
    for (const auto& item : *pool) names("item", item->itemName, item->itemNameZH, item->localNames);
}

}  // namespace tumble
