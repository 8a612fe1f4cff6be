/*
 * Plays the game in a series of headless child processes with random moves and turns each new
 * fault into a report with files that play it again. Monkey::run asks the planner for one start at
 * a time until the frame budget is spent; play runs it, and collect reads the files the child
 * left, cuts the recorded input to fit the fault and hands it to report. The starts share one data
 * folder, so progress carries over, and replaying a start means first replaying the earlier ones
 * in order.
 */
#include "app/MonkeyCommand.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "app/ChildProcess.h"
#include "app/MonkeyPlan.h"
#include "app/MonkeyStart.h"
#include "engine/input/InputScript.h"

namespace {

namespace fs = std::filesystem;

constexpr int kDefaultFrames = 3000;
// Marks a folder as the monkey's, so a second play may clear it.
constexpr const char* kMarker = ".tumble-monkey";
// What a sanitizer's report starts with on standard error.
constexpr const char* kSanitizerReports[] = {"ERROR: AddressSanitizer", "ERROR: LeakSanitizer",
                                             "SUMMARY: UndefinedBehaviorSanitizer", "runtime error:"};

struct MonkeyOptions {
  std::string out;
  std::vector<std::string> checks = monkeyCheckNames();
  bool verify = false;
};

struct Fault {
  // Counted from the beginning of its own start; report adds the frames of the earlier starts to
  // get the whole play's number.
  uint64_t frame = 0;
  // `key` tells the faults of one check apart, so that the same one isn't reported twice; `what`
  // is the text people read.
  std::string check, key, what, screen;
};

/// A start that has been played: its plan, its folder and how far it got.
struct PlayedStart {
  MonkeyStartPlan plan;
  fs::path folder;
  uint64_t frames = 0;
};

std::string quoted(const std::string& s) {
  std::string q = "'";
  // A single quote can't stand inside single quotes in the shell, so it closes the quoting, adds
  // an escaped quote and opens it again: it's becomes 'it'\''s'.
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

/// A text for one line of a script or a shell comment.
std::string oneLine(std::string text) {
  // A line break in the text would end the comment, and the rest would be read as a script line or
  // run as a shell command.
  std::replace(text.begin(), text.end(), '\n', ' ');
  return text;
}

std::string sizeText(const MonkeyStartPlan& p) { return std::to_string(p.width) + "x" + std::to_string(p.height); }

/// The options a start is played with, which its replay with `--input` needs too.
std::vector<std::string> gameOptions(const MonkeyStartPlan& p, const AppOptions& o) {
  std::vector<std::string> args = {"--seed", std::to_string(p.gameSeed), "--date", p.date,
                                   "--system-lang", p.systemLang, "--size", sizeText(p)};
  // A store build's channel reaches the game only with the host bridge out of its test mode.
  if (!p.channel.empty()) args.insert(args.end(), {"--channel", p.channel, "--no-test-mode"});
  // Made absolute because the shell scripts can be run from any folder.
  if (!o.contentDir.empty()) args.insert(args.end(), {"--content", fs::absolute(o.contentDir).string()});
  return args;
}

std::vector<std::string> linesOf(const fs::path& file) {
  // A file that can't be opened gives an empty list, which the callers take as nothing reached,
  // found or recorded.
  std::ifstream in(file);
  std::vector<std::string> out;
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) out.push_back(line);
  return out;
}

/// The frame a script's line starts at: its first number.
uint64_t frameOf(const std::string& line) { return std::strtoull(line.c_str(), nullptr, 10); }

/// The script of a start as played up to frame `frame`, ending there: a tap or a drag under way
/// at that frame is cut into the pointer's own steps up to it.
std::vector<std::string> scriptUpTo(const fs::path& played, uint64_t frame) {
  std::vector<std::string> out;
  for (const std::string& line : linesOf(played)) {
    // The recorded end is dropped because the script gets its own below; lines that begin after
    // the cut have no part in it.
    if (line.starts_with("#") || line.find(" end") != std::string::npos || frameOf(line) > frame) continue;
    std::string error;
    // Each line is parsed by itself to learn the last frame it reaches; one that doesn't parse,
    // such as a line cut short, is left out.
    std::optional<tumble::InputScript> s = tumble::InputScript::parse(line, "played", error);
    if (!s) continue;
    if (s->lastFrame() <= frame || line.find(" key ") != std::string::npos) {
      out.push_back(line);
      continue;
    }
    // With a cut at frame 110, a drag from 100 to 130 gives its down at 100 and the moves up to
    // 110 but no up, so the pointer is still held when the script ends. The break relies on the
    // events being in frame order.
    for (const tumble::ScriptEvent& e : s->events()) {
      if (e.frame > frame) break;
      const char* step = e.kind == tumble::ScriptEvent::Kind::PointerDown ? "down"
                         : e.kind == tumble::ScriptEvent::Kind::PointerUp ? "up"
                                                                          : "move";
      out.push_back(fmt::format("{} {} {} {}", e.frame, step, e.position.x, e.position.y));
    }
  }
  out.push_back(std::to_string(frame) + " end");
  return out;
}

// One whole play. It keeps references to both option structs, so they must outlive it.
class Monkey {
 public:
  Monkey(const AppOptions& o, const MonkeyOptions& m) : o_(o), m_(m) {}
  int run();

