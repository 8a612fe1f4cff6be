// Input: reading scripts (and rejecting bad ones by line), and the pointer and key state the
// frames see from a script or from simulated devices.
#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include "engine/core/Engine.h"
#include "engine/platform/TempDir.h"
#include "engine/input/Input.h"

namespace tumble {
namespace {

using test::TempDir;
using test::writeFile;

// A failed parse is recorded with EXPECT, since ASSERT needs a function that returns void. An
// empty script then comes back, so the calling test runs on with no events instead of reading an
// empty optional.
InputScript parse(const std::string& text) {
  std::string error;
  auto s = InputScript::parse(text, "test.in", error);
  EXPECT_TRUE(s) << error;
  return s ? *s : InputScript{};
}

// The tap at 30 stands before the key at 10 in the text, so the events must come out sorted by
// frame, not in file order. Blank lines and text after a # add none.
TEST(InputScript, ReadsEveryCommandIntoFrameOrderedEvents) {
  using K = ScriptEvent::Kind;
  InputScript s = parse(
      "# taps and keys\n"
      "30 tap 640 360\n"
      "\n"
      "10 key Space   # before the tap in time, after it in the file\n"
      "40 drag 0 100 100 100 4\n"
      "50 down 1 2\n51 move 3 4\n52 up 5 6\n");
  const auto& e = s.events();
  // The key and the tap make a down and an up each, the drag a down, three moves and an up, and
  // the last three commands one event each: 12 in all.
  ASSERT_EQ(e.size(), 2u + 2u + 5u + 3u);
  EXPECT_EQ(e[0].frame, 10u);
  EXPECT_EQ(e[0].kind, K::KeyDown);
  EXPECT_EQ(e[0].key, SDLK_SPACE);
  EXPECT_EQ(e[1].kind, K::KeyUp);
  EXPECT_EQ(e[1].frame, 11u);
  EXPECT_EQ(e[2].kind, K::PointerDown);
  EXPECT_EQ(e[2].position, Vec2(640, 360));
  EXPECT_EQ(e[3].kind, K::PointerUp);
  EXPECT_EQ(e[3].frame, 31u);
  // The drag: down at 40, moves at 41..43, up at 44 at its end.
  EXPECT_EQ(e[4].frame, 40u);
  // The drag covers 100 units in 4 frames, 25 a frame: the moves e[5] to e[7] stand at x 25, 50
  // and 75, and the up covers the last 25.
  EXPECT_EQ(e[5].position, Vec2(25, 100));
  EXPECT_EQ(e[7].position, Vec2(75, 100));
  EXPECT_EQ(e[8].kind, K::PointerUp);
  EXPECT_EQ(e[8].frame, 44u);
  EXPECT_EQ(e[8].position, Vec2(100, 100));
  EXPECT_EQ(s.lastFrame(), 52u);
  // The tap alone would be over at frame 6, with its release; the end line stretches the script to
  // 90.
  EXPECT_EQ(parse("5 tap 1 1\n90 end\n").lastFrame(), 90u);
}

TEST(InputScript, ABadLineIsRejectedWithItsLineNumberAndWhatIsWrong) {
  struct Case {
    const char* text;
    const char* message;
  };
  // A message is matched as a part of the error, so a row may leave out the file and line.
  // 4294967297 is 2^32 + 1 and would wrap round to frame 1 in 32 bits. A tap or pad button at
  // 2147483647 fails because its release would fall one frame past the last, and the drag of 100
  // from 2147483600 would end at 2147483700.
  const Case cases[] = {
      {"tap 1 2", "test.in:1: a line starts with its frame number"},
      {"\n0 tap 1 2", "test.in:2: frames count from 1"},
      {"5", "a command follows"},
      {"5 tap 1", "tap needs x y"},
      {"5 drag 1 2 3", "drag needs"},
      {"5 drag 1 2 3 4 0", "a drag lasts 1 to 36000 frames"},
      {"5 drag 1 2 3 4 300000000", "a drag lasts 1 to 36000 frames"},
      {"5 drag 1 2 3 4 99999999999999999999", "a drag lasts 1 to 36000 frames"},
      {"5 drag 1 2 3 4 long", "a drag's length is a whole number of frames"},
      {"2147483648 end", "test.in:1: frames go up to 2147483647"},
      {"4294967297 tap 1 2", "frames go up to 2147483647"},
      {"2147483647 tap 1 2", "frames go up to 2147483647"},
      {"2147483600 drag 1 2 3 4 100", "frames go up to 2147483647"},
      {"5 key NoSuchKey", "unknown key \"NoSuchKey\""},
      {"5 jump 1 2", "unknown command \"jump\""},
      {"5 tap 1 2 3", "unexpected \"3\""},
      {"5 pad", "pad needs a button"},
      {"5 pad turbo", "unknown pad button or axis \"turbo\""},
      {"5 pad leftx", "pad leftx needs a value from -1 to 1"},
      {"5 pad lefty 1.5", "pad lefty needs a value from -1 to 1"},
      {"5 pad a 1", "unexpected \"1\""},
      {"2147483647 pad a", "frames go up to 2147483647"},
  };
  for (const Case& c : cases) {
    // Declared anew for each row, so a message left by the row before can't satisfy this one.
    std::string error;
    EXPECT_FALSE(InputScript::parse(c.text, "test.in", error)) << c.text;
    EXPECT_NE(error.find(c.message), std::string::npos) << c.text << " gave: " << error;
  }
  std::string error;
  EXPECT_FALSE(InputScript::load("/nonexistent/script.in", error));
  EXPECT_NE(error.find("cannot read the input script /nonexistent/script.in"), std::string::npos);
  EXPECT_FALSE(InputScript::load(TUMBLE_SOURCE_DIR, error)) << "a folder is no empty script";
  EXPECT_EQ(error, std::string("the input script ") + TUMBLE_SOURCE_DIR + " is a folder");
}

TEST(InputScript, TheLastFramesAndAByteOrderMarkAreRead) {
  // The literal is split after the mark because a hex escape takes every hex digit that follows:
  // joined up, \xBF and the 5 would be read as one escape.
  InputScript s = parse("\xEF\xBB\xBF" "5 tap 1 2\n2147483647 end\n");
  ASSERT_EQ(s.events().size(), 2u);
  EXPECT_EQ(s.events()[0].frame, 5u);
  EXPECT_EQ(s.lastFrame(), 2147483647u);
  // The latest frame a tap can start in: its release takes 2147483647, the last frame there is.
  EXPECT_EQ(parse("2147483646 tap 1 2").lastFrame(), 2147483647u);
  // A drag of n frames makes n + 1 events: here one down, 35999 moves and one up.
  EXPECT_EQ(parse("1 drag 0 0 10 10 36000").events().size(), 36001u);
  EXPECT_EQ(parse("1 drag 0 0 10 10").events().size(), 11u) << "ten frames unless told";
}

// 3,000 drags of 36,000 frames each fit in 81 KB and made a hundred million events: the script
// aborted on allocation. So did --input /dev/zero, read to its end that never comes.
TEST(InputScript, TheEventsOfAWholeScriptAndItsFileAreBounded) {
  std::string drags;
  for (int i = 0; i < 3000; ++i) drags += "1 drag 0 0 10 10 36000\n";
  std::string error;
  EXPECT_FALSE(InputScript::parse(drags, "drags.in", error));
  EXPECT_EQ(error, "drags.in:6: the script makes more than the 216000 events a script may hold (each frame of a drag is one)");
  std::string fits;
  // Filled to the brim: 5 drags make 180005 events, 17997 taps add 35994, and the single move
  // after them is number 216000.
  for (int i = 0; i < 5; ++i) fits += "1 drag 0 0 10 10 36000\n";
  for (int i = 0; i < 17997; ++i) fits += "2 tap 1 1\n";
  fits += "3 move 1 1\n";
  EXPECT_EQ(parse(fits).events().size(), 216000u) << "up to the bound, every event is kept";
  // The 11 characters cut off are the final move line with its newline, which leaves 215999 events
  // and room for just one.
  EXPECT_FALSE(InputScript::parse(fits.substr(0, fits.size() - 11) + "3 pad a\n", "pad.in", error))
      << "a pad line is two events, and one more than fits";
  EXPECT_FALSE(InputScript::parse(fits + "3 move 1 1\n", "full.in", error));
  EXPECT_NE(error.find("full.in:18004: the script makes more than"), std::string::npos) << error;

  TempDir dir;
  // Making a device node takes privileges on Linux, so without them the test stops here.
  ASSERT_EQ(mknod((dir / "zero").c_str(), S_IFCHR | 0600, makedev(1, 5)), 0);
  ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0600), 0);
  // One byte over the limit, and all of it a comment: only the size can be the reason it is
  // refused.
  writeFile(dir / "huge.in", std::string(InputScript::kMaxFileBytes + 1, '#'));
  EXPECT_FALSE(InputScript::load(dir / "zero", error));
  EXPECT_EQ(error, "cannot read the input script " + (dir / "zero").string() +
                       ": not a regular file (a FIFO, a device or a socket)");
  EXPECT_FALSE(InputScript::load(dir / "fifo", error));
  EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
  EXPECT_FALSE(InputScript::load(dir / "huge.in", error));
  EXPECT_NE(error.find("the file holds 4194305 bytes, more than the 4194304 a file may hold"), std::string::npos)
      << error;
}

