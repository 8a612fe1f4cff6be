/*
 * Checks that a catalogue document is either read into typed entries or refused with a list of
 * problems, each naming the file, the path inside it and the fault. Most tests start from
 * minimal(), a document that passes, and break it in known places before handing it to
 * readCatalogue. Others write files in a scratch folder for loadCatalogue and checkContent, or
 * read the game's own content. A refused document gives a null catalogue, and the problems are
 * appended to a list the caller owns.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>

#include "engine/core/Engine.h"
#include "game/data/CatalogueLoader.h"
#include "game/scenes/ContentCheck.h"
#include "tests/TestContent.h"

namespace tumble::test {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;


// Dolls, vehicles, kits and props share this shape, so one helper builds entries for the four
// pools. Levels and achievements use other keys and are written out in full.
json item(int id, int price, const char* templ) {
  return {{"id", id}, {"price", price}, {"name", {{"en", "Thing"}, {"zh", "东西"}}}, {"template", templ}};
}

/// The smallest catalogue without problems.
json minimal() {
  // What makes it pass: ids do not repeat within a pool, level 0 and doll 0 exist and cost 0, and
  // the start level is one of those listed. Vehicle 0, kit 0 and prop 0 have prices, so that rule
  // does not extend to them.
  return {{"startLevel", 0},
          {"levels",
           {{{"levelID", 0}, {"price", 0}, {"name", {{"en", "Start"}, {"zh", "开始"}}}, {"template", "level0"}},
            {{"levelID", 1}, {"price", 500}, {"name", {{"en", "Hill"}, {"zh", "山"}}}, {"template", "level1"}}}},
          {"dolls", {item(0, 0, "doll0"), item(1, 1500, "doll1")}},
          {"vehicles", {item(0, 500, "vehicle0"), item(1, 900, "vehicle1")}},
          {"kits", {item(0, 1500, "kit0"), item(1, 2500, "kit1")}},
          {"props", {item(0, 600, "prop0")}},
          {"achievements",
           {{{"achieID", 0}, {"achieAmount", 10}, {"achieReward", 300}, {"achiePref", "runs10"}},
            {{"achieID", 7}, {"achieAmount", 1000}, {"achieReward", 300}, {"achiePref", "coins1000"}}}}};
}

fs::path scratch(const std::string& name) {
  // The folder lies in the build tree and is emptied first, so files from an earlier run cannot
  // affect the result.
  fs::path dir = fs::path(TUMBLE_BINARY_DIR) / "test-scratch" / "catalogue" / name;
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

struct CatalogueLoaderTest : ::testing::Test {
  Engine engine;  // the pool entries are behaviours
};

TEST_F(CatalogueLoaderTest, TheMinimalCatalogueReadsIntoTypedEntries) {
  ContentProblems problems;
  auto c = readCatalogue(minimal(), "catalogue.json", problems);
  // The list may be empty even when the result is null, so it is checked before its first entry is
  // read for the message.
  ASSERT_NE(c, nullptr) << (problems.empty() ? "" : problems.front().text());
  ASSERT_EQ(c->levels.size(), 2u);
  // The "en" and "zh" names of the document end up in two separate fields, for levels as for the
  // pool items below.
  EXPECT_EQ(c->levels[1].levelName, "Hill");
  EXPECT_EQ(c->levels[1].levelZhName, "山");
  EXPECT_EQ(c->levels[1].templateName, "level1");
  ASSERT_EQ(c->kits.size(), 2u);
  EXPECT_EQ(c->kits[1]->price, 2500);
  EXPECT_EQ(c->kits[1]->itemNameZH, "东西");
  ASSERT_EQ(c->achievements.size(), 2u);
  EXPECT_EQ(c->achievements[1].achieID, 7);
  EXPECT_EQ(c->achievements[1].achiePref, "coins1000");
}

TEST_F(CatalogueLoaderTest, EveryProblemIsReportedWithItsPath) {
  // A case names the edit that breaks the document and the one problem expected from it. The path
  // is compared whole, the message by a fragment.
  struct Case {
    const char* what;
    std::function<void(json&)> breakIt;
    const char* path;
    const char* problem;  // a fragment of the message
  };
  // An edit must cause one fault and no more. The case without level 0 therefore moves the start
  // level to 5 along with the id; otherwise the start level would be unknown as well. Rules about
  // a pool as a whole, such as a free level 0, are reported at the pool and not at an entry.
  const Case cases[] = {
      {"price as text", [](json& j) { j["vehicles"][1]["price"] = "cheap"; }, "/vehicles/1/price",
       "expected an integer, found a string"},
      {"price with a fraction", [](json& j) { j["props"][0]["price"] = 12.5; }, "/props/0/price",
       "expected an integer, found a floating-point number"},
      {"negative price", [](json& j) { j["props"][0]["price"] = -1; }, "/props/0/price", "must be at least 0"},
      {"price beyond 32 bits", [](json& j) { j["dolls"][1]["price"] = 10'000'000'000LL; }, "/dolls/1/price",
       "must be at most 2147483647"},
      {"missing template", [](json& j) { j["dolls"][1].erase("template"); }, "/dolls/1/template", "missing"},
      {"empty Chinese name", [](json& j) { j["dolls"][1]["name"]["zh"] = ""; }, "/dolls/1/name/zh",
       "must not be empty"},
      {"misspelt key", [](json& j) { j["kits"][0]["prce"] = 3; }, "/kits/0/prce", "unknown key"},
      {"repeated id", [](json& j) { j["kits"][1]["id"] = 0; }, "/kits/1/id", "id 0 is used again (first at /kits/0/id)"},
      {"repeated level id", [](json& j) { j["levels"][1]["levelID"] = 0; }, "/levels/1/levelID", "is used again"},
      {"entry not an object", [](json& j) { j["vehicles"][0] = 5; }, "/vehicles/0",
       "expected an object, found an integer"},
      {"pool not an array", [](json& j) { j["props"] = json::object(); }, "/props",
       "expected an array, found an object"},
      {"missing pool", [](json& j) { j.erase("kits"); }, "/kits", "missing"},
      {"zero target", [](json& j) { j["achievements"][0]["achieAmount"] = 0; }, "/achievements/0/achieAmount",
       "must be at least 1"},
      {"record under a fixed key", [](json& j) { j["achievements"][0]["achiePref"] = "Coin"; },
       "/achievements/0/achiePref", "already stores other data"},
      {"two records under one key", [](json& j) { j["achievements"][1]["achiePref"] = "runs10"; },
       "/achievements/1/achiePref", "share one record"},
      {"no level 0", [](json& j) { j["levels"][0]["levelID"] = 5; j["startLevel"] = 5; }, "/levels", "no level with id 0"},
      {"level 0 not free", [](json& j) { j["levels"][0]["price"] = 100; }, "/levels", "must have price 0, found 100"},
      {"no doll 0", [](json& j) { j["dolls"].erase(0); }, "/dolls", "no doll with id 0"},
      {"doll 0 not free", [](json& j) { j["dolls"][0]["price"] = 50; }, "/dolls", "must have price 0"},
      {"unknown start level", [](json& j) { j["startLevel"] = 42; }, "/startLevel", "no level has levelID 42"},
      {"misspelt root key", [](json& j) { j["dols"] = json::array(); }, "/dols", "unknown key"},
  };
  for (const Case& c : cases) {
    // Each case gets a fresh document, so the edits do not pile up.
    json doc = minimal();
    c.breakIt(doc);
    ContentProblems problems;
    EXPECT_EQ(readCatalogue(doc, "catalogue.json", problems), nullptr) << c.what;
    bool found = false;
    for (const ContentProblem& p : problems)
      found = found || (p.file == "catalogue.json" && p.path == c.path && p.problem.find(c.problem) != std::string::npos);
    EXPECT_TRUE(found) << c.what << ": got " << (problems.empty() ? "no problem" : problems.front().text());
    // The count catches follow-on reports, such as a wrong type that is also reported as a value
    // out of range.
    EXPECT_EQ(problems.size(), 1u) << c.what << ": one fault, one report";
  }
}

TEST_F(CatalogueLoaderTest, OnePassReportsEveryProblem) {
  // The three faults differ in kind and lie in different pools: a wrong type, a missing key and a
  // value below its minimum. Reading must go on past the first to find the others.
  json doc = minimal();
  doc["dolls"][1]["price"] = "x";
  doc["vehicles"][0].erase("name");
  doc["achievements"][1]["achieReward"] = -5;
  ContentProblems problems;
  EXPECT_EQ(readCatalogue(doc, "catalogue.json", problems), nullptr);
  // A set makes the comparison independent of the order in which the problems are found.
  std::set<std::string> paths;
  for (const ContentProblem& p : problems) paths.insert(p.path);
  EXPECT_EQ(paths, (std::set<std::string>{"/dolls/1/price", "/vehicles/0/name", "/achievements/1/achieReward"}));
}

TEST_F(CatalogueLoaderTest, ABrokenFileIsNamedWithTheLineOfTheFault) {
  fs::path dir = scratch("broken");
  {
    // The inner block closes the stream, so the text is on disk before the file is loaded.
    std::ofstream out(dir / "catalogue.json");
    // The stray word starts at the 15th character of the third line, after two spaces, the quoted
    // key, the colon, a space, the bracket and another space. That gives the line and column
    // expected below.
    out << "{\n  \"startLevel\": 0,\n  \"levels\": [ oops ]\n}\n";
  }
  ContentProblems problems;
  EXPECT_EQ(loadCatalogue(dir / "catalogue.json", problems), nullptr);
  ASSERT_EQ(problems.size(), 1u);
  std::string line = problems[0].text();
  // Searching backwards from position 0 matches at the very start or not at all. The parser's own
  // wording after "syntax error" is left open.
  EXPECT_EQ(line.rfind("catalogue.json: /: not valid JSON at line 3, column 15: syntax error", 0), 0u) << line;

  // Cleared so that the count below covers the second load alone.
  problems.clear();
  EXPECT_EQ(loadCatalogue(dir / "absent.json", problems), nullptr);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0].text(), "absent.json: /: the file is missing");
}

TEST_F(CatalogueLoaderTest, TheShippedCatalogueHoldsTheWholeGame) {
  ContentProblems problems;
  auto c = loadCatalogue(kContent / kCatalogueFile, problems);
  // Each problem is reported as a failure of its own before the null check ends the test, so one
  // run shows everything wrong with the shipped file.
  for (const ContentProblem& p : problems) ADD_FAILURE() << p.text();
  ASSERT_NE(c, nullptr);
  auto ids = [](const Catalogue::Pool& pool) {
    std::set<int> out;
    for (const auto& item : pool) out.insert(item->id);
    return out;
  };
  // Gives the ids 0 to n - 1. Comparing sets fails on a gap or an extra id but does not depend on
  // the order in the file.
  auto range = [](int n) {
    std::set<int> out;
    for (int i = 0; i < n; ++i) out.insert(i);
    return out;
  };
  EXPECT_EQ(ids(c->dolls), range(8));
  EXPECT_EQ(ids(c->vehicles), range(11));
  EXPECT_EQ(ids(c->kits), range(3));
  EXPECT_EQ(ids(c->props), range(10));
  EXPECT_GE(c->levels.size(), 10u);
  std::set<int> achievementIds;
  for (const GameAchievement& a : c->achievements) achievementIds.insert(a.achieID);
  EXPECT_EQ(achievementIds, range(10));
  // The achievements panel lists the pool up to the first id 8, so 8 and 9 come last.
  bool past8 = false;
  for (const GameAchievement& a : c->achievements) {
    // The flag is set before the check, so id 8 itself passes and each entry after it must be 8 or
    // higher. An order such as 7, 8, 3 fails at the 3.
    if (a.achieID == 8) past8 = true;
    if (past8) {
      EXPECT_GE(a.achieID, 8);
    }
  }
  // One set is shared by the four pools and the levels, so a template name used twice fails even
  // across kinds. insert() returns false in `second` for a name already there.
  std::set<std::string> templates;
  for (const auto* pool : {&c->dolls, &c->vehicles, &c->kits, &c->props})
    for (const auto& item : *pool) EXPECT_TRUE(templates.insert(item->templateName).second) << item->templateName;
  for (const LevelEntry& l : c->levels) EXPECT_TRUE(templates.insert(l.templateName).second) << l.templateName;
}

TEST_F(CatalogueLoaderTest, CheckContentCountsEachKindOrListsTheProblems) {
  // The shipped content has to pass as a whole, and then the counts come back by kind in a fixed
  // order, with dolls second and vehicles third.
  ContentCheckResult ok = checkContent(kContent);
  EXPECT_TRUE(ok.problems.empty());
  ASSERT_EQ(ok.counts.size(), 6u);
  EXPECT_EQ(ok.counts[1], (std::pair<std::string, size_t>{"dolls", 8}));
  EXPECT_EQ(ok.counts[2], (std::pair<std::string, size_t>{"vehicles", 11}));

  fs::path dir = scratch("check");
  json doc = minimal();
  doc["kits"][1]["price"] = "free";
  // The stream is a temporary that closes at the end of the statement, so the file is complete
  // when it is checked.
  std::ofstream(dir / "catalogue.json") << doc.dump(2);
  ContentCheckResult bad = checkContent(dir);
  ASSERT_EQ(bad.problems.size(), 1u);
  EXPECT_EQ(bad.problems[0].text(), "catalogue.json: /kits/1/price: expected an integer, found a string");
  // Counts are given for sound content alone; one problem is enough to leave them empty.
  EXPECT_TRUE(bad.counts.empty());

  // A sound catalogue over a folder that lacks the dolls, vehicles, kits and props it lists.
  std::ofstream(dir / "catalogue.json", std::ios::trunc) << minimal().dump(2);
  ContentCheckResult bare = checkContent(dir);
  // Other problems may be reported for such a bare folder too, so just the missing folders are
  // picked out. Their last path part is kept because the rest depends on where the scratch folder
  // lies.
  std::vector<std::string> missing;
  for (const ContentProblem& p : bare.problems)
    if (p.problem.rfind("the folder is missing", 0) == 0) missing.push_back(fs::path(p.file).filename().string());
  EXPECT_EQ(missing, (std::vector<std::string>{"dolls", "vehicles", "kits", "props"}));

  // A missing content folder gives one problem of its own, not one for each file or folder that
  // would have been in it.
  ContentCheckResult none = checkContent(dir / "nowhere");
  ASSERT_EQ(none.problems.size(), 1u);
  EXPECT_EQ(none.problems[0].problem, "the content folder is missing");
}

}  // namespace
}  // namespace tumble::test
