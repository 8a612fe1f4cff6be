// The doll content: one skeleton, eight dolls, and clear messages for broken files.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/data/ContentReader.h"
#include "game/ragdoll/DollDefinition.h"
#include "game/ragdoll/DollTemplates.h"
#include "tests/TestContent.h"

namespace tumble::test {
namespace {


/// A fresh folder under the system's temporary folder holding the game's doll and pose files, for
/// tests that break one of them.
std::filesystem::path copyOfDollContent(const char* name) {
  std::filesystem::path dir = std::filesystem::temp_directory_path() / name;
  // Clears what an aborted run may have left. The copies below do not ask to overwrite, so a file
  // already there would make them fail.
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  std::filesystem::copy(kContent / "dolls", dir / "dolls", std::filesystem::copy_options::recursive);
  std::filesystem::copy(kContent / "poses", dir / "poses", std::filesystem::copy_options::recursive);
  return dir;
}

nlohmann::json readContent(const char* file) {
  // A file that can't be read fails the test through EXPECT and yields a null JSON value, so the
  // caller still gets something back. The first problem is printed only if there is one.
  ContentProblems problems;
  ContentReader r(file, problems);
  auto j = r.readFile(kContent / file);
  EXPECT_TRUE(j) << file << ": " << (problems.empty() ? "" : problems[0].text());
  return j ? *j : nlohmann::json{};
}

/// What `read` makes of `j`, and every problem it reports as "path: problem".
template <class Read>
auto readWith(Read read, const nlohmann::json& j, std::vector<std::string>& lines) {
  // The problems are collected per call, but their text is appended to the caller's `lines`. A
  // test that reads twice with the same vector must clear it in between.
  ContentProblems problems;
  ContentReader r("test.json", problems);
  auto result = read(r, j);
  for (const ContentProblem& p : problems) lines.push_back(p.path + ": " + p.problem);
  return result;
}

bool hasLineStarting(const std::vector<std::string>& lines, const std::string& start) {
  // rfind with position 0 can match at the very start only, so this is a prefix test that does not
  // search the rest of the line.
  return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(start, 0) == 0; });
}

TEST(DollContent, EightDollsOverOneSkeletonTheFirstFreeTheOthersPriced) {
  std::vector<std::string> lines;
  auto skeleton = readWith(readSkeleton, readContent("dolls/skeleton.json"), lines);
  ASSERT_TRUE(skeleton) << testing::PrintToString(lines);
  EXPECT_EQ(skeleton->parts.size(), 14u);
  auto dolls = readWith(readDolls, readContent("dolls/dolls.json"), lines);
  ASSERT_TRUE(dolls) << testing::PrintToString(lines);
  // Stops the test on a wrong count, because the loop below indexes eight entries.
  ASSERT_EQ(dolls->size(), 8u);
  for (int i = 0; i < 8; ++i) {
    const DollDef& d = (*dolls)[static_cast<size_t>(i)];
    SCOPED_TRACE(d.name);
    // Id, template name and place in the list go together: the third entry has id 2 and template
    // "doll2".
    EXPECT_EQ(d.id, i);
    EXPECT_EQ(d.templateName, "doll" + std::to_string(i));
    EXPECT_FALSE(d.name.empty());
    EXPECT_FALSE(d.nameZH.empty());
    // Compares two truths, so it fails both for a first doll that costs something and for a later
    // one that is free.
    EXPECT_EQ(d.price == 0, i == 0);
    // Damage must exceed minDamage to count and partBreakForce to break a bone. The gap between
    // the two is where a hit hurts without breaking.
    EXPECT_LT(d.tuning.minDamage, d.tuning.partBreakForce);
    EXPECT_GT(d.tuning.partJointBreakForce, 0);
  }
}

