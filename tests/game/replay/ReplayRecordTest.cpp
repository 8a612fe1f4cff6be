#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/replay/ReplayRecord.h"

namespace tumble {
namespace {

ReplayRecord sampleRecord() {
  ReplayRecord r;
  r.build = "tumble 1.0, content 0123456789abcdef";
  r.level = 3;
  r.startClock = {12.5, 12.75, 12.5, 0.1, 0.02, 1.0 / 600, 1.0 / 60};
  r.startRandom = {0x910a2dec89025cc1ull, 0xbeeb8da1658eec67ull};
  r.startVehicle = 2;
  r.events = {{0, ReplayEvent::When::After, {RunCommand::Kind::Vehicle, 4}},
              {3, ReplayEvent::When::Start, {RunCommand::Kind::Prop, 7, 1}},
              {9, ReplayEvent::When::Start, {RunCommand::Kind::Launch, 0, 0, 0.8372f}},
              {40, ReplayEvent::When::Update, {RunCommand::Kind::Eject}},
              {700, ReplayEvent::When::Start, {RunCommand::Kind::NewGame}},
              {720, ReplayEvent::When::Start, {RunCommand::Kind::Launch, 0, 0, 1.0f}}};
  r.run = 2;
  r.setUpFrame = 700;
  r.launchFrame = 720;
  r.endFrame = 1300;
  r.vehicle = 4;
  r.power = 1.0f;
  r.props = {-1, 7};
  r.moment = {ReplayMoment::Kind::BoneBreak, 801, 912};
  r.tally = {5120, 2000, 1500, 400, 912, 308, 0, 170, true};
  return r;
}

// The file's text with one member changed by `edit`, its check written anew when `reseal` (a
// file made by hand with a tool that knows the check).
std::string edited(const ReplayRecord& r, const std::function<void(nlohmann::ordered_json&)>& edit, bool reseal) {
  auto j = nlohmann::ordered_json::parse(r.toText());
  edit(j);
  if (reseal) {
    j.erase("check");
    j["check"] = replayCheck(j.dump());
  }
  return j.dump();
}

TEST(ReplayRecordTest, AFileReadsBackAsTheRecordItWasWrittenFromToTheLastBit) {
  ReplayRecord r = sampleRecord();
  std::string error;
  std::optional<ReplayRecord> back = parseReplay(r.toText(), error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(*back, r);
  // The clock's odd fractions survive exactly: a replay adds the same frames to the same values.
  EXPECT_EQ(back->startClock.deltaTime, 1.0 / 600);
  EXPECT_LT(r.toText().size(), 1500u) << "a replay is a few hundred bytes, not frames";
}

TEST(ReplayRecordTest, AFileEditedByHandIsRefusedBeforeItPlays) {
  ReplayRecord r = sampleRecord();
  struct Case {
    const char* what;
    std::function<void(nlohmann::ordered_json&)> edit;
  };
  const Case cases[] = {
      {"a better total", [](auto& j) { j["tally"]["total"] = 99999; }},
      {"more power", [](auto& j) { j["events"][2][3] = 1.0; }},
      {"a command moved", [](auto& j) { j["events"][3][0] = 41; }},
      {"another level", [](auto& j) { j["level"] = 4; }},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(parseReplay(edited(r, c.edit, false), error)) << c.what;
    EXPECT_NE(error.find("changed after it was recorded"), std::string::npos) << c.what << ": " << error;
  }
}

TEST(ReplayRecordTest, WhatIsNoReplayOfThisFormatIsRefusedWithWhatIsWrong) {
  ReplayRecord r = sampleRecord();
  struct Case {
    std::string text;
    const char* says;
  };
  const Case cases[] = {
      {"not json at all", "not valid JSON"},
      {R"({"level": 3})", "not a replay file"},
      {edited(r, [](auto& j) { j["version"] = 2; }, true), "format version 2; this build reads version 1"},
      {edited(r, [](auto& j) { j.erase("check"); }, false), "has no check"},
      {edited(r, [](auto& j) { j["events"][1][2] = "teleport"; }, true), "events[1]"},
      {edited(r, [](auto& j) { j["events"][4][0] = 5; }, true), "comes before the command above it"},
      {edited(r, [](auto& j) { j["start"]["random"][0] = "xyz"; }, true), "start.random"},
      {edited(r, [](auto& j) { j["start"]["clock"]["fixedDeltaTime"] = 0; }, true), "start.clock"},
      {edited(r, [](auto& j) { j["power"] = 7; }, true), "power"},
      {edited(r, [](auto& j) { j["launchFrame"] = 2000; }, true), "launched and ended in that order"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(parseReplay(c.text, error)) << c.says;
    EXPECT_NE(error.find(c.says), std::string::npos) << "expected \"" << c.says << "\" in: " << error;
  }
}

TEST(ReplayRecordTest, OnlyTheScoreDecidesWhetherAReplayCameOutAsRecorded) {
  ReplayTally a = sampleRecord().tally;
  ReplayTally b = a;
  b.coins = 0;
  b.newBest = false;
  EXPECT_TRUE(a.sameScore(b)) << "a replay pays and records nothing: its coins are not the test";
  b.flip += 200;
  b.total += 200;
  EXPECT_FALSE(a.sameScore(b));
}

}  // namespace
}  // namespace tumble
