/*
 * Sets preferences through the executable and reads them back with a second command, so a value
 * counts as stored only if it reached the data folder. A table of cases covers which values a key
 * takes and the type they are listed with; the remaining tests fix the wording of refusals, for a
 * value out of bounds and for a type flag that contradicts the key.
 */
#include <gtest/gtest.h>

#include <string>

#include "RunTumble.h"

namespace tumble::test {
namespace {

struct Case {
  const char* key;
  const char* value;
  // When false, the command must fail with a message saying what the key holds, and nothing may be
  // listed afterwards.
  bool stored;
  const char* listed;  // the `prefs list` line afterwards, or "" when the key stays absent
};

// A hand-set value for a key the game knows is stored the way the game reads it, or refused: a float
// under "Coin" would read as no balance at all.
TEST(PrefsCommandTest, AKnownKeyTakesTheGamesTypeAndRefusesAValueThatIsNotOne) {
  // A known key decides the type, not the look of the value: "42" under lang stays a string, and
  // "30" under TimeShowAds becomes a float. The unknown myNote goes by its text, so "1500.0" is a
  // float, listed as 1500. The value 3.4e38 is finite and fits a float, so a test for infinity
  // would not catch it; the bound of 3600 does.
  for (const Case& c : {Case{"Coin", "1500.0", false, ""}, Case{"Coin", "1500", true, "Coin\tint\t1500"},
                        Case{"Coin", "lots", false, ""}, Case{"Sound", "0", true, "Sound\tint\t0"},
                        Case{"TimeShowAds", "30", true, "TimeShowAds\tfloat\t30"},
                        Case{"lang", "42", true, "lang\tstring\t42"}, Case{"DOLL3", "1", true, "DOLL3\tint\t1"},
                        Case{"LevelLEVEL3", "yes", false, ""},
                        Case{"UnlockMission:VEHICLE:4", "2", true, "UnlockMission:VEHICLE:4\tint\t2"},
                        Case{"Car4", "1.5", false, ""}, Case{"SelectPropsCoinBtn2", "1", true, "SelectPropsCoinBtn2\tint\t1"},
                        Case{"myNote", "1500.0", true, "myNote\tfloat\t1500"},
                        // The advertising settings hold what their configuration may give them.
                        Case{"TimeShowAds", "nan", false, ""}, Case{"TimeShowAds", "-30", false, ""},
                        Case{"TimeShowAds", "3.4e38", false, ""}, Case{"TimeShowAds", "3600", true, "TimeShowAds\tfloat\t3600"},
                        Case{"OpenAdsOnAwake", "-5", false, ""}, Case{"OpenAdsOnAwake", "1", true, "OpenAdsOnAwake\tint\t1"}}) {
    // A new folder for each case keeps earlier keys out of the list, so its first line can only be
    // this key.
    TempDir data("prefs-typed");
    Result set = runTumble(std::string("prefs set ") + c.key + " " + c.value + " --data-dir " + data.arg(), true);
    EXPECT_EQ(set.exitCode == 0, c.stored) << c.key << " " << c.value << ": " << set.out;
    if (!c.stored) {
      EXPECT_NE(set.out.find(std::string(c.key) + " holds"), std::string::npos) << set.out;
    }
    Result list = runTumble("prefs list --data-dir " + data.arg());
    // With nothing stored the output is empty, no line break is found and the whole empty text is
    // taken, which equals the "" of a refused case.
    std::string line = list.out.substr(0, list.out.find('\n'));
    EXPECT_EQ(line, c.listed) << c.key << " " << c.value;
  }
}

TEST(PrefsCommandTest, ARefusedSettingSaysWhatItHolds) {
  TempDir data("prefs-bounds");
  Result set = runTumble("prefs set TimeShowAds nan --data-dir " + data.arg(), true);
  EXPECT_NE(set.exitCode, 0);
  EXPECT_NE(set.out.find("TimeShowAds holds seconds from 0 to 3600 in the game; 'nan' is not one"), std::string::npos)
      << set.out;
  set = runTumble("prefs set OpenAdsOnAwake -5 --data-dir " + data.arg(), true);
  EXPECT_NE(set.out.find("OpenAdsOnAwake holds a switch, 0 or 1, in the game; '-5' is not one"), std::string::npos)
      << set.out;
}

TEST(PrefsCommandTest, ATypeFlagAgainstAKnownKeysTypeIsRefused) {
  TempDir data("prefs-flag");
  // 1500 is a valid value for Coin, so the flag alone causes the refusal.
  Result set = runTumble("prefs set Coin 1500 --string --data-dir " + data.arg(), true);
  EXPECT_NE(set.exitCode, 0);
  EXPECT_NE(set.out.find("Coin holds a 32-bit int in the game, not a string"), std::string::npos) << set.out;
  // `prefs get` fails for an absent key, which is how the test sees that the refusal came before
  // any write.
  EXPECT_NE(runTumble("prefs get Coin --data-dir " + data.arg()).exitCode, 0) << "nothing was stored";
}

}  // namespace
}  // namespace tumble::test
