/*
 * Turns a replay record into JSON text and back, with the same member names and value shapes on
 * both sides. Writing builds the body in a fixed order, takes a check over its compact dump and
 * adds that check as the last member. Reading goes from coarse to fine: size, syntax, format,
 * version, check, then the fields, and last the rules that tie fields to each other. One reader
 * goes through the fields and holds the first problem found; reads after it give plain defaults,
 * so a record is handed out only when no problem was kept.
 */
#include "game/replay/ReplayRecord.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <system_error>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/JsonText.h"
#include "engine/core/OutputFile.h"
#include "engine/core/TextFile.h"
#include "game/replay/ReplayLimits.h"

namespace tumble {

namespace {

using Json = nlohmann::ordered_json;

// A value as a message shows it: a list of a million entries is not printed whole.
std::string shown(const Json& v) {
  // The cut keeps the result within 40 bytes: 37 of the dump and three dots.
  std::string text = v.dump();
  return text.size() <= 40 ? text : text.substr(0, 37) + "...";
}

struct KindName {
  RunCommand::Kind kind;
  const char* name;
};
// Read in both directions, by kindName for writing and by kindOf for reading. The names are part
// of the file format: changing one makes files that hold the old name fail as having an unknown
// command.
constexpr KindName kKinds[] = {
    {RunCommand::Kind::Doll, "doll"},         {RunCommand::Kind::Vehicle, "vehicle"},
    {RunCommand::Kind::Kit, "kit"},           {RunCommand::Kind::Prop, "prop"},
    {RunCommand::Kind::ClearProps, "clear"},  {RunCommand::Kind::SelectProps, "selectProps"},
    {RunCommand::Kind::Ready, "ready"},       {RunCommand::Kind::NextPose, "nextPose"},
    {RunCommand::Kind::PrevPose, "prevPose"}, {RunCommand::Kind::Launch, "launch"},
    {RunCommand::Kind::Eject, "eject"},       {RunCommand::Kind::UseKit, "useKit"},
    {RunCommand::Kind::Pause, "pause"},       {RunCommand::Kind::Resume, "resume"},
    {RunCommand::Kind::NewGame, "restart"},   {RunCommand::Kind::Crate, "crate"},
};

const char* kindName(RunCommand::Kind k) {
  for (const KindName& n : kKinds)
    if (n.kind == k) return n.name;
  // Reached only by a kind that has no row in kKinds. kindOf knows no "?", so a new kind needs its
  // row before a file holding it can be read back.
  return "?";
}

// Padded with zeros to 16 digits, because hexWord refuses any other length: 255 gives
// 00000000000000ff.
std::string hex64(uint64_t v) { return fmt::format("{:016x}", v); }

// The member names must match those FieldReader::clock asks for. The library writes a double with
// enough digits to read back as the same value, which an exact replay of the clock depends on.
Json clockJson(const ClockSnapshot& c) {
  return Json{{"time", c.time},           {"unscaledTime", c.unscaledTime}, {"fixedTime", c.fixedTime},
              {"timeScale", c.timeScale}, {"fixedDeltaTime", c.fixedDeltaTime}, {"deltaTime", c.deltaTime},
              {"unscaledDeltaTime", c.unscaledDeltaTime}};
}

Json randomJson(const Random::State& s) { return Json::array({hex64(s.s0), hex64(s.s1)}); }

// An event is a flat list: frame, point of the frame, command name, then the command's own values.
// Prop 7 put at placer 2 during the update of frame 40 becomes [40,"update","prop",2,7].
Json eventJson(const ReplayEvent& e) {
  const char* when = e.when == ReplayEvent::When::Start ? "start" : e.when == ReplayEvent::When::Update ? "update" : "after";
  Json j = Json::array({e.frame, when, kindName(e.command.kind)});
  // The number of values pushed for a kind must agree with `wanted` in readEvent, which refuses a
  // list that is longer or shorter. A kind that gains a value needs a change in both places.
  switch (e.command.kind) {
    case RunCommand::Kind::Doll:
    case RunCommand::Kind::Vehicle:
    case RunCommand::Kind::Kit:
    case RunCommand::Kind::Crate: j.push_back(e.command.id); break;
    case RunCommand::Kind::Prop:
      j.push_back(e.command.placer);
      j.push_back(e.command.id);
      break;
    case RunCommand::Kind::Launch: j.push_back(e.command.power); break;
    default: break;
  }
  return j;
}

const char* momentName(ReplayMoment::Kind k) {
  return k == ReplayMoment::Kind::BoneBreak ? "boneBreak" : k == ReplayMoment::Kind::Hit ? "hit" : "none";
}

// Everything in the file but the check. The order of the assignments is the order of the text, and
// the check is taken over that text, so a member added or moved here changes the check of the same
// run.
Json bodyJson(const ReplayRecord& r) {
  Json j;
  j["format"] = ReplayRecord::kFormat;
  j["version"] = ReplayRecord::kVersion;
  j["build"] = r.build;
  j["level"] = r.level;
  // Left out when there is none; the reader takes a missing seed as none, while a null would be
  // refused.
  if (r.seed) j["seed"] = *r.seed;
  j["doll"] = r.doll;
  j["vehicle"] = r.vehicle;
  j["kit"] = r.kit;
  // The float widens to a double, so 0.1f is written as 0.10000000149011612 and narrows to the
  // very same float on reading.
  j["power"] = r.power;
  j["props"] = r.props;
  j["sound"] = r.sound;
  j["slow"] = r.slow;
  j["start"] = Json{{"doll", r.startDoll},
                    {"vehicle", r.startVehicle},
                    {"kit", r.startKit},
                    {"pose", r.startPose},
                    {"clock", clockJson(r.startClock)},
                    {"random", randomJson(r.startRandom)}};
  Json events = Json::array();
  for (const ReplayEvent& e : r.events) events.push_back(eventJson(e));
  j["events"] = events;
  j["run"] = r.run;
  j["setUpFrame"] = r.setUpFrame;
  j["launchFrame"] = r.launchFrame;
  j["endFrame"] = r.endFrame;
  j["moment"] = Json{{"kind", momentName(r.moment.kind)}, {"frame", r.moment.frame}, {"points", r.moment.points}};
  const ReplayTally& t = r.tally;
  j["tally"] = Json{{"total", t.total},         {"damage", t.damage},       {"air", t.air},
                    {"flip", t.flip},           {"boneBreak", t.boneBreak}, {"vehicle", t.vehicle},
                    {"dismember", t.dismember}, {"coins", t.coins},         {"newBest", t.newBest}};
  Json trail = Json::array();
  // Eight digits with leading zeros, the exact width that digests() expects back.
  for (uint32_t d : r.trail) trail.push_back(fmt::format("{:08x}", d));
  j["trail"] = trail;
  return j;
}

// Exactly `digits` hexadecimal digits.
template <class Word>
bool hexWord(const std::string& text, size_t digits, Word& out) {
  // With the length held to `digits`, the shifts below lose no bits as long as Word has four bits
  // for each digit: 8 digits for 32 bits, 16 for 64.
  if (text.size() != digits) return false;
  Word v = 0;
  for (char c : text) {
    int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
    if (d < 0) return false;
    // Each digit moves the earlier ones up by four bits: "1f" goes from 1 to 1 * 16 + 15 = 31.
    v = static_cast<Word>(v << 4 | static_cast<Word>(d));
  }
  // Written only once every digit was good, so a refused text leaves the caller's value as it was.
  out = v;
  return true;
}

// Reads the fields of a parsed file; the first problem is kept with the field's path.
class FieldReader {
 public:
  // Empty as long as all reads so far were good. Once set it stays, and at() then finds nothing
  // more, so callers can read field after field without testing each one.
  std::string error;