TEST(Input, AScriptedTapPressesInItsFrameAndReleasesInTheNext) {
  Engine engine;
  Input& in = engine.service<Input>();
  in.setScript(parse("3 tap 100 50\n"));
  engine.runFrames(2);
  EXPECT_FALSE(in.pointerDown());
  EXPECT_FALSE(in.pointerPressed());
  // The script still has events to come; it counts as finished only once the release in frame 4
  // has been played.
  EXPECT_FALSE(in.scriptFinished());
  engine.runFrames(1);
  EXPECT_TRUE(in.pointerPressed());
  EXPECT_TRUE(in.pointerDown());
  EXPECT_EQ(in.pointerPosition(), Vec2(100, 50));
  EXPECT_EQ(in.lastTouchPosition(), Vec2(100, 50));
  engine.runFrames(1);
  EXPECT_FALSE(in.pointerPressed());
  EXPECT_TRUE(in.pointerReleased());
  EXPECT_FALSE(in.pointerDown());
  EXPECT_TRUE(in.scriptFinished());
  engine.runFrames(1);
  EXPECT_FALSE(in.pointerReleased());
}

TEST(Input, KeysArePressedForOneFrameAndHeldUntilReleased) {
  Engine engine;
  Input& in = engine.service<Input>();
  KeyCode s = Input::keyCode("S");
  EXPECT_EQ(s, SDLK_s);
  // Simulated input waits for the next frame: the state is read after runFrames, not straight
  // after this call.
  in.simulateKey(s, true);
  engine.runFrames(1);
  EXPECT_TRUE(in.keyPressed(s));
  EXPECT_TRUE(in.keyPressed("S"));
  EXPECT_TRUE(in.keyHeld(s));
  engine.runFrames(3);
  EXPECT_FALSE(in.keyPressed(s));
  EXPECT_TRUE(in.keyHeld("S"));
  in.simulateKey(s, false);
  engine.runFrames(1);
  EXPECT_TRUE(in.keyReleased(s));
  EXPECT_FALSE(in.keyHeld(s));
  EXPECT_TRUE(in.hasFocus());
}

