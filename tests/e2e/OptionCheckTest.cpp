// The executable's options and commands against values that would play a wrong game, and outputs
// that cannot be written.
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "RunTumble.h"

namespace tumble::test {
namespace {

// Counts the places where `part` begins in `text`. The search moves on by one character, not by
// the length of `part`, so overlapping matches count too: "aa" is found twice in "aaa". An empty
// `part` would match at each position and at the end, which gives the size plus one.
size_t count(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// The table mixes values outside a fixed range with ids looked up in the content. NaN has its own
// row because it compares false with both bounds, so a check written as "below 0 or above 1" lets
// it through. For vehicles and kits -1 means none, so the first wrong negative id is -2; for dolls
// -1 is already wrong.
TEST(OptionCheckTest, AChoiceThatWouldPlayAWrongRunIsRefusedWithWhatIsAllowed) {
  TempDir data("options");
  struct Case {
    const char* args;
    const char* says;
  };
  // The expected texts are searched for as substrings, so a row may stop before the list of ids.
  // The rows for 999 spell that list out and must change when a doll, vehicle or kit is added to
  // the content.
  const Case cases[] = {
      {"--power nan", "--power: must be a number from 0 to 1, not nan"},
      {"--power inf", "--power: must be a number from 0 to 1, not inf"},
      {"--power -0.1", "--power: must be a number from 0 to 1, not -0.1"},
      {"--runs 0", "--runs: must be a whole number from 1 to 1000000, not 0"},
      {"--runs 2147483647", "--runs: must be a whole number from 1 to 1000000, not 2147483647"},
      {"--doll 999", "tumble play: no doll of id 999 (the content's dolls: 0, 1, 2, 3, 4, 5, 6, 7)"},
      {"--doll -1", "tumble play: no doll of id -1"},
      {"--vehicle 999", "tumble play: no vehicle of id 999 (the content's vehicles: 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10; "
                        "-1 for none)"},
      {"--vehicle -2", "tumble play: no vehicle of id -2"},
      {"--kit 999", "tumble play: no kit of id 999 (the content's kits: 0, 1, 2; -1 for none)"},
      {"--kit -2", "tumble play: no kit of id -2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    Result r = runTumble(std::string("play --headless --data-dir ") + data.arg() + " " + c.args, true);
    EXPECT_NE(r.exitCode, 0);
    EXPECT_NE(r.out.find(c.says), std::string::npos) << r.out;
    // A run that is played prints a "total", so its absence shows that the refusal came before the
    // game and not after it.
    EXPECT_EQ(r.out.find("total"), std::string::npos) << "no run is played";
  }
}

// The option parser read an empty text as 0 and "-1" as the largest seed, took any text as a date
// and NaN as seconds, and printed a range of 309 digits for a frame count of 0.
TEST(OptionCheckTest, AValueTheParserWouldMisreadIsRefusedWithWhatIsWanted) {
  TempDir data("misread");
  struct Case {
    // Options placed before the command and options of `play` are separate fields because their
    // place on the command line differs; a row fills one and leaves the other empty.
    const char* before;  ///< options before the command
    const char* after;   ///< options of `play`
    const char* says;
  };
  // The pair of quotes in a row such as "--seed ''" is for the shell, which passes an empty
  // argument on. Without it the parser would take the next word, `play`, as the seed. The date
  // 2024-13-45 has the right shape but names no real day, so a check of the pattern alone would
  // accept it.
  const Case cases[] = {
      {"--frames 0", "", "--frames: must be a whole number from 1 to 2147483647, not '0'"},
      {"--seed ''", "", "--seed: must be a whole number from 0 to 18446744073709551615, not ''"},
      {"--seed -1", "", "--seed: must be a whole number from 0 to 18446744073709551615, not '-1'"},
      {"--date 2024-13-45", "", "--date: must be a real day written YYYY-MM-DD, not '2024-13-45'"},
      {"--video-seconds nan", "", "--video-seconds: must be a number of seconds from 0 to 3600, not 'nan'"},
      {"--video-seconds -1", "", "--video-seconds: must be a number of seconds from 0 to 3600, not '-1'"},
      {"", "--level ''", "--level: must be a whole number from 0 to 2147483647, not ''"},
      {"", "--doll ''", "--doll: must be a whole number from -2147483648 to 2147483647, not ''"},
      {"", "--kit 1.5", "--kit: must be a whole number from -2147483648 to 2147483647, not '1.5'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.before) + c.after);
    Result r = runTumble(std::string(c.before) + " play --headless --data-dir " + data.arg() + " " + c.after, true);
    EXPECT_NE(r.exitCode, 0);
    EXPECT_NE(r.out.find(c.says), std::string::npos) << r.out;
    // The expected sentences are each under 100 characters, so 400 leaves room for a prefix or a
    // hint around them.
    EXPECT_LT(r.out.size(), 400u) << "no range of hundreds of digits";
    EXPECT_EQ(r.out.find("total"), std::string::npos) << "no run is played";
  }
  // The other side of the limits: the largest seed, a leap day and zero seconds must all be
  // accepted together.
  Result edge = runTumble("--seed 18446744073709551615 --date 2024-02-29 --video-seconds 0 play --headless --json "
                          "--data-dir " + data.arg());
  EXPECT_EQ(edge.exitCode, 0) << edge.out;
  // The seed must come back digit for digit. Through a double it would round up to
  // 18446744073709551616, and as a signed 64-bit number it would print as -1.
  EXPECT_NE(edge.out.find("\"seed\":18446744073709551615"), std::string::npos) << edge.out;
}

TEST(OptionCheckTest, AnItemWhoseContentFailedToLoadIsNotPlayedWithout) {
  TempDir data("broken-kit");
  // The content is copied into the temporary folder before it is damaged, so the source tree that
  // other tests read stays as it was.
  std::filesystem::path content = data.path / "content";
  std::filesystem::copy(std::filesystem::path(TUMBLE_SOURCE_DIR) / "content", content,
                        std::filesystem::copy_options::recursive);
  // The text ends after a colon, so it cannot be parsed as JSON. The unnamed stream closes at the
  // end of this statement, which puts the text on disk before the executable starts.
  std::ofstream(content / "kits" / "kit2.json", std::ios::trunc) << "{ \"broken\": ";
  Result r = runTumble("play --headless --kit 2 --data-dir " + data.arg() + " --content " + shellQuoted(content), true);
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.out.find("tumble play: kit 2 failed to load from the content"), std::string::npos) << r.out;
  // The same damaged content with another kit: the broken file stops only a run that asks for it.
  EXPECT_EQ(runTumble("play --headless --kit 1 --data-dir " + data.arg() + " --content " + shellQuoted(content)).exitCode,
            0)
      << "the other kits play";
}

TEST(OptionCheckTest, ALevelTheCheckRefusesTheGameRefusesToPlayWithTheSameLine) {
  TempDir data("level-without-terrain");
  std::filesystem::path content = data.path / "content";
  std::filesystem::copy(std::filesystem::path(TUMBLE_SOURCE_DIR) / "content", content,
                        std::filesystem::copy_options::recursive);
  std::filesystem::path level = content / "levels" / "level5.json";
  nlohmann::json doc = nlohmann::json::parse(std::ifstream(level));
  // An empty array leaves the file valid JSON with its key in place, so the refusal has to come
  // from the rule about terrain and not from the parser.
  doc["terrain"] = nlohmann::json::array();
  std::ofstream(level, std::ios::trunc) << doc.dump();
  // One string serves both commands, so `check-content` and `play` cannot drift apart in what they
  // say about the level.
  const std::string line = "levels/level5.json: /terrain: a level needs at least one piece of terrain";
  Result check = runTumble("check-content --content " + shellQuoted(content), true);
  EXPECT_EQ(check.exitCode, 1);
  EXPECT_NE(check.out.find(line), std::string::npos) << check.out;
  Result play = runTumble("play --headless --level 5 --data-dir " + data.arg() + " --content " + shellQuoted(content), true);
  EXPECT_EQ(play.exitCode, 1);
  EXPECT_NE(play.out.find(line), std::string::npos) << play.out;
  EXPECT_NE(play.out.find("tumble play: level 5 failed to load from the content"), std::string::npos) << play.out;
  EXPECT_EQ(runTumble("play --headless --level 0 --data-dir " + data.arg() + " --content " + shellQuoted(content)).exitCode,
            0)
      << "the other levels play";
}

TEST(OptionCheckTest, AnOutputThatCannotBeWrittenIsSaidAndAFailedScreenshotFails) {
  TempDir data("full");
  // A device of its own that is always full, as /dev/full is.
  const std::string full = (data.path / "full").string();
  // Making a device node needs the privilege for it; where that is lacking the test stops here
  // instead of checking an ordinary file.
  ASSERT_EQ(mknod(full.c_str(), S_IFCHR | 0600, makedev(1, 7)), 0);
  Result shot = runTumble("gallery --screenshot " + full + " --frames 1 --data-dir " + data.arg(), true);
  EXPECT_EQ(shot.exitCode, 1);
  EXPECT_NE(shot.out.find("Cannot save " + full + ": "), std::string::npos) << shot.out;
  EXPECT_NE(shot.out.find("No space left on device"), std::string::npos) << shot.out;
  // A failed write must not also be reported as a success.
  EXPECT_EQ(shot.out.find("Saved"), std::string::npos) << shot.out;

  Result log = runTumble("play --headless --runs 1 --log " + full + " --data-dir " + data.arg(), true);
  EXPECT_EQ(log.exitCode, 0) << "the log is no reason to stop playing";
  // Exactly one message is wanted, which is why the matches are counted: a warning repeated for
  // each log line that fails would pass a plain search.
  EXPECT_EQ(count(log.out, "cannot write the log to " + full + ": No space left on device"), 1u) << log.out;
}

// On Linux a folder can be opened for reading and only the read fails, so a script that was merely
// opened could pass for an empty one.
TEST(OptionCheckTest, AFolderGivenAsTheInputScriptIsRefused) {
  TempDir data("input-folder");
  Result r = runTumble("--screenshot " + shellQuoted(data.path / "x.png") + " --input " + data.arg() +
                           " --data-dir " + data.arg(),
                       true);
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.out.find("the input script " + data.path.string() + " is a folder"), std::string::npos) << r.out;
  // No picture may be left behind, or the refused run would look as if it had been played.
  EXPECT_FALSE(std::filesystem::exists(data.path / "x.png"));
}

}  // namespace
}  // namespace tumble::test