  // `path` is the prefix of the enclosing object with its dot, such as "start.". An `obj` that is
  // no object counts as lacking the member: a "start" holding 5 is reported as "start.doll: is
  // missing". The pointer leads into `obj`, which must stay unchanged while it is in use.
  const Json* at(const Json& obj, const char* key, const std::string& path) {
    if (!error.empty()) return nullptr;
    if (!obj.is_object() || !obj.contains(key)) {
      fail(path + key, "is missing");
      return nullptr;
    }
    return &obj[key];
  }
  template <class Int>
  Int integer(const Json& obj, const char* key, const std::string& path, int64_t lo, int64_t hi) {
    // A figure written with a fraction, even 3.0, is stored by the library as floating point and
    // is refused. The bounds do the work for the cast at the end: the caller must give a `lo` and
    // `hi` that fit into Int.
    const Json* v = at(obj, key, path);
    if (!v) return 0;
    // Past the signed range an unsigned figure reads as negative; it is out of range either way.
    bool inRange = v->is_number_integer() && !(v->is_number_unsigned() && v->get<uint64_t>() > INT64_MAX) &&
                   v->get<int64_t>() >= lo && v->get<int64_t>() <= hi;
    if (!inRange) {
      fail(path + key, fmt::format("must be a whole number from {} to {}, found {}", lo, hi, shown(*v)));
      return 0;
    }
    return static_cast<Int>(v->get<int64_t>());
  }
  double number(const Json& obj, const char* key, const std::string& path, double lo, double hi) {
    const Json* v = at(obj, key, path);
    if (!v) return 0;
    // Whole numbers are welcome here too, so a power of 1 need not be written as 1.0. Asking for
    // "not inside" instead of "outside" also turns away a value that compares false with
    // everything.
    if (!v->is_number() || !(v->get<double>() >= lo && v->get<double>() <= hi)) {
      fail(path + key, fmt::format("must be a number from {} to {}, found {}", lo, hi, shown(*v)));
      return 0;
    }
    return v->get<double>();
  }
  bool boolean(const Json& obj, const char* key, const std::string& path) {
    const Json* v = at(obj, key, path);
    if (!v) return false;
    if (!v->is_boolean()) {
      fail(path + key, "must be true or false");
      return false;
    }
    return v->get<bool>();
  }
  std::string text(const Json& obj, const char* key, const std::string& path) {
    const Json* v = at(obj, key, path);
    if (!v) return {};
    // The one length limit serves every text field read this way, the moment's kind as well as the
    // build.
    if (!v->is_string() || v->get<std::string>().size() > replaylimits::kBuildName) {
      fail(path + key, fmt::format("must be a text of at most {} characters", replaylimits::kBuildName));
      return {};
    }
    return v->get<std::string>();
  }
  std::vector<int> ids(const Json& obj, const char* key, const std::string& path) {
    std::vector<int> out;
    const Json* v = at(obj, key, path);
    if (!v) return out;
    if (!v->is_array() || v->size() > replaylimits::kPlacers) {
      fail(path + key, fmt::format("must be a list of at most {} ids, one a placer, found {}", replaylimits::kPlacers,
                                   v->is_array() ? std::to_string(v->size()) + " of them" : shown(*v)));
      return out;
    }
    for (const Json& e : *v) {
      if (!e.is_number_integer() || e.get<int64_t>() < -1 || e.get<int64_t>() > replaylimits::kItemId) {
        fail(path + key,
             fmt::format("must be a list of ids from -1 (none) to {}, found {}", replaylimits::kItemId, shown(e)));
        return out;
      }
      // The range test above has already bounded the value, so narrowing it to int comes last.
      // After a bad entry the list returned is cut short, which does no harm since the kept error
      // discards the record.
      out.push_back(static_cast<int>(e.get<int64_t>()));
    }
    return out;
  }
  ClockSnapshot clock(const Json& obj, const char* key, const std::string& path) {
    ClockSnapshot c;
    const Json* v = at(obj, key, path);
    if (!v) return c;
    // Extends the prefix for the nested object: "start." and "clock" give "start.clock.", so a
    // problem is named as "start.clock.time".
    std::string p = path + key + ".";
    c.time = number(*v, "time", p, 0, replaylimits::kClockSeconds);
    c.unscaledTime = number(*v, "unscaledTime", p, 0, replaylimits::kClockSeconds);
    c.fixedTime = number(*v, "fixedTime", p, 0, replaylimits::kClockSeconds);
    c.timeScale = number(*v, "timeScale", p, 0, replaylimits::kTimeScale);
    c.fixedDeltaTime = number(*v, "fixedDeltaTime", p, replaylimits::kFixedStepMin, replaylimits::kFixedStepMax);
    c.deltaTime = number(*v, "deltaTime", p, 0, replaylimits::kFrameSeconds);
    c.unscaledDeltaTime = number(*v, "unscaledDeltaTime", p, 0, replaylimits::kRealFrameSeconds);
    // A physics clock far behind would be caught up step by step in the first frame: 10^7 seconds
    // behind took hours.
    if (error.empty() && std::fabs(c.fixedTime - c.time) > replaylimits::kClockLag)
      fail(p + "fixedTime", fmt::format("must lie within {} seconds of the game's time {}, found {}",
                                        replaylimits::kClockLag, c.time, c.fixedTime));
    return c;
  }
  Random::State random(const Json& obj, const char* key, const std::string& path) {
    Random::State s;
    const Json* v = at(obj, key, path);
    if (!v) return s;
    // Tests the type before taking the string, since asking the library for a string from another
    // type throws. In the condition below, the size is likewise tested before the two entries are
    // touched.
    auto word = [](const Json& w, uint64_t& out) { return w.is_string() && hexWord(w.get<std::string>(), 16, out); };
    if (!v->is_array() || v->size() != 2 || !word((*v)[0], s.s0) || !word((*v)[1], s.s1))
      fail(path + key, "must be two words of 16 hexadecimal digits");
    return s;
  }