TEST(DollContent, TheCatalogueNamesTheTemplatesRegisteredHereWithTheSamePricesAndNames) {
  Engine engine;
  // The result is the number of dolls registered. The three shared templates checked at the end of
  // this test are not part of it.
  ASSERT_EQ(registerDollTemplates(engine, kContent), 8);
  nlohmann::json catalogue = readContent("catalogue.json");
  std::vector<std::string> lines;
  auto dolls = readWith(readDolls, readContent("dolls/dolls.json"), lines);
  ASSERT_TRUE(dolls);
  for (const auto& entry : catalogue["dolls"]) {
    std::string name = entry["template"].get<std::string>();
    EXPECT_TRUE(engine.templates().has(name)) << name;
    // Catalogue entries and dolls are matched by id, not by position, so the two files may list
    // them in different orders.
    for (const DollDef& d : *dolls)
      if (d.id == entry["id"].get<int>()) {
        EXPECT_EQ(d.price, entry["price"].get<int>()) << name;
        EXPECT_EQ(d.name, entry["name"]["en"].get<std::string>()) << name;
        EXPECT_EQ(d.nameZH, entry["name"]["zh"].get<std::string>()) << name;
      }
  }
  for (const char* shared : {"DollPartAudio", "DollBlood", "DollBloodTear"}) EXPECT_TRUE(engine.templates().has(shared));
}

TEST(DollContent, TheCheckFindsNothingWrongInTheGamesContent) {
  ContentProblems problems;
  EXPECT_EQ(checkDollContent(kContent, problems), 8u);
  // Adds one failure per problem, so a single run shows the complete list.
  for (const auto& p : problems) ADD_FAILURE() << p.text();
}

TEST(DollContent, TheCheckNamesAMissingPoseSetAMiscountAndAMisspeltPart) {
  std::filesystem::path dir = copyOfDollContent("tumble-doll-check");
  // Three separate faults follow: a pose file removed, a set with two poses where the doll plays
  // one, and an angle for "Nek", which is no part.
  std::filesystem::remove(dir / "poses/UFO.json");
  // The temporary stream is destroyed at the end of the statement, which flushes and closes the
  // file before the check reads it.
  std::ofstream(dir / "poses/Cannon.json") << R"({"set": "Cannon", "poses": [{}, {}]})";
  std::ofstream(dir / "poses/Bicycle.json") << R"({"set": "Bicycle", "poses": [{"angles": {"Nek": 4}}]})";
  ContentProblems problems;
  checkDollContent(dir, problems);
  std::vector<std::string> lines;
  for (const auto& p : problems) lines.push_back(p.text());
  // An exact count, so one fault must not cause a second message. It also guards the indexing
  // below, which relies on the order Bicycle, Cannon, UFO rather than the order of the edits
  // above.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_NE(lines[0].find("poses/Bicycle.json: /poses/0/angles/Nek: no part has this name"), std::string::npos) << lines[0];
  EXPECT_NE(lines[1].find("poses/Cannon.json: /poses: the doll plays 1 poses of this set, the file has 2"), std::string::npos)
      << lines[1];
  EXPECT_NE(lines[2].find("UFO.json"), std::string::npos) << lines[2];
  // Not reached if an ASSERT above stops the test. The next run then clears the folder in
  // copyOfDollContent.
  std::filesystem::remove_all(dir);
}

TEST(DollContent, TheCheckNamesAPoseWhoseNameNoLanguagePackCarries) {
  std::filesystem::path dir = copyOfDollContent("tumble-doll-pose-name");
  // Two ways for a name to be wrong: text that is not a known key here, and a number instead of
  // text in the next file. They give different messages.
  std::ofstream(dir / "poses/Bicycle.json") << R"({"set": "Bicycle", "poses": [{"name": "posefly"}]})";
  std::ofstream(dir / "poses/Cannon.json") << R"({"set": "Cannon", "poses": [{"name": 3}]})";
  ContentProblems problems;
  checkDollContent(dir, problems);
  std::vector<std::string> lines;
  for (const auto& p : problems) lines.push_back(p.text());
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_NE(lines[0].find("poses/Bicycle.json: /poses/0/name: \"posefly\" is not one of the pose names"),
            std::string::npos)
      << lines[0];
  EXPECT_NE(lines[1].find("poses/Cannon.json: /poses/0/name: must be the language-pack key"), std::string::npos)
      << lines[1];
  std::filesystem::remove_all(dir);
}