// The pressed and released flags are kept apart from the down state, so a click shorter than a
// frame isn't lost. The position follows the last event, while the last touch stays where the
// press landed.
TEST(Input, APressAndReleaseInOneFrameIsStillSeenAsBoth) {
  Engine engine;
  Input& in = engine.service<Input>();
  in.simulatePointerDown({5, 5});
  in.simulatePointerMove({9, 9});
  in.simulatePointerUp({9, 9});
  engine.runFrames(1);
  EXPECT_TRUE(in.pointerPressed());
  EXPECT_TRUE(in.pointerReleased());
  EXPECT_FALSE(in.pointerDown());
  EXPECT_EQ(in.pointerPosition(), Vec2(9, 9));
  EXPECT_EQ(in.lastTouchPosition(), Vec2(5, 5));
}

TEST(Input, AScriptedDragMovesThePointerFrameByFrame) {
  Engine engine;
  Input& in = engine.service<Input>();
  // 90 units in 3 frames is 30 a frame: down at 0 in frame 1, then 30 and 60, and the release at
  // 90 in frame 4.
  in.setScript(parse("1 drag 0 0 0 90 3\n"));
  engine.runFrames(1);
  EXPECT_TRUE(in.pointerPressed());
  engine.runFrames(1);
  EXPECT_TRUE(in.pointerDown());
  EXPECT_EQ(in.pointerPosition(), Vec2(0, 30));
  engine.runFrames(1);
  EXPECT_EQ(in.pointerPosition(), Vec2(0, 60));
  engine.runFrames(1);
  EXPECT_TRUE(in.pointerReleased());
  EXPECT_EQ(in.pointerPosition(), Vec2(0, 90));
}

