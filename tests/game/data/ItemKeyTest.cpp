#include "game/data/ItemKey.h"

#include <gtest/gtest.h>

namespace tumble::test {
namespace {

TEST(ItemKeyTest, TheTextIsTheCategoryNameAndTheDecimalIdAndParsesBack) {
  struct Case {
    ItemKey key;
    const char* text;
  };
  for (const Case& c : {Case{{SHOP_TYPE::DOLL, 0}, "DOLL0"}, Case{{SHOP_TYPE::VEHICLE, 3}, "VEHICLE3"},
                        Case{{SHOP_TYPE::KIT, 2}, "KIT2"}, Case{{SHOP_TYPE::PROP, 9}, "PROP9"},
                        Case{{SHOP_TYPE::COIN, 500}, "COIN500"}, Case{{SHOP_TYPE::LEVEL, 15}, "LEVEL15"},
                        Case{{SHOP_TYPE::VEHICLE, -1}, "VEHICLE-1"}}) {
    EXPECT_EQ(c.key.text(), c.text);
    EXPECT_EQ(ItemKey::parse(c.text), c.key) << c.text;
  }
}

// The old shop told categories apart by splitting the key on letters, so "PROP3" and a key of any
// other word starting "PR" read alike; a parse knows only the category names.
TEST(ItemKeyTest, AnythingButACategoryNameAndADecimalIdIsNoItemKey) {
  for (const char* text : {"", "DOLL", "3", "doll3", "DOL3", "PRIZE3", "LEVELLEVEL3", "DOLL3x", "DOLL 3", "DOLL+3",
                           "DOLL--1", "DOLL99999999999", "LevelLEVEL3", "Car4"})
    EXPECT_FALSE(ItemKey::parse(text)) << text;
}

}  // namespace
}  // namespace tumble::test