  // Takes the value itself rather than a key, unlike the other readers: the trail is optional, and
  // looking it up through at() would make a missing one an error.
  std::vector<uint32_t> digests(const Json& v, const std::string& path) {
    std::vector<uint32_t> out;
    if (!v.is_array() || v.size() > replaylimits::kTrailDigests) {
      fail(path, fmt::format("must be a list of at most {} digests, found {}", replaylimits::kTrailDigests,
                             v.is_array() ? std::to_string(v.size()) + " of them" : shown(v)));
      return out;
    }
    for (const Json& d : v) {
      uint32_t value = 0;
      if (!d.is_string() || !hexWord(d.get<std::string>(), 8, value)) {
        // The digests accepted so far number the same as the index of the bad one, so three good
        // entries before it give "trail[3]".
        fail(fmt::format("{}[{}]", path, out.size()), "must be 8 hexadecimal digits, found " + shown(d));
        return out;
      }
      out.push_back(value);
    }
    return out;
  }

  // Later problems are dropped, as they may only follow from the first.
  void fail(const std::string& path, const std::string& what) {
    if (error.empty()) error = path + ": " + what;
  }
};

std::optional<RunCommand::Kind> kindOf(const std::string& name) {
  for (const KindName& n : kKinds)
    if (name == n.name) return n.kind;
  return std::nullopt;
}

// On failure `why` holds only the reason and `out` may be partly filled; parseReplay puts the
// event's index in front and drops the record.
bool readEvent(const Json& e, ReplayEvent& out, std::string& why) {
  // The size is tested first, so the three leading entries exist when their types are looked at.
  if (!e.is_array() || e.size() < 3 || !e[0].is_number_integer() || !e[1].is_string() || !e[2].is_string()) {
    why = "must be [frame, \"start\", \"update\" or \"after\", command, ...]";
    return false;
  }
  // Kept at 64 bits until its range is tested: narrowed straight to int, 4294967296 would pass for
  // frame 0.
  int64_t frame = e[0].get<int64_t>();
  std::string phase = e[1].get<std::string>();
  auto kind = kindOf(e[2].get<std::string>());
  if (frame < 0 || frame > replaylimits::kSceneFrames) {
    why = fmt::format("has the frame {}; commands are recorded from frame 0 to {}", frame, replaylimits::kSceneFrames);
    return false;
  }
  if ((phase != "start" && phase != "update" && phase != "after") || !kind) {
    why = "has a point of the frame other than start, update or after, or an unknown command";
    return false;
  }
  out.frame = static_cast<int>(frame);
  out.when = phase == "start" ? ReplayEvent::When::Start : phase == "update" ? ReplayEvent::When::Update : ReplayEvent::When::After;
  out.command = RunCommand{*kind};
  // Counts the whole list, the three leading entries included: 5 for a prop (placer and id), 4 for
  // a kind with one value, 3 for the rest. The message below takes the 3 off again.
  size_t wanted = *kind == RunCommand::Kind::Prop ? 5
                  : (*kind == RunCommand::Kind::Doll || *kind == RunCommand::Kind::Vehicle ||
                     *kind == RunCommand::Kind::Kit || *kind == RunCommand::Kind::Launch ||
                     *kind == RunCommand::Kind::Crate)
                      ? 4
                      : 3;
  if (e.size() != wanted) {
    why = fmt::format("a {} command takes {} values", e[2].get<std::string>(), wanted - 3);
    return false;
  }
  // Leaves the target untouched unless the value is a whole number within the bounds, which lets
  // the same test serve placers from 0 and ids from -1.
  auto id = [&](const Json& v, int& to, int64_t lo, int64_t hi) {
    if (!v.is_number_integer() || v.get<int64_t>() < lo || v.get<int64_t>() > hi) return false;
    to = static_cast<int>(v.get<int64_t>());
    return true;
  };
  // Stays true for the kinds without values, whose list has already been held to three entries.
  bool ok = true;
  if (*kind == RunCommand::Kind::Prop)
    ok = id(e[3], out.command.placer, 0, static_cast<int64_t>(replaylimits::kPlacers) - 1) &&
         id(e[4], out.command.id, -1, replaylimits::kItemId);
  else if (*kind == RunCommand::Kind::Launch) {
    // Tested as a double and narrowed afterwards, so a figure just above 1 is refused before
    // rounding to float could bring it down to 1.
    ok = e[3].is_number() && e[3].get<double>() >= 0 && e[3].get<double>() <= 1;
    if (ok) out.command.power = e[3].get<float>();
  } else if (wanted == 4)
    ok = id(e[3], out.command.id, -1, replaylimits::kItemId);
  if (!ok)
    why = fmt::format("has a value out of range (ids from -1 to {}, a placer from 0 to {}, power from 0 to 1)",
                      replaylimits::kItemId, replaylimits::kPlacers - 1);
  return ok;
}

}  // namespace

// The values go in by position, so their order must follow the member declarations of
// ClockSnapshot. All are doubles, and a swapped pair would still compile.
ClockSnapshot ClockSnapshot::of(const TimeState& t) {
  return {t.time, t.unscaledTime, t.fixedTime, t.timeScale, t.fixedDeltaTime, t.deltaTime, t.unscaledDeltaTime};
}

// The counterpart of of(): a value added to one belongs in the other as well. Anything else
// TimeState may hold is left as it stands.
void ClockSnapshot::restoreInto(TimeState& t) const {
  t.time = time;
  t.unscaledTime = unscaledTime;
  t.fixedTime = fixedTime;
  t.timeScale = timeScale;
  t.fixedDeltaTime = fixedDeltaTime;
  t.deltaTime = deltaTime;
  t.unscaledDeltaTime = unscaledDeltaTime;
}

ReplayEvent::When ReplayEvent::whenOf(FramePhase phase) {
  switch (phase) {
    case FramePhase::Start: return When::Start;
    // A command given during the physics steps has no point of its own in the file and is recorded
    // as one from the update.
    case FramePhase::Steps:
    case FramePhase::Update: return When::Update;
    case FramePhase::BetweenFrames: break;
  }
  return When::After;
}

// Compares the command by the four members that an event in the file can carry. Power is compared
// exactly, which works because a float comes back from the file unchanged.
bool ReplayEvent::operator==(const ReplayEvent& o) const {
  const RunCommand &a = command, &b = o.command;
  return frame == o.frame && when == o.when && a.kind == b.kind && a.id == b.id && a.placer == b.placer &&
         a.power == b.power;
}

// Filled by position in the order of the declarations. Coins and newBest are not among the score
// figures and keep their defaults of 0 and false; whoever needs them sets them afterwards.
ReplayTally ReplayTally::of(const ScoreFigures& s) {
  return {s.totalScore, s.damageScore, s.airScore, s.flipScore, s.boneBreakScore, s.vehicleScore, s.dismemberScore};
}

bool ReplayTally::sameScore(const ReplayTally& o) const {
  return total == o.total && damage == o.damage && air == o.air && flip == o.flip && boneBreak == o.boneBreak &&
         vehicle == o.vehicle && dismember == o.dismember;
}

std::string replayCheck(const std::string& canonicalText) {
  // FNV-1a over the text: it finds an edit, it is no signature (the replay itself checks the run).
  uint64_t h = 0xcbf29ce484222325ull;
  // The bytes must be taken as unsigned: a negative char would widen with its upper bits set, and
  // text outside ASCII would get another check on platforms where char is signed.
  for (unsigned char c : canonicalText) {
    h ^= c;
    // The product is meant to wrap at 64 bits, which is well defined for an unsigned type.
    h *= 0x100000001b3ull;
  }
  return hex64(h);
}

std::string ReplayRecord::toText() const {
  Json j = bodyJson(*this);
  // The right-hand side is a dump of the body without a check, the same form parseReplay restores
  // by erasing the member. The newline added at the end lies outside the check.
  j["check"] = replayCheck(j.dump());
  return j.dump() + "\n";
}

std::optional<ReplayRecord> parseReplay(const std::string& text, std::string& error) {
  // Comes before any parsing, so the size of the text bounds the work and memory spent on it.
  if (text.size() > replaylimits::kFileBytes) {
    error = fmt::format("the text holds {} bytes, more than the {} a replay may hold", text.size(),
                        replaylimits::kFileBytes);
    return std::nullopt;
  }
  // This pass decides whether the text is acceptable and words the error. Its result is not used
  // further, because the plain json type sorts its members by name and would dump them in another
  // order than the file's.
  std::optional<nlohmann::json> parsed = parseJson(text, error);
  if (!parsed) return std::nullopt;
  // Keep the file's own order of members: the check is over the text as it was written.
  Json j = Json::parse(text, nullptr, false);
  // Exceptions are switched off in the parse above, so a failure arrives as a discarded value.
  // Members are tested with contains() before [] because on this changeable object [] would add a
  // missing one as null.
  if (j.is_discarded() || !j.is_object() || !j.contains("format") || j["format"] != ReplayRecord::kFormat) {
    error = "not a replay file of this game (it has no \"format\": \"tumble-replay\")";
    return std::nullopt;
  }
  // Stands before the check and the fields, so a file of another version is named as such rather
  // than reported as changed or lacking a field.
  if (!j.contains("version") || !j["version"].is_number_integer() || j["version"].get<int64_t>() != ReplayRecord::kVersion) {
    error = fmt::format("a replay of format version {}; this build reads version {}",
                        j.contains("version") ? j["version"].dump() : std::string("(none)"), ReplayRecord::kVersion);
    return std::nullopt;
  }
  if (!j.contains("check") || !j["check"].is_string()) {
    error = "the file has no check: it was not written by the game";
    return std::nullopt;
  }
  std::string check = j["check"].get<std::string>();
  // The check cannot cover itself, so it is copied out and removed before the rest is dumped.
  // Since the dump is made anew, other spacing or indentation in the file makes no difference,
  // while a changed value or a different order of members does.
  j.erase("check");
  if (replayCheck(j.dump()) != check) {
    error = "the file was changed after it was recorded (its check does not match its content)";
    return std::nullopt;
  }

  FieldReader f;
  ReplayRecord r;
  r.build = f.text(j, "build", "");
  r.level = f.integer<int>(j, "level", "", 0, replaylimits::kLevelId);
  // Looked up with find() because a missing seed is no error. The parser stores whole numbers from
  // 0 as unsigned, so -1 and 1.0 both fail the test, and seeds above the signed range are
  // accepted, which integer() would refuse.
  if (auto seed = j.find("seed"); seed != j.end()) {
    if (seed->is_number_unsigned())
      r.seed = seed->get<uint64_t>();
    else
      f.fail("seed", "must be a whole number from 0");
  }
  r.doll = f.integer<int>(j, "doll", "", 0, replaylimits::kItemId);
  r.vehicle = f.integer<int>(j, "vehicle", "", -1, replaylimits::kItemId);
  r.kit = f.integer<int>(j, "kit", "", -1, replaylimits::kItemId);
  r.power = static_cast<float>(f.number(j, "power", "", 0, 1));
  r.props = f.ids(j, "props", "");
  r.sound = f.boolean(j, "sound", "");
  r.slow = f.boolean(j, "slow", "");
  if (const Json* s = f.at(j, "start", "")) {
    r.startDoll = f.integer<int>(*s, "doll", "start.", 0, replaylimits::kItemId);
    r.startVehicle = f.integer<int>(*s, "vehicle", "start.", -1, replaylimits::kItemId);
    r.startKit = f.integer<int>(*s, "kit", "start.", -1, replaylimits::kItemId);
    r.startPose = f.integer<int>(*s, "pose", "start.", 0, replaylimits::kItemId);
    r.startClock = f.clock(*s, "clock", "start.");
    r.startRandom = f.random(*s, "random", "start.");
  }
  int restarts = 0;
  if (const Json* ev = f.at(j, "events", "")) {
    if (!ev->is_array())
      f.fail("events", "must be a list of commands");
    else if (ev->size() > replaylimits::kEvents)
      f.fail("events",
             fmt::format("holds {} commands, more than the {} a replay may hold", ev->size(), replaylimits::kEvents));
    int sameFrame = 0;
    // The test of the error also keeps the loop from starting when "events" is no list or holds
    // too many entries.
    for (size_t i = 0; f.error.empty() && i < ev->size(); ++i) {
      ReplayEvent e;
      std::string why;
      if (!readEvent((*ev)[i], e, why)) {
        f.fail(fmt::format("events[{}]", i), why);
        break;
      }
      // Counts the commands of the current frame, this one included: frames 5, 5, 7 give 1, 2, 1.
      // It relies on back() being the previous event, so the new one must be added after these
      // tests.
      sameFrame = !r.events.empty() && e.frame == r.events.back().frame ? sameFrame + 1 : 1;
      if (!r.events.empty() && e.frame < r.events.back().frame)
        f.fail(fmt::format("events[{}]", i), "comes before the command above it");
      else if (sameFrame > replaylimits::kEventsPerFrame)
        f.fail(fmt::format("events[{}]", i),
               fmt::format("is one command too many at frame {}: a frame holds at most {}", e.frame,
                           replaylimits::kEventsPerFrame));
      // The total bounds the run number read below: with two restarts, `run` may be 1, 2 or 3.
      if (e.command.kind == RunCommand::Kind::NewGame) ++restarts;
      r.events.push_back(e);
    }
  }
  // Every set-up after the scene's first is a restart among the commands.
  r.run = f.integer<int>(j, "run", "", 1, restarts + 1);
  r.setUpFrame = f.integer<int>(j, "setUpFrame", "", 0, replaylimits::kSceneFrames);
  // The bounds let through the -1 that stands for no launch or no end, but the order test further
  // down refuses it, as setUpFrame is at least 0. A record can thus be read back only if its run
  // was launched and ended.
  r.launchFrame = f.integer<int>(j, "launchFrame", "", -1, replaylimits::kSceneFrames);
  r.endFrame = f.integer<int>(j, "endFrame", "", -1, replaylimits::kEndFrame);
  if (const Json* m = f.at(j, "moment", "")) {
    std::string kind = f.text(*m, "kind", "moment.");
    // An unknown name becomes None for the moment and is refused just below, so a misspelt kind
    // does not pass as a run without one.
    r.moment.kind = kind == "boneBreak" ? ReplayMoment::Kind::BoneBreak
                    : kind == "hit"     ? ReplayMoment::Kind::Hit
                                        : ReplayMoment::Kind::None;
    if (f.error.empty() && kind != "boneBreak" && kind != "hit" && kind != "none")
      f.fail("moment.kind", "must be boneBreak, hit or none");
    r.moment.frame = f.integer<int>(*m, "frame", "moment.", -1, replaylimits::kEndFrame);
    r.moment.points = f.integer<int64_t>(*m, "points", "moment.", 0, INT64_MAX);
  }
  if (const Json* t = f.at(j, "tally", "")) {
    ReplayTally& y = r.tally;
    // The score figures may take any signed 64-bit value, negative ones included; only their type
    // is held to. The coins, in contrast, start from 0.
    y.total = f.integer<int64_t>(*t, "total", "tally.", INT64_MIN, INT64_MAX);
    y.damage = f.integer<int64_t>(*t, "damage", "tally.", INT64_MIN, INT64_MAX);
    y.air = f.integer<int64_t>(*t, "air", "tally.", INT64_MIN, INT64_MAX);
    y.flip = f.integer<int64_t>(*t, "flip", "tally.", INT64_MIN, INT64_MAX);
    y.boneBreak = f.integer<int64_t>(*t, "boneBreak", "tally.", INT64_MIN, INT64_MAX);
    y.vehicle = f.integer<int64_t>(*t, "vehicle", "tally.", INT64_MIN, INT64_MAX);
    y.dismember = f.integer<int64_t>(*t, "dismember", "tally.", INT64_MIN, INT64_MAX);
    y.coins = f.integer<int>(*t, "coins", "tally.", 0, INT32_MAX);
    y.newBest = f.boolean(*t, "newBest", "tally.");
  }
  // Files written before the trail was kept have none; they are checked at their end.
  if (f.error.empty() && j.contains("trail")) r.trail = f.digests(j["trail"], "trail");
  // Makes sense only after clean reads, since a failed one leaves a 0 that could break the order
  // by itself. Equal frames are allowed.
  if (f.error.empty() && (r.launchFrame < r.setUpFrame || r.endFrame < r.launchFrame))
    f.fail("launchFrame", "the run must be set up, launched and ended in that order");
  // The loop over the events made sure their frames do not go down, so the last one has the
  // highest frame and stands for them all.
  if (f.error.empty() && !r.events.empty() && r.events.back().frame > r.endFrame)
    f.fail("events", fmt::format("hold a command at frame {}, after the run's end at frame {}", r.events.back().frame,
                                 r.endFrame));
  if (!f.error.empty()) {
    error = f.error;
    return std::nullopt;
  }
  return r;
}

std::optional<ReplayRecord> loadReplayFile(const std::string& path, std::string& error) {
  // The limit goes to the reader too, so an oversized file is turned away there and need not reach
  // parseReplay.
  std::optional<std::string> text = readTextFile(path, replaylimits::kFileBytes, error);
  std::optional<ReplayRecord> r = text ? parseReplay(*text, error) : std::nullopt;
  // Both steps leave their reason in `error`, so the one prefix covers a file that cannot be read
  // and one that cannot be parsed.
  if (!r) error = path + ": " + error;
  return r;
}

bool saveReplayFile(const ReplayRecord& record, const std::string& path, std::string& error) {
  std::filesystem::path target(path);
  std::error_code ec;
  // A bare file name has no parent and needs no folder. The error code keeps a failure from
  // throwing and is not looked at: if the folder is still absent, the write below fails and gives
  // the reason.
  if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);
  if (std::string why; !writeOutputFile(target, record.toText(), why)) {
    error = "cannot write " + path + ": " + why;
    return false;
  }
  return true;
}

}  // namespace tumble
