/*
 * Checks that a replay record survives being written as text and read back, and that parseReplay()
 * refuses text that was altered, is malformed or holds values out of bounds. Most tests start from
 * sampleRecord(), and edited() changes one part of its JSON. Left with its old check, the edited
 * text must fail on the check itself; given a new one, it gets past the check, so the refusal must
 * come from the field and name it. The tests share no state, but the edits reach into the sample's
 * events and trail by index.
 */
#include <gtest/gtest.h>

#include <functional>

#include <nlohmann/json.hpp>

#include "game/replay/ReplayRecord.h"

namespace tumble {
namespace {

// The parts agree with each other, as the reader compares them: the NewGame event at frame 700 is
// the second run's set-up frame, the last Launch at 720 is its launch frame with the same power,
// and the end at 1300 follows. Reordering the events breaks the edits that address them by index.
ReplayRecord sampleRecord() {
  ReplayRecord r;
  r.build = "tumble 1.0, content 0123456789abcdef";
  r.level = 3;
  // The largest 64-bit value, 2^64 - 1, which a detour through a double or a signed integer would
  // lose.
  r.seed = 18446744073709551615ull;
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
  // Entry 1 holds the 7 that the Prop event at frame 3 put there; -1 marks a place without a prop.
  r.props = {-1, 7};
  r.moment = {ReplayMoment::Kind::BoneBreak, 801, 912};
  // The parts add up: 2000 + 1500 + 400 + 912 + 308 = 5120.
  r.tally = {5120, 2000, 1500, 400, 912, 308, 0, 170, true};
  // Both extremes and a value with a leading zero, so digests must keep their full eight hex
  // digits in the file.
  r.trail = {0x00000000u, 0x9e3779b9u, 0xffffffffu, 0x0badf00du};
  return r;
}

// The file's text with one member changed by `edit`, its check written anew when `reseal` (a
// file made by hand with a tool that knows the check).
std::string edited(const ReplayRecord& r, const std::function<void(nlohmann::ordered_json&)>& edit, bool reseal) {
  // The ordered kind of JSON keeps the members in the order they were written. The check is taken
  // over the dumped text, so sorted members would give another check.
  auto j = nlohmann::ordered_json::parse(r.toText());
  edit(j);
  // The old check is removed before the new one is computed, as the check covers the text without
  // itself; it then goes back in as the last member.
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
  // Apart from the check these edits are plausible: 1.0 is an allowed power, and an eject moved
  // from frame 40 to 41 still comes before the command at 700. Only the check can give them away.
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
  // The edit that removes the check is not resealed, since resealing would put one back. Several
  // values are wrong only in context: frame 5 for event 4 comes after an eject at frame 40, and a
  // launch at 2000 is within the permitted frames but past the end at 1300. "0x123456" has the
  // right eight characters, but x is no hex digit.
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
      {edited(r, [](auto& j) { j["trail"][2] = "ffffffff0"; }, true), "trail[2]"},
      {edited(r, [](auto& j) { j["trail"][1] = "0x123456"; }, true), "trail[1]"},
      {edited(r, [](auto& j) { j["trail"] = "00000000"; }, true), "trail"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(parseReplay(c.text, error)) << c.says;
    EXPECT_NE(error.find(c.says), std::string::npos) << "expected \"" << c.says << "\" in: " << error;
  }
}

// Files sealed with a check made anew, as anyone can make one: a start clock of 10^7 seconds hung
// the replay catching its physics up, thousands of restarts at frame 0 filled the memory, an end
// frame of 10^8 played 10^8 frames. Each is refused before it plays, naming the field, what it
// holds and the bound.
TEST(ReplayRecordTest, AFieldBeyondWhatARealRunRecordsIsRefusedWithItsValueAndTheBound) {
  ReplayRecord r = sampleRecord();
  // Puts `count` commands on one frame and a launch on the next, so the list stays in order and
  // holds count + 1 entries: 17 restarts make events[16] the one too many, and 20001 clears give
  // the 20002 in the message.
  auto commands = [](size_t count, int frame, const char* kind) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (size_t i = 0; i < count; ++i) list.push_back({frame, "after", kind});
    list.push_back({frame + 1, "start", "launch", 1.0});
    return list;
  };
  struct Case {
    std::function<void(nlohmann::ordered_json&)> edit;
    std::string says;
  };
  // Many values sit just one past their bound, such as 18001, 21 props or 201 characters, which
  // pins the bound itself. Some edits break more than one rule, so the order of the reader's
  // checks matters too: 20001 clears on frame 0 also exceed 16 a frame, yet the total must be what
  // is reported.
  const Case cases[] = {
      {[](auto& j) { j["start"]["clock"]["time"] = 1e7; }, "start.clock.time: must be a number from 0 to 1000000, found 10000000.0"},
      {[](auto& j) { j["start"]["clock"]["fixedTime"] = 0.0; },
       "start.clock.fixedTime: must lie within 5 seconds of the game's time 12.5, found 0"},
      {[](auto& j) { j["start"]["clock"]["timeScale"] = 1e9; }, "start.clock.timeScale: must be a number from 0 to 10"},
      {[](auto& j) { j["start"]["clock"]["fixedDeltaTime"] = 1e-9; },
       "start.clock.fixedDeltaTime: must be a number from 0.001 to 0.1"},
      {[](auto& j) { j["start"]["clock"]["deltaTime"] = -1; }, "start.clock.deltaTime: must be a number from 0 to 4"},
      {[&](auto& j) { j["events"] = commands(17, 5, "restart"); },
       "events[16]: is one command too many at frame 5: a frame holds at most 16"},
      {[&](auto& j) { j["events"] = commands(20001, 0, "clear"); },
       "events: holds 20002 commands, more than the 20000 a replay may hold"},
      {[](auto& j) { j["events"][0][0] = 18001; }, "events[0]: has the frame 18001; commands are recorded from frame 0 to 18000"},
      {[](auto& j) { j["endFrame"] = 100000000; }, "endFrame: must be a whole number from -1 to 72000, found 100000000"},
      {[](auto& j) { j["launchFrame"] = 18001; }, "launchFrame: must be a whole number from -1 to 18000, found 18001"},
      {[](auto& j) { j["run"] = 3; }, "run: must be a whole number from 1 to 2, found 3"},
      {[](auto& j) { j["props"] = std::vector<int>(21, -1); }, "props: must be a list of at most 20 ids, one a placer, found 21"},
      {[](auto& j) { j["events"][1][3] = 20; }, "events[1]: has a value out of range (ids from -1 to 1000000, a placer from 0 to 19"},
      {[](auto& j) { j["build"] = std::string(201, 'b'); }, "build: must be a text of at most 200 characters"},
      {[](auto& j) { j["events"].push_back({1400, "update", "eject"}); },
       "events: hold a command at frame 1400, after the run's end at frame 1300"},
      {[](auto& j) { j["level"] = -1; }, "level: must be a whole number from 0 to 2147483647, found -1"},
      {[](auto& j) { j["seed"] = -11; }, "seed: must be a whole number from 0"},
      {[](auto& j) { j["seed"] = "11"; }, "seed: must be a whole number from 0"},
      {[](auto& j) { j["trail"] = std::vector<std::string>(4802, "00000000"); },
       "trail: must be a list of at most 4801 digests, found 4802 of them"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(parseReplay(edited(r, c.edit, true), error)) << c.says;
    // The message has to begin with the field's name, not merely contain it.
    EXPECT_TRUE(error.starts_with(c.says)) << "expected \"" << c.says << "\" in: " << error;
  }
  // A level of the player's own has an id past a million, and its runs are replays like any.
  r.level = 1000000123;
  std::string error;
  EXPECT_TRUE(parseReplay(r.toText(), error)) << error;
}

// The brackets come to 1000000 bytes, under the limit of 1048576, so that text gets past the size
// limit and must be stopped by its depth, before recursion could exhaust the stack. The spaces are
// one byte over the limit.
TEST(ReplayRecordTest, TextThatIsNoReplayAtAllNeitherThrowsNorOverflows) {
  std::string error;
  EXPECT_FALSE(parseReplay(std::string(500000, '[') + std::string(500000, ']'), error));
  EXPECT_NE(error.find("nest deeper than 100 levels"), std::string::npos) << error;
  EXPECT_FALSE(parseReplay(std::string((1 << 20) + 1, ' '), error));
  EXPECT_EQ(error, "the text holds 1048577 bytes, more than the 1048576 a replay may hold");
}

TEST(ReplayRecordTest, AFileWrittenBeforeTheTrailAndTheSeedWereKeptStillReads) {
  ReplayRecord r = sampleRecord();
  std::string error;
  std::optional<ReplayRecord> back = parseReplay(edited(r, [](auto& j) {
    j.erase("trail");
    j.erase("seed");
  }, true), error);
  ASSERT_TRUE(back) << error;
  EXPECT_TRUE(back->trail.empty());
  EXPECT_FALSE(back->seed) << "a file of before names no seed";
  // Clearing the same two members in the original lets the whole record be compared, so nothing
  // else may have changed in reading.
  r.trail.clear();
  r.seed.reset();
  EXPECT_EQ(*back, r);
}

TEST(ReplayRecordTest, OnlyTheScoreDecidesWhetherAReplayCameOutAsRecorded) {
  ReplayTally a = sampleRecord().tally;
  ReplayTally b = a;
  b.coins = 0;
  b.newBest = false;
  EXPECT_TRUE(a.sameScore(b)) << "a replay pays and records nothing: its coins are not the test";
  // The part and the total rise together, so the tally still adds up and differs only in the
  // score.
  b.flip += 200;
  b.total += 200;
  EXPECT_FALSE(a.sameScore(b));
}

}  // namespace
}  // namespace tumble
