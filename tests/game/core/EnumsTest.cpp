/*
 * Pins the numbers behind the game's enums and checks that shop category names convert to a value
 * and back.
 */
#include <gtest/gtest.h>

#include "game/core/Enums.h"

namespace tumble::test {
namespace {

// The numbers are stored and exchanged (host state numbers, saved keys), so they must not move.
TEST(EnumsTest, NumericValuesAreTheStoredOnes) {
  EXPECT_EQ(static_cast<int>(GAMESTATE::JUST_LOADED), 0);
  EXPECT_EQ(static_cast<int>(GAMESTATE::PREGAME_READY), 1);
  EXPECT_EQ(static_cast<int>(GAMESTATE::PREGAME_PROPS), 2);
  EXPECT_EQ(static_cast<int>(GAMESTATE::SIMULATING), 3);
  EXPECT_EQ(static_cast<int>(GAMESTATE::POSTGAME), 4);
  EXPECT_EQ(static_cast<int>(GAMESTATE::PAUSE), 5);
  // A category inserted before the last one without a number of its own would shift DISMEMBER off
  // 5.
  EXPECT_EQ(static_cast<int>(SCORE_TYPE::DAMAGE), 0);
  EXPECT_EQ(static_cast<int>(SCORE_TYPE::DISMEMBER), 5);
  EXPECT_EQ(static_cast<int>(SHOP_TYPE::COIN), 4);
  EXPECT_EQ(static_cast<int>(SHOP_TYPE::LEVEL), 5);
  EXPECT_EQ(static_cast<int>(DOLL_SIMULATE_STATE::RELAX), 4);
  EXPECT_EQ(static_cast<int>(E_ChangeName::nextPose), 4);
  EXPECT_EQ(static_cast<int>(E_Item::SelectProps), 3);
}

TEST(EnumsTest, CategoryNamesReadBack) {
  // Covers the values 0 to 5, LEVEL being 5; a new category needs a higher bound here.
  for (int i = 0; i <= 5; ++i) {
    auto type = static_cast<SHOP_TYPE>(i);
    EXPECT_EQ(shopTypeFromName(shopTypeName(type)), type);
  }
  // Unknown and empty names give no value rather than a default category.
  EXPECT_FALSE(shopTypeFromName("doll"));
  EXPECT_FALSE(shopTypeFromName(""));
}

}  // namespace
}  // namespace tumble::test
