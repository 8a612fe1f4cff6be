/*
 * Turns script text into a list of input events sorted by frame. A line is a frame number, a
 * command and its arguments, and parse expands it into press, move and release events after
 * checking its arguments and frame range. The first bad line ends the parse with no script and an
 * error that names the source and line. load reads a file and hands its text to parse. Input then
 * walks the events with a cursor, using lastFrame to tell when the script is done and usesPad to
 * decide whether to attach the pad.
 */
#include "engine/input/InputScript.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/core/TextFile.h"
#include "engine/input/Gamepads.h"

namespace tumble {

std::optional<InputScript> InputScript::parse(const std::string& text, const std::string& source, std::string& error) {
  InputScript script;
  // Editors may begin a UTF-8 file with a byte-order mark.
  constexpr std::string_view kBom = "\xEF\xBB\xBF";
  std::istringstream in(text.starts_with(kBom) ? text.substr(kBom.size()) : text);
  std::string line;
  int lineNo = 0;
  // Holds lineNo by reference, so the message names the line being read at the time of the call.
  // Returning nullopt lets a caller report and leave in one statement.
  auto fail = [&](const std::string& what) {
    error = source + ":" + std::to_string(lineNo) + ": " + what;
    return std::nullopt;
  };
  while (std::getline(in, line)) {
    ++lineNo;
    // A # starts a comment wherever it stands, so a typed text or a dropped file's path ends at
    // one too.
    if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    long long frame = 0;
    std::string command;
    if (!(words >> frame)) {
      // Only a blank or comment-only line may lack a number. The \r counts as blank so that files
      // with Windows line endings pass.
      if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
      return fail("a line starts with its frame number");
    }
    // Zero and negative numbers are turned away while the value is still signed; the cast to
    // unsigned below would make a negative one huge.
    if (frame < 1) return fail("frames count from 1");
    if (frame > static_cast<long long>(kMaxFrame)) return fail("frames go up to " + std::to_string(kMaxFrame));
    if (!(words >> command)) return fail("a command follows the frame number");
    auto f = static_cast<uint64_t>(frame);
    // Every frame of a drag is an event: 3,000 long drags made a hundred million of them.
    auto room = [&](uint64_t more) { return script.events_.size() + more <= kMaxEvents; };
    const std::string full = "the script makes more than the " + std::to_string(kMaxEvents) +
                             " events a script may hold (each frame of a drag is one)";
    // Also raises lastFrame_. Commands that need a path or a value push their event themselves,
    // and so must see to lastFrame_ on their own.
    auto add = [&](uint64_t at, ScriptEvent::Kind kind, Vec2 p, KeyCode key = 0) {
      script.events_.push_back({at, kind, p, key});
      script.lastFrame_ = std::max(script.lastFrame_, at);
    };
    auto point = [&](Vec2& p) { return static_cast<bool>(words >> p.x >> p.y); };
    Vec2 a, b;
    if (command == "tap") {
      if (!point(a)) return fail("tap needs x y");
      // The release comes a frame later, so the last allowed frame is too late for a tap; key and
      // pad lines have the same limit.
      if (f >= kMaxFrame) return fail("frames go up to " + std::to_string(kMaxFrame));
      if (!room(2)) return fail(full);
      add(f, ScriptEvent::Kind::PointerDown, a);
      add(f + 1, ScriptEvent::Kind::PointerUp, a);
    } else if (command == "down" || command == "move" || command == "up") {
      if (!point(a)) return fail(command + " needs x y");
      if (!room(1)) return fail(full);
      add(f,
          command == "down"   ? ScriptEvent::Kind::PointerDown
          : command == "move" ? ScriptEvent::Kind::PointerMove
                              : ScriptEvent::Kind::PointerUp,
          a);
    } else if (command == "drag" || command == "rdrag") {
      long long frames = 10;
      if (!point(a) || !point(b)) return fail("drag needs x0 y0 x1 y1 [frames]");
      // Every frame of a drag is an event: a drag of millions of frames would fill the memory.
      if (!(words >> frames) && !words.eof()) return fail("a drag's length is a whole number of frames");
      if (frames < 1 || frames > static_cast<long long>(kMaxDragFrames))
        return fail("a drag lasts 1 to " + std::to_string(kMaxDragFrames) + " frames");
      // Both numbers are already bounded, so the sum cannot wrap.
      if (f + static_cast<uint64_t>(frames) > kMaxFrame) return fail("frames go up to " + std::to_string(kMaxFrame));
      if (!room(static_cast<uint64_t>(frames) + 1)) return fail(full);
      words.clear();
      if (command == "rdrag") {
        // The right button moves the pointer as it goes and lets go where it ends.
        if (!room(2)) return fail(full);
        add(f, ScriptEvent::Kind::PointerMove, a);
        add(f, ScriptEvent::Kind::SecondaryDown, a);
        for (long long i = 1; i <= frames; ++i) {
          // Steps run from 1 to frames, so t ends at 1, where the drag ends. For "86 rdrag 600 300
          // 400 300 10", i = 5 gives t = 0.5 and x = 600 - 200 * 0.5 = 500 at frame 91.
          float t = static_cast<float>(i) / static_cast<float>(frames);
          add(f + i, ScriptEvent::Kind::PointerMove, a + (b - a) * t);
        }
        add(f + frames, ScriptEvent::Kind::SecondaryUp, b);
      } else {
        add(f, ScriptEvent::Kind::PointerDown, a);
        for (long long i = 1; i <= frames; ++i) {
          float t = static_cast<float>(i) / static_cast<float>(frames);
          // The last step is the release itself, carrying the end position. "50 drag 100 500 100
          // 200 20" goes down at 50, moves at 51 to 69 and comes up at 70, which makes 21 events.
          add(f + i, i == frames ? ScriptEvent::Kind::PointerUp : ScriptEvent::Kind::PointerMove, a + (b - a) * t);
        }
      }
    } else if (command == "key") {
      std::string name;
      if (!(words >> name)) return fail("key needs a key name");
      // "Ctrl+Z", "Shift+Tab": the modifiers are held with the key.
      std::vector<KeyCode> held;
      // Peels modifiers off the front, one a turn. A + at the very end is left as the key, so
      // "Ctrl++" gives Ctrl and "+". Any other prefix stops the loop with the name whole, so
      // "Alt+Z" is reported as an unknown key.
      for (size_t plus = name.find('+'); plus != std::string::npos && plus + 1 < name.size(); plus = name.find('+')) {
        std::string mod = name.substr(0, plus);
        if (mod == "Ctrl") held.push_back(SDLK_LCTRL);
        else if (mod == "Shift") held.push_back(SDLK_LSHIFT);
        else break;
        name = name.substr(plus + 1);
      }
      KeyCode key = SDL_GetKeyFromName(name.c_str());
      if (key == SDLK_UNKNOWN) return fail("unknown key \"" + name + "\"");
      if (f >= kMaxFrame) return fail("frames go up to " + std::to_string(kMaxFrame));
      if (!room(2 + 2 * held.size())) return fail(full);
      // Modifiers go down before the key and come up after it, as on a real keyboard. "88 key
      // Ctrl+Z" makes four events: Ctrl and Z down at 88, then Z and Ctrl up at 89.
      for (KeyCode m : held) add(f, ScriptEvent::Kind::KeyDown, {}, m);
      add(f, ScriptEvent::Kind::KeyDown, {}, key);
      add(f + 1, ScriptEvent::Kind::KeyUp, {}, key);
      for (KeyCode m : held) add(f + 1, ScriptEvent::Kind::KeyUp, {}, m);
    } else if (command == "wheel") {
      float notches = 0;
      if (!point(a) || !(words >> notches)) return fail("wheel needs x y and the notches turned");
      // Written as a negated test so that a NaN, which fails every comparison, is refused as well.
      if (!(std::fabs(notches) <= 100)) return fail("a wheel line turns -100 to 100 notches");
      if (!room(2)) return fail(full);
      add(f, ScriptEvent::Kind::PointerMove, a);
      // Pushed directly because add has no room for a value; the move just before it has already
      // raised lastFrame_ to this frame.
      script.events_.push_back({f, ScriptEvent::Kind::Wheel, a, 0, {}, notches});
    } else if (command == "type") {
      std::string text;
      // Takes the rest of the line, inner spaces included, so "type Big Drop" types both words.
      // Spaces before the text are skipped; those after it are kept, unlike in a drop's path.
      std::getline(words >> std::ws, text);
      while (!text.empty() && (text.back() == '\r' || text.back() == '\n')) text.pop_back();
      if (text.empty()) return fail("type needs the text typed");
      if (!room(1)) return fail(full);
      script.events_.push_back({f, ScriptEvent::Kind::Text, {}, 0, text});
      script.lastFrame_ = std::max(script.lastFrame_, f);
    } else if (command == "drop") {
      std::string path;
      std::getline(words >> std::ws, path);
      while (!path.empty() && (path.back() == ' ' || path.back() == '\t' || path.back() == '\r')) path.pop_back();
      if (path.empty()) return fail("drop needs the path of a file");
      if (!room(1)) return fail(full);
      script.events_.push_back({f, ScriptEvent::Kind::FileDrop, {}, 0, path});
      script.lastFrame_ = std::max(script.lastFrame_, f);
    } else if (command == "pad") {
      std::string name;
      if (!(words >> name)) return fail("pad needs a button (a, b, start, dpup, ...) or a stick axis and a value");
      if (f >= kMaxFrame) return fail("frames go up to " + std::to_string(kMaxFrame));
      if (!room(2)) return fail(full);
      // The name is tried both ways, and each lookup gives -1 when it fails. An axis is tested
      // first and must be followed by a value; a button takes none.
      int button = Gamepads::buttonFromName(name), axis = Gamepads::axisFromName(name);
      ScriptEvent press{f, ScriptEvent::Kind::PadButton, {}, button, {}, 1};
      if (axis >= 0) {
        float value = 0;
        if (!(words >> value) || !(value >= -1 && value <= 1)) return fail("pad " + name + " needs a value from -1 to 1");
        press = {f, ScriptEvent::Kind::PadAxis, {}, axis, {}, value};
      } else if (button < 0) {
        return fail("unknown pad button or axis \"" + name + "\"");
      }
      // The second event undoes the first one frame later: value 0 is a button up or a stick in
      // the middle. "85 pad leftx -1" gives -1 at 85 and 0 at 86.
      ScriptEvent back = press;
      back.frame = f + 1;
      back.value = 0;
      script.events_.push_back(press);
      script.events_.push_back(back);
      script.lastFrame_ = std::max(script.lastFrame_, f + 1);
      // Makes Input::setScript attach the scripted pad before it accepts the script.
      script.usesPad_ = true;
    } else if (command == "end") {
      // Makes no event; it only keeps the script from counting as finished before this frame.
      script.lastFrame_ = std::max(script.lastFrame_, f);
    } else {
      return fail("unknown command \"" + command + "\" (tap, down, move, up, drag, key, drop, pad, end)");
    }
    // Arguments beyond what the command takes are an error, so "30 tap 640 360 5" fails on the 5.
    // After type and drop nothing is left, as they read to the end of the line.
    std::string extra;
    if (words >> extra) return fail("unexpected \"" + extra + "\" at the end of the line");
  }
  // Lines may come in any order, and a drag's events reach past the frames of later lines: a key
  // at 60 written after a drag from 50 to 70 has to move in among its moves. Input's cursor
  // depends on this order, and a stable sort keeps a modifier ahead of its key within a frame.
  std::stable_sort(script.events_.begin(), script.events_.end(),
                   [](const ScriptEvent& x, const ScriptEvent& y) { return x.frame < y.frame; });
  return script;
}

std::optional<InputScript> InputScript::load(const std::filesystem::path& path, std::string& error) {
  // Only a regular file of bounded size: /dev/zero never ends, a FIFO with no writer never starts.
  std::string why;
  std::optional<std::string> text = readTextFile(path, kMaxFileBytes, why);
  if (!text) {
    // The folder case is recognised by the exact wording of the reason, so it must match what
    // readTextFile reports; any other reason goes into the general message.
    error = why == "a folder, not a file" ? "the input script " + path.string() + " is a folder"
                                          : "cannot read the input script " + path.string() + ": " + why;
    return std::nullopt;
  }
  // The path serves as the source name, so errors in a line point to the file.
  return parse(*text, path.string(), error);
}

}  // namespace tumble