TEST(DollContent, ABrokenSkeletonSaysWhereAndWhat) {
  // Kept unchanged; the cases work on copies, so one case's damage does not reach the next.
  nlohmann::json good = readContent("dolls/skeleton.json");
  struct Case {
    const char* what;
    std::function<void(nlohmann::json&)> breakIt;
    const char* message;
  };
  // The indexes follow the order of skeleton.json. Erasing the last part must report "LeftFoot",
  // so that part stands last. A parent must come before its child in the list, which is why "Head"
  // is refused as the parent of part 1.
  const Case cases[] = {
      {"a part missing", [](auto& j) { j["parts"].erase(j["parts"].size() - 1); }, "\"LeftFoot\" is missing"},
      {"a mass that is text", [](auto& j) { j["parts"][2]["mass"] = "heavy"; }, "/parts/2/mass: expected a number"},
      {"a zero mass", [](auto& j) { j["parts"][3]["mass"] = 0; }, "/parts/3/mass: must be above 0"},
      {"an unknown shape", [](auto& j) { j["parts"][0]["collider"]["type"] = "cone"; }, "/parts/0/collider/type"},
      {"a parent listed later", [](auto& j) { j["parts"][1]["parent"] = "Head"; }, "/parts/1/parent"},
      {"limits upside down", [](auto& j) { j["parts"][4]["limits"] = {10, -10}; }, "/parts/4/limits"},
      {"a grip on no part", [](auto& j) { j["holders"][0]["part"] = "Tail"; }, "/holders/0/part"},
      {"no push", [](auto& j) { j.erase("push"); }, "/push: missing"},
  };
  for (const Case& c : cases) {
    nlohmann::json j = good;
    c.breakIt(j);
    std::vector<std::string> lines;
    EXPECT_FALSE(readWith(readSkeleton, j, lines)) << c.what;
    // Looks for the message anywhere in a line, since a text such as "\"LeftFoot\" is missing"
    // need not stand at its start. Further problems are allowed here; the next test counts them.
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](auto& l) { return l.find(c.message) != std::string::npos; }))
        << c.what << ": " << testing::PrintToString(lines);
  }
}

