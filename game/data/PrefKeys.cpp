/*
 * Tells from the form of a key's name which type is stored under it. `storedTypeOf` compares the
 * name with the tables of fixed keys first, then tries the families built from an item key, a
 * category or an id. The helpers check only how a name is written; the store itself is not
 * consulted.
 */
#include "game/data/PrefKeys.h"

#include <algorithm>

#include "game/data/ItemKey.h"

namespace tumble::prefkeys {

namespace {

bool startsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

/// Whether `text` is an optional '-' followed by one or more decimal digits.
bool isDecimal(std::string_view text) {
  // "-1" passes, while "-" alone leaves nothing and is refused. The size of the number is not
  // checked.
  if (!text.empty() && text.front() == '-') text.remove_prefix(1);
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

/// "UnlockMission:" + category name + ":" + id.
bool isUnlockMission(std::string_view name) {
  constexpr std::string_view prefix = "UnlockMission:";
  if (!startsWith(name, prefix)) return false;
  std::string_view rest = name.substr(prefix.size());
  size_t colon = rest.find(':');
  return colon != std::string_view::npos && shopTypeFromName(rest.substr(0, colon)) &&
         isDecimal(rest.substr(colon + 1));
}

bool isPaidInGameplay(std::string_view name) {
  // The rest after the word must be all number: "Role3" matches, "Roles" does not.
  return std::any_of(PaidInGameplayWords.begin(), PaidInGameplayWords.end(), [name](std::string_view word) {
    return startsWith(name, word) && isDecimal(name.substr(word.size()));
  });
}

}  // namespace

std::optional<PrefType> storedTypeOf(std::string_view name) {
  auto named = [name](const auto& key) { return key.name == name; };
  if (std::any_of(FixedInts.begin(), FixedInts.end(), named)) return PrefType::Int;
  if (std::any_of(FixedStrings.begin(), FixedStrings.end(), named)) return PrefType::String;
  if (std::any_of(FixedFloats.begin(), FixedFloats.end(), named)) return PrefType::Float;
  // "LevelLEVEL3" is tested as "LEVEL3". The match is case-sensitive, so a plain "LEVEL3" keeps
  // its first letters.
  std::string_view itemPart = startsWith(name, "Level") ? name.substr(5) : name;
  if (ItemKey::parse(itemPart) || ItemKey::parse(name)) return PrefType::Int;
  if (isUnlockMission(name) || isPaidInGameplay(name)) return PrefType::Int;
  if (startsWith(name, SelectPropsCoinBtnPrefix) && isDecimal(name.substr(SelectPropsCoinBtnPrefix.size())))
    return PrefType::Int;
  if (startsWith(name, BestDistancePrefix) && isDecimal(name.substr(BestDistancePrefix.size()))) return PrefType::Int;
  return std::nullopt;
}

}  // namespace tumble::prefkeys
