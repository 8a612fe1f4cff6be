/*
 * Checks how the system's language and date are worked out, with the environment and the clock
 * replaced by functions so that results don't depend on the machine. Overrides come in as text
 * through `applyOverrides`, language first and date second, where an empty text means none. The
 * day also depends on the process's time zone, which one test changes and puts back.
 */
#include "engine/platform/SystemInfo.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace tumble {
// Lets GoogleTest print a date in failure messages. It finds the function through the argument's
// namespace, so it has to stand in `tumble`, beside `LocalDate`, and not in the test namespace.
void PrintTo(const LocalDate& d, std::ostream* os) { *os << d.year << '-' << d.month << '-' << d.day; }
}  // namespace tumble

namespace tumble::test {
namespace {

// Imitates getenv: nullptr for a variable that is not set. The map is moved into the returned
// function, so the pointers it hands out stay valid as long as that function does.
SystemInfo::Environment fakeEnvironment(std::map<std::string, std::string> vars) {
  return [vars = std::move(vars)](const char* name) -> const char* {
    auto it = vars.find(name);
    return it == vars.end() ? nullptr : it->second.c_str();
  };
}

TEST(SystemInfoTest, TheLanguageComesFromLcAllThenLcMessagesThenLang) {
  struct Case {
    std::map<std::string, std::string> env;
    SystemLanguage language;
    const char* code;
  };
  // The first variable that is not empty decides, so "C.UTF-8" in LC_ALL hides a German LANG and
  // yields no language code. English and Chinese count as Other but keep their codes. Case,
  // encoding and "@euro" make no difference.
  std::vector<Case> cases = {
      {{{"LANG", "de_DE.UTF-8"}}, SystemLanguage::German, "de"},
      {{{"LC_MESSAGES", "it_IT.UTF-8"}, {"LANG", "de_DE.UTF-8"}}, SystemLanguage::Italian, "it"},
      {{{"LC_ALL", "ru_RU.UTF-8"}, {"LC_MESSAGES", "it_IT"}, {"LANG", "de_DE"}}, SystemLanguage::Russian, "ru"},
      {{{"LC_ALL", ""}, {"LC_MESSAGES", ""}, {"LANG", "es_ES.UTF-8"}}, SystemLanguage::Spanish, "es"},
      {{{"LANG", "de_AT@euro"}}, SystemLanguage::German, "de"},
      {{{"LANG", "ES"}}, SystemLanguage::Spanish, "es"},
      {{{"LANG", "en_US.UTF-8"}}, SystemLanguage::Other, "en"},
      {{{"LANG", "zh_CN.UTF-8"}}, SystemLanguage::Other, "zh"},
      {{{"LC_ALL", "C.UTF-8"}, {"LANG", "de_DE"}}, SystemLanguage::Other, ""},
      {{{"LANG", "POSIX"}}, SystemLanguage::Other, ""},
      {{}, SystemLanguage::Other, ""},
  };
  for (const Case& c : cases) {
    SystemInfo info;
    info.setEnvironment(fakeEnvironment(c.env));
    std::string where = c.env.count("LANG") ? c.env.at("LANG") : "no LANG";
    EXPECT_EQ(info.language(), c.language) << where;
    EXPECT_EQ(info.languageCode(), c.code) << where;
  }
}

TEST(SystemInfoTest, AnOverridingLanguageWinsUntilCleared) {
  Engine engine;
  SystemInfo& info = SystemInfo::shared();
  info.setEnvironment(fakeEnvironment({{"LANG", "de_DE.UTF-8"}}));
  EXPECT_TRUE(info.applyOverrides("ru", ""));
  EXPECT_EQ(info.language(), SystemLanguage::Russian);
  EXPECT_EQ(info.locale(), "ru");
  info.overrideLanguage("");
  EXPECT_EQ(info.language(), SystemLanguage::German);
  EXPECT_EQ(info.locale(), "de_DE.UTF-8");
}

TEST(SystemInfoTest, TodayIsTheLocalDayOfTheClock) {
  const char* oldTz = std::getenv("TZ");
  std::string saved = oldTz ? oldTz : "";
  SystemInfo info;
  info.setClock([] { return std::time_t{1797969600}; });  // 2026-12-22 20:00 UTC
  setenv("TZ", "UTC0", 1);
  // Makes the C library read the changed TZ.
  tzset();
  EXPECT_EQ(info.today(), (LocalDate{2026, 12, 22}));
  // In TZ the offset is what is added to local time to get UTC, hence the minus for the east:
  // 20:00 UTC becomes 04:00 on the 23rd.
  setenv("TZ", "CST-8", 1);  // eight hours east: already the next day
  tzset();
  EXPECT_EQ(info.today(), (LocalDate{2026, 12, 23}));
  if (oldTz)
    setenv("TZ", saved.c_str(), 1);
  else
    unsetenv("TZ");
  tzset();
}

TEST(SystemInfoTest, AnOverridingDateMustBeARealDay) {
  struct Case {
    const char* text;
    std::optional<LocalDate> date;
  };
  // 2000 is a leap year because 400 divides it; 1900 is not. Month and day need two digits, and a
  // sign can't stand in for a digit of the year.
  std::vector<Case> cases = {
      {"2026-12-23", LocalDate{2026, 12, 23}},
      {"2024-02-29", LocalDate{2024, 2, 29}},
      {"2000-02-29", LocalDate{2000, 2, 29}},
      {"2026-02-29", std::nullopt},
      {"1900-02-29", std::nullopt},
      {"2026-04-31", std::nullopt},
      {"2026-13-01", std::nullopt},
      {"2026-00-10", std::nullopt},
      {"2026-1-01", std::nullopt},
      {"26-12-2023", std::nullopt},
      {"2026-12-23x", std::nullopt},
      {"2026/12/23", std::nullopt},
      {"+026-12-23", std::nullopt},
  };
  for (const Case& c : cases) {
    SystemInfo info;
    info.setClock([] { return std::time_t{0}; });
    LogCapture log;
    log::setStderr(false);
    bool applied = info.applyOverrides("", c.text);
    log::setStderr(true);
    EXPECT_EQ(applied, c.date.has_value()) << c.text;
    EXPECT_EQ(SystemInfo::parseDate(c.text), c.date) << c.text;
    if (c.date) {
      EXPECT_EQ(info.today(), *c.date) << c.text;
      EXPECT_TRUE(log.lines().empty());
    } else {
      // A refused date leaves the clock in charge. The expected day is computed, because time 0 is
      // still 31 December 1969 west of Greenwich.
      EXPECT_EQ(info.today(), SystemInfo::localDateAt(0)) << c.text;
      ASSERT_EQ(log.lines().size(), 1u) << c.text;
      EXPECT_TRUE(log.contains(c.text));
    }
  }
}

TEST(SystemInfoTest, DatesCompareInCalendarOrder) {
  // The daily reward compares the stored day with today.
  EXPECT_LT((LocalDate{2017, 12, 20}), (LocalDate{2026, 1, 1}));
  // The month outweighs the day: 31 January comes before 1 February although 31 is greater than 1.
  EXPECT_LT((LocalDate{2026, 1, 31}), (LocalDate{2026, 2, 1}));
  EXPECT_LT((LocalDate{2026, 2, 1}), (LocalDate{2026, 2, 2}));
  EXPECT_EQ((LocalDate{2026, 2, 2}), (LocalDate{2026, 2, 2}));
}

}  // namespace
}  // namespace tumble::test