TEST(Input, AScriptPlaysTheRightButtonTheWheelAndKeysWithCtrlHeld) {
  Engine engine;
  Input& in = engine.service<Input>();
  // The right drag fills frames 1 to 3 and moves 30 units a frame. It must leave pointerDown
  // false, which speaks for the main button alone. The wheel line gives a position and then the
  // amount, and the wheel reads 0 again a frame later.
  in.setScript(parse("1 rdrag 100 100 160 100 2\n5 wheel 300 200 -2\n7 key Ctrl+Z\n"));
  engine.runFrames(1);
  EXPECT_TRUE(in.secondaryPressed());
  EXPECT_FALSE(in.pointerDown());
  EXPECT_EQ(in.pointerPosition(), Vec2(100, 100));
  engine.runFrames(1);
  EXPECT_EQ(in.pointerPosition(), Vec2(130, 100));
  EXPECT_TRUE(in.secondaryDown());
  engine.runFrames(1);
  EXPECT_TRUE(in.secondaryReleased());
  EXPECT_EQ(in.pointerPosition(), Vec2(160, 100));
  engine.runFrames(2);
  EXPECT_EQ(in.wheel().y, -2);
  EXPECT_EQ(in.pointerPosition(), Vec2(300, 200));
  engine.runFrames(1);
  EXPECT_EQ(in.wheel().y, 0);
  engine.runFrames(1);
  EXPECT_TRUE(in.keyPressed("Z"));
  EXPECT_TRUE(in.keyHeld("Left Ctrl"));
  engine.runFrames(1);
  EXPECT_FALSE(in.keyHeld("Left Ctrl"));
  // Eight frames have run by now, yet this script's frame 1 plays in the next one. The text is the
  // rest of the line, its space included, and lasts for one frame.
  in.setScript(parse("1 type Big Drop\n"));
  engine.runFrames(1);
  EXPECT_EQ(in.typedText(), "Big Drop");
  engine.runFrames(1);
  EXPECT_EQ(in.typedText(), "");
  std::string error;
  EXPECT_FALSE(InputScript::parse("1 key Ctrl+Nothing\n", "t", error));
  EXPECT_FALSE(InputScript::parse("1 wheel 3 4\n", "t", error));
}

TEST(Input, AFileDroppedOnTheWindowIsSeenForOneFrame) {
  // The event below travels through SDL's own queue, so the event subsystem has to be up before it
  // is pushed.
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
  Engine engine;
  Input& in = engine.service<Input>();
  // What SDL sends when a file is dropped: the path, which the receiver frees.
  SDL_Event drop{};
  drop.type = SDL_DROPFILE;
  // The path has to come from SDL's allocator, as the receiver hands it back to SDL to free; a
  // plain literal could not be freed.
  drop.drop.file = SDL_strdup("/home/me/Pictures/me and the cat.png");
  ASSERT_EQ(SDL_PushEvent(&drop), 1);
  engine.runFrames(1);
  ASSERT_EQ(in.droppedFiles().size(), 1u);
  EXPECT_EQ(in.droppedFiles()[0], std::filesystem::path("/home/me/Pictures/me and the cat.png"));
  engine.runFrames(1);
  EXPECT_TRUE(in.droppedFiles().empty());
  SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

TEST(Input, AScriptedDropNamesTheRestOfItsLineAsTheFile) {
  // The space inside the name is kept, while the trailing spaces and the carriage return of a
  // Windows line end are cut off.
  InputScript s = parse("4 drop /tmp/a face.jpg  \r\n");
  ASSERT_EQ(s.events().size(), 1u);
  EXPECT_EQ(s.events()[0].kind, ScriptEvent::Kind::FileDrop);
  EXPECT_EQ(s.events()[0].path, "/tmp/a face.jpg");
  std::string error;
  EXPECT_FALSE(InputScript::parse("4 drop\n", "t.in", error));
  EXPECT_EQ(error, "t.in:1: drop needs the path of a file");
  Engine engine;
  Input& in = engine.service<Input>();
  in.setScript(s);
  engine.runFrames(3);
  EXPECT_TRUE(in.droppedFiles().empty());
  engine.runFrames(1);
  ASSERT_EQ(in.droppedFiles().size(), 1u);
  EXPECT_EQ(in.droppedFiles()[0], std::filesystem::path("/tmp/a face.jpg"));
}

}  // namespace
}  // namespace tumble
