/*
 * Converts enumerators to their fixed names by using the numeric value as an array index, and
 * turns a shop category's name back by searching the same array.
 */
#include "game/core/Enums.h"

#include <array>
#include <cassert>

namespace tumble {

namespace {
// Entries must stand in the order of the enumerators' values: COIN is 4, so its name is at index
// 4. Reordering them would change the stored keys.
constexpr std::array<std::string_view, 6> kShopTypeNames = {"DOLL", "VEHICLE", "KIT", "PROP", "COIN", "LEVEL"};
constexpr std::array<std::string_view, 6> kGameStateNames = {"JUST_LOADED", "PREGAME_READY", "PREGAME_PROPS",
                                                             "SIMULATING",  "POSTGAME",      "PAUSE"};
constexpr std::array<std::string_view, 6> kScoreTypeNames = {"DAMAGE",    "AIR",     "FLIP",
                                                             "BONEBREAK", "VEHICLE", "DISMEMBER"};

template <class E, size_t N>
std::string_view nameOf(const std::array<std::string_view, N>& names, E value) {
  auto i = static_cast<size_t>(value);
  // A negative value becomes a huge size_t, so this one comparison covers both ends of the range.
  assert(i < N && "enumeration value out of range");
  return names[i];
}
}  // namespace

std::string_view shopTypeName(SHOP_TYPE type) { return nameOf(kShopTypeNames, type); }

std::optional<SHOP_TYPE> shopTypeFromName(std::string_view name) {
  for (size_t i = 0; i < kShopTypeNames.size(); ++i)
    if (kShopTypeNames[i] == name) return static_cast<SHOP_TYPE>(i);
  // The match is exact and case-sensitive, so "doll" and "DOLL0" both end here.
  return std::nullopt;
}

std::string_view gameStateName(GAMESTATE state) { return nameOf(kGameStateNames, state); }

std::string_view scoreTypeName(SCORE_TYPE type) { return nameOf(kScoreTypeNames, type); }

}  // namespace tumble