 private:
  bool prepareFolder();
  bool wanted(const std::string& check) const {
    return std::find(m_.checks.begin(), m_.checks.end(), check) != m_.checks.end();
  }
  /// Runs one start in a process of its own: its moves from `seed`, or played from `script`.
  ChildResult runStart(const MonkeyStartPlan& plan, const fs::path& folder, const fs::path& data,
                       const std::vector<std::string>& checks, const fs::path& script) const;
  PlayedStart play(const MonkeyStartPlan& plan);
  /// Plays the fault's script again (after the starts before it) and says whether it shows again.
  std::string verify(const PlayedStart& start, const Fault& fault, const fs::path& script, int n) const;
  void collect(const PlayedStart& start, const ChildResult& child);
  void report(const PlayedStart& start, const Fault& fault, const std::vector<std::string>& script);
  std::string startCommand(const PlayedStart& start, const fs::path& script, const fs::path& picture) const;
  /// A shell script that plays the starts before `start` as they were played, then `start` from
  /// `script`, on one fresh data folder, its last frame saved as `picture`.
  void writeAgain(const fs::path& file, const std::string& what, const PlayedStart& start, const fs::path& script,
                  const fs::path& picture) const;

  const AppOptions& o_;
  const MonkeyOptions& m_;
  fs::path out_, data_, exe_;
  // In the order played; verify and writeAgain walk it up to the start in question to rebuild the
  // saved progress it began with.
  std::vector<PlayedStart> played_;
  // Frames of the finished starts only: it grows after a start's faults are reported, which makes
  // it the offset of the running start's frames.
  uint64_t frames_ = 0;
  std::set<std::string> screens_, reported_;
  int faults_ = 0;
};

bool Monkey::prepareFolder() {
  out_ = m_.out.empty() ? fs::temp_directory_path() / ("tumble-monkey-" + std::to_string(o_.seed)) : fs::path(m_.out);
  out_ = fs::absolute(out_);
  std::error_code ec;
  // A folder with files but no marker is refused before remove_all, so a mistyped --out doesn't
  // cost someone their files.
  if (fs::exists(out_, ec) && !fs::is_empty(out_, ec) && !fs::exists(out_ / kMarker, ec)) {
    std::cerr << "tumble monkey: " << out_.string()
              << " holds files that are not the monkey's; give --out an empty or new folder\n";
    return false;
  }
  fs::remove_all(out_, ec);
  fs::create_directories(out_, ec);
  if (ec) {
    std::cerr << "tumble monkey: cannot make " << out_.string() << ": " << ec.message() << "\n";
    return false;
  }
  std::ofstream(out_ / kMarker) << "the monkey's folder: tumble monkey clears it when it plays again\n";
  data_ = out_ / "data";
  // The link is read now because in a shell script /proc/self/exe would name another program; if
  // it can't be read, the scripts look for `tumble` on the PATH.
  exe_ = fs::read_symlink("/proc/self/exe", ec);
  if (ec) exe_ = "tumble";
  return true;
}

ChildResult Monkey::runStart(const MonkeyStartPlan& plan, const fs::path& folder, const fs::path& data,
                             const std::vector<std::string>& checks, const fs::path& script) const {
  std::error_code ec;
  fs::create_directories(folder, ec);
  std::vector<std::string> args = {"tumble", "--data-dir", data.string(), "--log", (folder / "tumble.log").string()};
  if (script.empty())
    args.insert(args.end(), {"--frames", std::to_string(plan.frames)});
  else
    args.insert(args.end(), {"--input", script.string()});
  for (const std::string& a : gameOptions(plan, o_)) args.push_back(a);
  std::string list;
  // A child can't report its own crash, so that name isn't passed on, and collect judges it from
  // the exit code and errors.txt.
  for (const std::string& c : checks)
    if (c != "crash") list += (list.empty() ? "" : ",") + c;
  args.insert(args.end(), {"monkey-start", "--out", folder.string(), "--moves", std::to_string(plan.movesSeed)});
  if (!list.empty()) args.insert(args.end(), {"--checks", list});
  return runChild("/proc/self/exe", args, folder / "errors.txt");
}

PlayedStart Monkey::play(const MonkeyStartPlan& plan) {
  PlayedStart start{plan, out_ / ("start-" + std::to_string(plan.number)), 0};
  ChildResult child = runStart(plan, start.folder, data_, m_.checks, {});
  std::vector<std::string> reached = linesOf(start.folder / "reached");
  // The last line counts as the frame reached; an empty or missing file counts as 0, which ends
  // the play in run.
  start.frames = reached.empty() ? 0 : std::strtoull(reached.back().c_str(), nullptr, 10);
  collect(start, child);
  return start;
}

std::string Monkey::verify(const PlayedStart& start, const Fault& fault, const fs::path& script, int n) const {
  fs::path folder = out_ / fmt::format("fault-{}-again", n);
  // The earlier starts are replayed from their recorded input, on a data folder of this replay's
  // own, so the fault's start meets the progress it had the first time. Only the last start is
  // judged.
  for (const PlayedStart& before : played_) {
    if (before.plan.number >= start.plan.number) break;
    runStart(before.plan, folder / ("start-" + std::to_string(before.plan.number)), folder / "data", {},
             before.folder / "input.script");
  }
  ChildResult child = runStart(start.plan, folder / "start", folder / "data", {fault.check}, script);
  if (fault.check == "crash")
    return child.exitCode != 0 ? "it crashes again from its script" : "it does NOT crash again from its script";
  if (child.exitCode != 0)
    return "NOT found again: its script did not play (" + (folder / "start" / "errors.txt").string() + ")";
  for (const std::string& line : linesOf(folder / "start" / "faults.jsonl")) {
    try {
      auto j = nlohmann::json::parse(line);
      // The key decides, not the frame: the same fault at another frame still counts, and the text
      // then names that frame.
      if (j.at("key").get<std::string>() != fault.key) continue;
      uint64_t frame = j.at("frame").get<uint64_t>();
      return frame == fault.frame ? "found again from its script"
                                  : fmt::format("found again from its script, at its frame {}", frame);
    } catch (const std::exception&) {
    }
  }
  return "NOT found again from its script (" + folder.string() + ")";
}

std::string Monkey::startCommand(const PlayedStart& start, const fs::path& script, const fs::path& picture) const {
  // `$data` stands in double quotes outside quoted(), whose single quotes would keep the shell
  // from filling it in.
  std::string cmd = quoted(exe_.string()) + " --data-dir \"$data\"";
  for (const std::string& a : gameOptions(start.plan, o_)) cmd += " " + quoted(a);
  return cmd + " --screenshot " + quoted(picture.string()) + " --input " + quoted(script.string());
}

void Monkey::writeAgain(const fs::path& file, const std::string& what, const PlayedStart& start,
                        const fs::path& script, const fs::path& picture) const {
  std::ofstream sh(file);
  sh << "#!/bin/sh\n# " << oneLine(what) << "\nset -e\ndata=$(mktemp -d)\n";
  for (const PlayedStart& before : played_) {
    // When run calls this, played_ already holds the start itself, so the walk has to stop at its
    // number or it would be played twice.
    if (before.plan.number >= start.plan.number) break;
    sh << startCommand(before, before.folder / "input.script", before.folder / "again.png") << "\n";
  }
  sh << startCommand(start, script, picture) << "\n";
  sh << "echo \"" << picture.string() << ": the last frame; the data folder: $data\"\n";
}

void Monkey::report(const PlayedStart& start, const Fault& fault, const std::vector<std::string>& script) {
  int n = ++faults_;
  fs::path scriptFile = out_ / fmt::format("fault-{}.script", n);
  fs::path again = out_ / fmt::format("fault-{}.sh", n);
  {
    // The block closes the file, so the script is complete on disk before verify plays it.
    std::ofstream s(scriptFile);
    s << "# " << oneLine(fault.what) << "\n";
    for (const std::string& line : script) s << line << "\n";
  }
  writeAgain(again, fault.what, start, scriptFile, out_ / fmt::format("fault-{}.png", n));
  // frames_ doesn't include this start yet: after starts of 300 and 500 frames, its frame 20 is
  // frame 820 of the play.
  uint64_t frame = frames_ + fault.frame;
  std::string line = fmt::format("monkey: fault at frame {} (start {}, its frame {}) [{}] {} (screen: {}); script {}; again: sh {}",
                                 frame, start.plan.number, fault.frame, fault.check, fault.what, fault.screen,
                                 scriptFile.string(), again.string());
  if (m_.verify) line += "; " + verify(start, fault, scriptFile, n);
  std::cout << line << std::endl;
}

void Monkey::collect(const PlayedStart& start, const ChildResult& child) {
  for (const std::string& s : linesOf(start.folder / "screens.txt")) screens_.insert(s);
  fs::path played = start.folder / "input.script";
  for (const std::string& line : linesOf(start.folder / "faults.jsonl")) {
    Fault f;
    try {
      auto j = nlohmann::json::parse(line);
      f = {j.at("frame").get<uint64_t>(), j.at("check").get<std::string>(), j.at("key").get<std::string>(),
           j.at("what").get<std::string>(), j.at("screen").get<std::string>()};
    } catch (const std::exception&) {
      continue;  // a line cut short by a crash
    }
    // insert says whether the pair is new; the same check and key in a later start is passed over,
    // even at another frame.
    if (reported_.insert(f.check + "|" + f.key).second) report(start, f, scriptUpTo(played, f.frame));
  }
  if (!wanted("crash")) return;
  std::string sanitizer;
  // The first matching line is kept, and it makes the start a fault even when the exit code is 0.
  for (const std::string& line : linesOf(start.folder / "errors.txt"))
    if (sanitizer.empty() && std::any_of(std::begin(kSanitizerReports), std::end(kSanitizerReports),
                                         [&line](const char* r) { return line.find(r) != std::string::npos; }))
      sanitizer = line;
  if (child.started && child.exitCode == 0 && sanitizer.empty()) return;
  std::string what = !child.started          ? "the start did not run: " + child.why
                     : child.exitCode == -1  ? "the game crashed (killed by a signal)"
                                             : "the game ended with exit code " + std::to_string(child.exitCode);
  if (!sanitizer.empty()) what += ", with a sanitizer's report: " + sanitizer;
  what += " (" + (start.folder / "errors.txt").string() + ")";
  // The frame is the last one in `reached`, so it only says about where the crash came. Without a
  // sanitizer's line the key includes this start's folder, so such crashes in different starts are
  // separate faults.
  Fault f{start.frames, "crash", sanitizer.empty() ? what : sanitizer, what, "at about this frame"};
  if (!reported_.insert(f.check + "|" + f.key).second) return;
  // Played on to where the start was to end: the crash comes on the way.
  std::vector<std::string> script = scriptUpTo(played, static_cast<uint64_t>(start.plan.frames));
  report(start, f, script);
}

int Monkey::run() {
  if (!prepareFolder()) return 2;
  // The frame count is the budget of the whole play, shared out among the starts.
  int total = o_.framesSet ? o_.frames : kDefaultFrames;
  MonkeyPlanner planner(o_.seed, o_.channel, o_.sizeSet ? o_.width : 0, o_.height);
  while (static_cast<int>(frames_) < total) {
    // The planner gets what is left: with 3000 in all and 1200 played, that is 1800.
    MonkeyStartPlan plan = planner.next(total - static_cast<int>(frames_));
    PlayedStart start = play(plan);
    frames_ += start.frames;
    played_.push_back(start);
    writeAgain(start.folder / "again.sh", fmt::format("start {} of the monkey's play, again", plan.number), start,
               start.folder / "input.script", start.folder / "again.png");
    // A start that got nowhere would repeat itself.
    if (start.frames == 0) break;
  }
  std::cout << fmt::format("monkey: {} frames, {} screens, {} faults", frames_, screens_.size(), faults_) << std::endl;
  // The result is 0 with no faults, 1 with some and 2 when the folder couldn't be prepared.
  return faults_ > 0 ? 1 : 0;
}

}  // namespace

void addMonkeyCommand(CLI::App& app, const AppOptions& options, int& exitCode) {
  // Shared because the options below write into it when the command line is parsed, after this
  // function has returned; the callback's copy of the pointer keeps it alive until then.
  auto m = std::make_shared<MonkeyOptions>();
  CLI::App* cmd = app.add_subcommand(
      "monkey", "Play the whole game headless with random moves, checking every frame; one line per fault");
  std::string names;
  for (const std::string& c : monkeyCheckNames()) names += (names.empty() ? "" : ", ") + c;
  cmd->add_option("--out", m->out, "Folder for the starts, their scripts and the faults' (default: a temporary folder)");
  cmd->add_option("--checks", m->checks, "The checks to run, comma-separated (default all: " + names + ")")
      ->delimiter(',')
      ->check(CLI::IsMember(monkeyCheckNames()));
  cmd->add_flag("--verify", m->verify, "Play each fault's script again and say whether the fault shows again");
  cmd->callback([&options, &exitCode, m] { exitCode = Monkey(options, *m).run(); });
  addMonkeyStartCommand(app, options, exitCode);
}
