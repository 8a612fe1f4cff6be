/*
 * Converts item keys to text and back, taking the first digit or '-' as the border between
 * category name and id.
 */
#include "game/data/ItemKey.h"

#include <charconv>

namespace tumble {

std::string ItemKey::text() const { return std::string(shopTypeName(type)) + std::to_string(id); }

std::optional<ItemKey> ItemKey::parse(std::string_view text) {
  size_t digits = text.find_first_of("-0123456789");
  // At 0 there is no category name, as in "12".
  if (digits == std::string_view::npos || digits == 0) return std::nullopt;
  std::optional<SHOP_TYPE> type = shopTypeFromName(text.substr(0, digits));
  if (!type) return std::nullopt;
  std::string_view number = text.substr(digits);
  int id = 0;
  auto [end, err] = std::from_chars(number.data(), number.data() + number.size(), id);
  // The number must reach the end of the text: "VEHICLE-1" gives -1, "DOLL3x" gives none.
  if (err != std::errc() || end != number.data() + number.size()) return std::nullopt;
  return ItemKey{*type, id};
}

}  // namespace tumble