TEST(DollContent, EveryProblemOfABrokenSkeletonOrDollListIsReportedAtOnce) {
  struct Case {
    const char* what;
    bool skeleton;  // else the doll list
    std::function<void(nlohmann::json&)> breakIt;
    std::vector<std::string> lines;  // every problem, "path: start of what"
  };
  const Case cases[] = {
      {"figures out of range and a misspelt key", true,
       [](auto& j) {
         // 1e39 is a valid double but larger than a float can hold, so the range has to be checked
         // before the value is narrowed.
         j["parts"][2]["mass"] = 1e39;
         j["parts"][4]["limits"] = {-1000, 10};
         j["parts"][5]["colour"] = "red";
         j["reflexes"][1]["flyUp"] = 1e39;
         // Zero gets its own message, "must be above 0", instead of a range.
         j["depth"] = 0;
         // Layer 0 is valid and 40 is not, so the path ends in /1, the place of the bad entry
         // within the list.
         j["groundLayers"] = {0, 40};
       },
       {"/parts/2/mass: expected a number from 0 to 1000", "/parts/4/limits: expected [x, y], each from -360 to 360",
        "/parts/5/colour: unknown key", "/reflexes/1/flyUp: expected a number from -360 to 360", "/depth: must be above 0",
        "/groundLayers/1: expected a layer number from 0 to 31"}},
      {"broken parts, a grip and the push", true,
       [](auto& j) {
         j["parts"][3].erase("sprite");
         // A box without its size: the type is known, so the complaint goes to the key that this
         // type needs.
         j["parts"][6]["collider"] = nlohmann::json{{"type", "box"}};
         // A grip's position takes two numbers; this one has a single one.
         j["holders"][0]["position"] = {0};
         j["push"].erase("end");
       },
       {"/parts/3/sprite: missing", "/parts/6/collider/size: missing", "/holders/0/position: expected [x, y]",
        "/push/end: missing"}},
      {"dolls with several faults each", false,
       [](auto& j) {
         j["dolls"][1]["price"] = -5;
         j["dolls"][1]["pushForce"] = "hard";
         // 100 and 50 break no limit of their own and are wrong only as a pair. The two edits
         // therefore give one line, under minDamage, and the six edits of this case give five
         // lines.
         j["dolls"][2]["minDamage"] = 100;
         j["dolls"][2]["partBreakForce"] = 50;
         j["dolls"][4].erase("nameZH");
         j["dolls"][6]["flyDownPhaseTime"] = 0;
       },
       {"/dolls/1/price: expected an integer from 0", "/dolls/1/pushForce: expected a number",
        "/dolls/2/minDamage: must be below partBreakForce", "/dolls/4/nameZH: missing",
        "/dolls/6/flyDownPhaseTime: must be above 0"}},
  };
  for (const Case& c : cases) {
    nlohmann::json j = readContent(c.skeleton ? "dolls/skeleton.json" : "dolls/dolls.json");
    c.breakIt(j);
    std::vector<std::string> lines;
    // The two readers return different optional types, which a conditional expression could not
    // join, so both sides are turned into bool first.
    bool read = c.skeleton ? readWith(readSkeleton, j, lines).has_value() : readWith(readDolls, j, lines).has_value();
    EXPECT_FALSE(read) << c.what;
    // The count together with the search below pins the set of problems: none may be missing, and
    // none may be added as a consequence of another.
    EXPECT_EQ(lines.size(), c.lines.size()) << c.what << ": " << testing::PrintToString(lines);
    for (const std::string& start : c.lines)
      EXPECT_TRUE(hasLineStarting(lines, start)) << c.what << ": no line " << start << " in " << testing::PrintToString(lines);
  }
}

TEST(DollContent, ABrokenDollListSaysWhereAndWhatAndRegistersNothing) {
  nlohmann::json good = readContent("dolls/dolls.json");
  nlohmann::json j = good;
  j["dolls"][3]["mainColor"] = "greenish";
  std::vector<std::string> lines;
  EXPECT_FALSE(readWith(readDolls, j, lines));
  EXPECT_TRUE(hasLineStarting(lines, "/dolls/3/mainColor: expected a colour")) << testing::PrintToString(lines);
  j = good;
  // Doll 2 already has this id. The complaint goes to the later entry, /dolls/5, not to the first
  // holder.
  j["dolls"][5]["id"] = 2;
  // readWith appends, so the colour problem from the first read would otherwise still be in the
  // vector.
  lines.clear();
  EXPECT_FALSE(readWith(readDolls, j, lines));
  EXPECT_TRUE(hasLineStarting(lines, "/dolls/5/id: the id 2 appears twice")) << testing::PrintToString(lines);

  std::filesystem::path dir = std::filesystem::temp_directory_path() / "tumble-doll-content";
  std::filesystem::create_directories(dir / "dolls");
  // The skeleton stays intact, so the broken doll list is the one cause of failure. Overwriting
  // lets the test run again over a folder left behind.
  std::filesystem::copy_file(kContent / "dolls/skeleton.json", dir / "dolls/skeleton.json",
                             std::filesystem::copy_options::overwrite_existing);
  // The text breaks off after 11 characters, so the parser reports column 12, just past the end.
  std::ofstream(dir / "dolls/dolls.json") << "{\"dolls\": [";
  Engine engine;
  // Keeps the expected error out of the test output. LogCapture still receives it, and stderr is
  // switched back on before the checks.
  log::setStderr(false);
  LogCapture log;
  EXPECT_EQ(registerDollTemplates(engine, dir), 0);
  log::setStderr(true);
  EXPECT_TRUE(log.contains("dolls/dolls.json: /: not valid JSON at line 1, column 12"));
  // The result 0 alone would not show that no doll had been registered before the failure.
  EXPECT_FALSE(engine.templates().has("doll0"));
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace tumble::test
