#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "RunTumble.h"

namespace tumble::test {
namespace {

// Gives an empty string for a file that can't be opened as well as for an empty one.
std::string readAll(const std::filesystem::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The game's diagnostic lines ("changeState2", "coin gain 142", the sound library's complaints about
// a missing sound card) go to the log file in the data folder; the terminal shows only the tally.
TEST(QuietTerminalTest, HeadlessPlayPrintsItsTableAndNothingElseAndTheLogHoldsTheRest) {
  TempDir data("quiet");
  const std::filesystem::path err = data.path / "stderr.txt";
  Result play = runTumbleErrorsTo("play --headless --runs 1 --data-dir " + data.arg(), err);
  ASSERT_EQ(play.exitCode, 0);
  std::istringstream lines(play.out);
  std::string header, row, extra;
  std::getline(lines, header);
  std::getline(lines, row);
  // The first column is four wide and right-aligned: " run" puts the word at index 1, and "   1"
  // puts the run number at index 3.
  EXPECT_EQ(header.find("run"), 1u) << header;
  EXPECT_EQ(row.find("1"), 3u) << row;
  // With one run the table is two lines, so a third read must hit the end of the output.
  EXPECT_FALSE(std::getline(lines, extra)) << "a line beyond the table: " << extra;
  EXPECT_EQ(readAll(err), "") << "nothing on standard error";
  std::string log = readAll(data.path / "tumble.log");
  EXPECT_NE(log.find("changeState"), std::string::npos) << log;
}

// Without a display SDL tries each of its video drivers; the Wayland library prints an error when
// it has no runtime folder to look in, so the game does not ask it then.
TEST(QuietTerminalTest, WithoutAnyDisplayTheDemoSaysSoAndTheDisplayLibrariesSayNothing) {
  TempDir data("nodisplay");
  const std::filesystem::path err = data.path / "stderr.txt";
  Result demo = runTumbleWith("--data-dir " + data.arg(), shellQuoted(err),
                              "unset DISPLAY WAYLAND_DISPLAY XDG_RUNTIME_DIR SDL_VIDEODRIVER;", "");
  ASSERT_EQ(demo.exitCode, 0) << readAll(err);
  EXPECT_NE(demo.out.find("There is no display: playing a headless demo"), std::string::npos) << demo.out;
  EXPECT_EQ(readAll(err), "") << "nothing on standard error";
}

TEST(QuietTerminalTest, VerboseAlsoWritesTheLogToStandardError) {
  TempDir data("verbose");
  const std::filesystem::path err = data.path / "stderr.txt";
  Result play = runTumbleErrorsTo("play --headless --runs 1 --verbose --data-dir " + data.arg(), err);
  ASSERT_EQ(play.exitCode, 0);
  EXPECT_NE(readAll(err).find("changeState"), std::string::npos);
}

TEST(QuietTerminalTest, VersionAndHelpAnswerOnStandardOutput) {
  Result version = runTumble("--version");
  EXPECT_EQ(version.exitCode, 0);
  // `rfind` with position 0 can match only at the start, so this is a prefix test.
  EXPECT_EQ(version.out.rfind("tumble ", 0), 0u) << version.out;
  Result help = runTumble("--help");
  EXPECT_EQ(help.exitCode, 0);
  for (const char* option : {"--verbose", "--stats", "--version", "play", "prefs", "check-content"})
    EXPECT_NE(help.out.find(option), std::string::npos) << option;
}

}  // namespace
}  // namespace tumble::test
