#pragma once
// An item's key: its catalogue category and id, written as the category name in upper case
// followed by the decimal id ("DOLL3", "VEHICLE0", "LEVEL5", "VEHICLE-1" for the empty choice).
// The owned-items list and the per-item flags of the store are named by it.
#include <optional>
#include <string>
#include <string_view>

#include "game/core/Enums.h"

namespace tumble {

struct ItemKey {
  SHOP_TYPE type = SHOP_TYPE::DOLL;
  int id = 0;

  std::string text() const;
  /// The key `text` spells: a category name as `shopTypeName` writes it, then a decimal id (a '-'
  /// allowed before it, as the empty choice -1 has). None for anything else.
  static std::optional<ItemKey> parse(std::string_view text);

  bool operator==(const ItemKey&) const = default;
};

}  // namespace tumble
